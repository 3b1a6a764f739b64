/*
 * Keeps each pasteboard as one file whose name is the pasteboard's name. The three calls share the
 * same name check, so a name can never lead out of the folder. Nothing is held in memory: each
 * read goes to the file.
 */
#include "nxkit/platform/ios/NamedPasteboard.h"

#include "nxkit/core/ApplicationDataFolder.h"
#include "nxkit/core/Log.h"
#include "nxkit/platform/host/AtomicFileWrite.h"

#include <algorithm>
#include <filesystem>

namespace NamedPasteboard {

namespace {

bool isPlainName(const std::string& name)
{
    // The leading dot is refused to rule out "." and "..", and slashes fail the character test:
    // "com.app-1" passes, "../x" does not.
    return !name.empty() && name.size() <= 255 && name[0] != '.' &&
           std::all_of(name.begin(), name.end(), [](char c) {
               return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '.' ||
                      c == '_' || c == '-';
           });
}

std::filesystem::path folder()
{
    return std::filesystem::path(NX3::applicationDataFolder()) / "pasteboard";
}

} // namespace

bool setString(const std::string& name, const std::string& text)
{
    if (!isPlainName(name)) {
        NX3::log(NX3::LogLevel::Warning, "Pasteboard", "Pasteboard name refused");
        return false;
    }
    std::error_code error;
    // The error is not looked at: without the folder the write below fails and is reported there.
    std::filesystem::create_directories(folder(), error);
    if (!NX3::Host::writeFileAtomically((folder() / name).string(), text)) {
        NX3::log(NX3::LogLevel::Warning, "Pasteboard", "Cannot write the pasteboard %1", name);
        return false;
    }
    return true;
}

std::string getString(const std::string& name)
{
    std::string text;
    if (!isPlainName(name) || !NX3::Host::readWholeFile((folder() / name).string(), text))
        return {};
    return text;
}

bool exists(const std::string& name)
{
    std::error_code error;
    // The overload with an error code returns false on failure instead of throwing.
    return isPlainName(name) && std::filesystem::is_regular_file(folder() / name, error);
}

} // namespace NamedPasteboard
