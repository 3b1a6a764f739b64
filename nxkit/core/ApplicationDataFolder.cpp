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

// NXKIT_HOME moves every runtime folder; otherwise the XDG variable, then its default
std::string runtimeFolder(const char* homeSubfolder, const char* xdgVariable, const char* xdgDefault)
{
    const std::string home = environment("NXKIT_HOME");
    if (!home.empty())
        return home + homeSubfolder;
    std::string base = environment(xdgVariable);
    // XDG ignores relative paths
    if (base.empty() || base[0] != '/')
        base = userHome() + xdgDefault;
    return base + "/nxkit";
}

} // namespace

std::string applicationDataFolder()
{
    return runtimeFolder("/data", "XDG_DATA_HOME", "/.local/share");
}

std::string applicationCacheFolder()
{
    return runtimeFolder("/cache", "XDG_CACHE_HOME", "/.cache");
}

std::string applicationConfigFolder()
{
    return runtimeFolder("/config", "XDG_CONFIG_HOME", "/.config");
}

} // namespace NX3
