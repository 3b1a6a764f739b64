#include "nxkit/core/ApplicationDataFolder.h"

#include <pwd.h>
#include <unistd.h>

#include <cstdlib>

namespace NX3 {

namespace {

// unset and empty mean the same, as XDG asks
std::string environment(const char* name)
{
    const char* value = std::getenv(name);
    return value ? std::string(value) : std::string();
}

std::string userHome()
{
    std::string home = environment("HOME");
    if (home.empty()) {
        const passwd* entry = getpwuid(getuid());
        if (entry && entry->pw_dir)
            home = entry->pw_dir;
    }
    return home;
}

} // namespace

std::string applicationDataFolder()
{
    const std::string home = environment("NXKIT_HOME");
    if (!home.empty())
        return home + "/data";
    std::string dataHome = environment("XDG_DATA_HOME");
    // XDG ignores relative paths
    if (dataHome.empty() || dataHome[0] != '/')
        dataHome = userHome() + "/.local/share";
    return dataHome + "/nxkit";
}

} // namespace NX3
