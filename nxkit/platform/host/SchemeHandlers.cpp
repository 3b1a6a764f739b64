/*
 * Finds out whether some installed program declares itself for a link scheme by reading the
 * desktop entries on disk. One function builds the folder list from the environment, the other
 * takes a folder list and searches it in order, stopping at the first match. No state is kept
 * between calls, so each search reads the files again.
 */
#include "nxkit/platform/host/SchemeHandlers.h"

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace NX3::Host {

namespace {

// Upper case is refused, not folded: "HTTP" counts as unhandled.
bool isSchemeName(const std::string& scheme)
{
    return !scheme.empty() && scheme.size() <= 64 && std::all_of(scheme.begin(), scheme.end(), [](char c) {
        return (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '+' || c == '-' || c == '.';
    });
}

std::string environment(const char* name)
{
    const char* value = std::getenv(name);
    return value ? std::string(value) : std::string();
}

bool declaresHandler(const std::filesystem::path& entry, const std::string& mimeType)
{
    std::ifstream in(entry);
    std::string line;
    while (std::getline(in, line)) {
        // The key must open the line; its 9 characters are then cut off.
        // "MimeType=text/html;x-scheme-handler/nx;" gives "text/html" and "x-scheme-handler/nx",
        // compared whole, so a longer scheme with the same start does not match.
        if (line.rfind("MimeType=", 0) != 0)
            continue;
        std::istringstream types(line.substr(9));
        std::string type;
        while (std::getline(types, type, ';')) {
            if (type == mimeType)
                return true;
        }
    }
    return false;
}

} // namespace

std::vector<std::string> desktopEntryFolders()
{
    std::string home = environment("XDG_DATA_HOME");
    if (home.empty() && !environment("HOME").empty())
        home = environment("HOME") + "/.local/share";
    std::string dirs = environment("XDG_DATA_DIRS");
    // An unset variable and an empty one look the same here, and both take the default.
    if (dirs.empty())
        dirs = "/usr/local/share:/usr/share";
    std::vector<std::string> folders;
    if (!home.empty())
        folders.push_back(home + "/applications");
    std::istringstream parts(dirs);
    std::string dir;
    while (std::getline(parts, dir, ':')) {
        if (!dir.empty())
            folders.push_back(dir + "/applications");
    }
    return folders;
}

bool isSchemeHandled(const std::string& scheme, const std::vector<std::string>& folders)
{
    if (!isSchemeName(scheme))
        return false;
    const std::string mimeType = "x-scheme-handler/" + scheme;
    for (const std::string& folder : folders) {
        // an unreadable folder or entry is skipped, never thrown
        std::error_code error;
        // A folder that cannot be opened sets the error and ends its loop at once. An error from
        // is_regular_file does not end it, because increment resets the code before the condition
        // is tested again.
        for (std::filesystem::directory_iterator it(folder, error), end; !error && it != end; it.increment(error)) {
            if (it->path().extension() == ".desktop" && it->is_regular_file(error) && declaresHandler(it->path(), mimeType))
                return true;
        }
    }
    return false;
}

} // namespace NX3::Host
