// The file-system operations of ZNative: writes, removal, listings, the caches folder.
#include "nxkit/platform/ios/ZNative.h"

#include "nxkit/core/ApplicationDataFolder.h"
#include "nxkit/core/FileSystemHelpers.h"
#include "nxkit/core/Log.h"
#include "nxkit/core/ZData.h"
#include "nxkit/core/ZString.h"
#include "nxkit/platform/host/AtomicFileWrite.h"

#include <filesystem>
#include <string>
#include <system_error>

namespace ZNative {

namespace {

// A null string reads as an empty one, so the functions below can pass their arguments on without
// null checks.
std::string text(const ZString* value)
{
    return value ? value->getUtf8String() : std::string();
}

// Empty filters match every name. The size test must come before the suffix comparison: for a name
// shorter than the suffix the subtraction would wrap around and compare would throw. Prefix and
// suffix may overlap, so "aba" matches "ab" with "ba".
bool matches(const std::string& name, const std::string& prefix, const std::string& suffix)
{
    return name.compare(0, prefix.size(), prefix) == 0 && name.size() >= suffix.size()
        && name.compare(name.size() - suffix.size(), suffix.size(), suffix) == 0;
}

} // namespace

void writeFile(const ZData* data, const ZString* path, bool keepInBackup)
{
    const std::string target = text(path);
    std::string bytes;
    // Null or empty data leaves bytes empty, and the write still goes ahead with no content.
    if (data && data->bytes && data->length > 0)
        bytes.assign(reinterpret_cast<const char*>(data->bytes), static_cast<size_t>(data->length));
    if (target.empty() || !NX3::Host::writeFileAtomically(target, bytes)) {
        NX3::log(NX3::LogLevel::Error, NX3::LogTags::IO, "Unable to write \"%1\"", target);
        return;
    }
    // Comes after the write because excludeFromBackup looks for the file at the path.
    if (!keepInBackup)
        excludeFromBackup(path);
}

bool excludeFromBackup(const ZString* path)
{
    const std::string target = text(path);
    if (NX3::FileSystemHelpers::fileExists(target))
        return true;
    NX3::log(NX3::LogLevel::Error, NX3::LogTags::IO, "Error excluding %1 from backup %2",
             std::filesystem::path(target).filename().string(), "no such file");
    return false;
}

bool removeFile(const ZString* path)
{
    const std::string target = text(path);
    std::error_code error;
    // a symbolic link goes itself; what it points to stays
    const std::uintmax_t removed = std::filesystem::remove_all(target, error);
    // remove_all reports a missing path as 0 removed entries without an error, so the count is
    // tested as well as the error.
    return !target.empty() && !error && removed > 0;
}

ZArray<ZString>* listDirectory(const ZString* path, const ZString* prefix, const ZString* suffix)
{
    ZArray<ZString>* names = ZArray<ZString>::create();
    const std::string wantedPrefix = text(prefix);
    const std::string wantedSuffix = text(suffix);
    std::error_code error;
    std::filesystem::directory_iterator it(text(path), error);
    // A folder that cannot be opened sets error at construction and the loop never runs. Advancing
    // with the error argument keeps a failure from throwing; the listing then ends and the names
    // found so far are returned.
    for (; !error && it != std::filesystem::directory_iterator(); it.increment(error)) {
        const std::string name = it->path().filename().string();
        if (matches(name, wantedPrefix, wantedSuffix))
            names->addObject(ZString::createWithStdString(name));
    }
    return names;
}

ZString* getCachesDirectory()
{
    // read each time, as the file system's caches location is: a home moved for a test takes its caches along
    return ZString::createWithStdString(NX3::applicationCacheFolder() + "/");
}

ZString* getCachesPath(const ZString* fileName)
{
    // names may come from a server: none may lead out of the caches folder
    if (!NX3::FileSystemHelpers::isSafeRelativePath(text(fileName)))
        return nullptr;
    // The folder string already ends in "/", so the name is appended directly.
    return ZString::createWithStdString(getCachesDirectory()->getUtf8String() + text(fileName));
}

std::string getCachesDirectoryString()
{
    return NX3::applicationCacheFolder();
}

} // namespace ZNative
