/*
 * Checks paths, picks a location and then passes the work to the `do...` hooks, which subclasses
 * may replace. Calls without a location walk the search order and stop at the first place that has
 * the file. Existence in the assets is remembered, misses included, in a map guarded by a mutex;
 * other locations are asked afresh each time. Assets are read-only, so creating, removing and
 * mapping for writing refuse them before any hook runs.
 */
#include "nxkit/core/AbstractFileSystem.h"

#include "nxkit/core/EmulatedMemoryMappedFile.h"
#include "nxkit/core/FileSystemHelpers.h"
#include "nxkit/core/Log.h"
#include "nxkit/core/StandardFile.h"

#include <cerrno>
#include <cstdio>

namespace NX3 {

using FileSystemHelpers::isSafeRelativePath;

AbstractFileSystem::AbstractFileSystem()
{
    m_assetExists.max_load_factor(1.0f);
}

bool AbstractFileSystem::fileExists(const std::string& path)
{
    if (!isSafeRelativePath(path))
        return false;
    for (FileSystemLocation location : kFileSystemSearchOrder) {
        if (existsIn(location, path))
            return true;
    }
    return false;
}

bool AbstractFileSystem::fileExists(FileSystemLocation location, const std::string& path)
{
    return isSafeRelativePath(path) && existsIn(location, path);
}

// Assets are treated as unchanging, so an answer, yes or no, stays until `clearCache`. Writable
// locations skip the map because files come and go there.
bool AbstractFileSystem::existsIn(FileSystemLocation location, const std::string& path)
{
    if (location != FileSystemLocation::Assets)
        return doFileExists(location, path);
    // held across the file-status call, so one miss costs one call
    std::lock_guard<std::mutex> guard(m_cacheMutex);
    auto found = m_assetExists.find(path);
    if (found != m_assetExists.end())
        return found->second;
    // Runs with the mutex held, and `std::mutex` is not recursive: an override of `doFileExists`
    // that came back here for an asset or called `clearCache` would deadlock.
    const bool exists = doFileExists(location, path);
    m_assetExists.emplace(path, exists);
    return exists;
}

std::shared_ptr<IFile> AbstractFileSystem::openFile(const std::string& path)
{
    if (!isSafeRelativePath(path))
        return nullptr;
    for (FileSystemLocation location : kFileSystemSearchOrder) {
        // The first location that has the file decides: if opening it fails there, later locations
        // are not tried.
        if (existsIn(location, path))
            return openIn(location, path);
    }
    log(LogLevel::Error, LogTags::IO, "Unable to open file \"%1\".", path);
    return nullptr;
}

std::shared_ptr<IFile> AbstractFileSystem::openFile(FileSystemLocation location, const std::string& path)
{
    if (!isSafeRelativePath(path))
        return nullptr;
    // No search and no existence check here; `openIn` makes one for assets, and elsewhere the open
    // itself finds out.
    return openIn(location, path);
}

std::shared_ptr<IFile> AbstractFileSystem::openIn(FileSystemLocation location, const std::string& path)
{
    // A known missing asset is refused from the map without trying to open it. After a search the
    // answer is normally in the map already, so asking again is cheap.
    if (location == FileSystemLocation::Assets && !existsIn(location, path)) {
        log(LogLevel::Error, LogTags::IO, "Unable to open file \"%1\".", path);
        return nullptr;
    }
    return doOpenForReading(location, path);
}

std::shared_ptr<IFile> AbstractFileSystem::createFile(FileSystemLocation location, const std::string& path)
{
    if (location == FileSystemLocation::Assets) {
        log(LogLevel::Error, LogTags::IO, "Unable to create file \"%1\": assets directory is not writable.", path);
        return nullptr;
    }
    // The order matters: an unsafe path must stop before any folder is created, and the parent
    // folders must exist before the file is opened.
    if (!isSafeRelativePath(path) || !doCreateDirectories(location, path))
        return nullptr;
    return doOpenForWriting(location, path);
}

bool AbstractFileSystem::removeFile(FileSystemLocation location, const std::string& path)
{
    if (location == FileSystemLocation::Assets) {
        log(LogLevel::Error, LogTags::IO, "Unable to remove file \"%1\": assets directory is not writable.", path);
        return false;
    }
    return isSafeRelativePath(path) && doRemoveFile(location, path);
}

std::shared_ptr<IMemoryMappedFile> AbstractFileSystem::mapFile(const std::string& path)
{
    if (!isSafeRelativePath(path))
        return nullptr;
    for (FileSystemLocation location : kFileSystemSearchOrder) {
        // the first location that has the file answers, even with a failure
        if (existsIn(location, path))
            return doMapFile(location, path, false);
    }
    // Unlike `openFile`, a search that finds nothing is not logged.
    return nullptr;
}

std::shared_ptr<IMemoryMappedFile> AbstractFileSystem::mapFile(FileSystemLocation location, const std::string& path)
{
    if (!isSafeRelativePath(path))
        return nullptr;
    return doMapFile(location, path, false);
}

std::shared_ptr<IMemoryMappedFile> AbstractFileSystem::mapFileForWriting(FileSystemLocation location, const std::string& path)
{
    if (location == FileSystemLocation::Assets) {
        log(LogLevel::Error, LogTags::IO, "Unable to open file \"%1\" for writing: assets directory is not writable.", path);
        return nullptr;
    }
    if (!isSafeRelativePath(path))
        return nullptr;
    return doMapFile(location, path, true);
}

// Call this when the assets may have changed; until then a file added after a remembered miss
// still counts as absent.
void AbstractFileSystem::clearCache()
{
    std::lock_guard<std::mutex> guard(m_cacheMutex);
    m_assetExists.clear();
}

std::string AbstractFileSystem::getFullPath(FileSystemLocation location, const std::string& path)
{
    // The default hooks build their paths through this method, so the check also covers a hook
    // called directly. An unsafe path gives an empty string.
    if (!isSafeRelativePath(path))
        return {};
    return FileSystemHelpers::appendPath(getLocationPath(location), path);
}

bool AbstractFileSystem::doFileExists(FileSystemLocation location, const std::string& path)
{
    return FileSystemHelpers::fileExists(getFullPath(location, path));
}

bool AbstractFileSystem::doCreateDirectories(FileSystemLocation location, const std::string& path)
{
    return FileSystemHelpers::createParentDirectories(getFullPath(location, path));
}

std::shared_ptr<IFile> AbstractFileSystem::doOpenForReading(FileSystemLocation location, const std::string& path)
{
    return StandardFile::open(getFullPath(location, path), "rb", location);
}

std::shared_ptr<IFile> AbstractFileSystem::doOpenForWriting(FileSystemLocation location, const std::string& path)
{
    // "wb" empties a file that already exists, so creating over an old file discards its contents.
    return StandardFile::open(getFullPath(location, path), "wb", location);
}

bool AbstractFileSystem::doRemoveFile(FileSystemLocation location, const std::string& path)
{
    const std::string fullPath = getFullPath(location, path);
    if (std::remove(fullPath.c_str()) != 0) {
        // `errno` is read right after the failed `std::remove`, before another call can change it.
        log(LogLevel::Error, LogTags::IO, "Unable to remove file \"%1\": %2", fullPath, FileSystemHelpers::errorText(errno));
        return false;
    }
    return true;
}

// The fallback for platforms without real mapping: reading is emulated with a copy in memory,
// writing is refused because changes to a copy would not reach the file.
std::shared_ptr<IMemoryMappedFile> AbstractFileSystem::doMapFile(FileSystemLocation location, const std::string& path, bool forWriting)
{
    if (forWriting) {
        log(LogLevel::Error, LogTags::IO, "Unable to map file \"%1\" into memory for writing: %2", path,
            "operation is not supported on this platform.");
        return nullptr;
    }
    log(LogLevel::Warning, LogTags::IO, "\"%1\": memory mapped files are not supported on this platform, providing emulation.", path);
    auto file = std::make_shared<EmulatedMemoryMappedFile>();
    // The emulation takes a full path, while the messages above name the relative one.
    if (!file->open(getFullPath(location, path), location))
        return nullptr;
    return file;
}

} // namespace NX3
