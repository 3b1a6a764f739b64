/*
 * Maps each file system location to a root folder on Linux and opens files below those roots as
 * memory mappings. The constructor works out the roots once and creates the writable ones; later
 * lookups, URLs and mappings use that stored table. A change to the environment after construction
 * therefore has no effect on an existing object.
 */
#include "nxkit/core/LinuxFileSystem.h"

#include "nxkit/core/ApplicationDataFolder.h"
#include "nxkit/core/FileSystemHelpers.h"
#include "nxkit/core/PosixMemoryMappedFile.h"
#include "nxkit/core/Services.h"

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

// Stops at one character, so "/" stays the root folder and does not become empty; "/srv/assets//"
// becomes "/srv/assets".
std::string withoutTrailingSlashes(std::string path)
{
    while (path.size() > 1 && path.back() == '/')
        path.pop_back();
    return path;
}

std::string assetsFolder()
{
    const std::string overridden = environment("NXKIT_ASSETS");
    if (!overridden.empty())
        return withoutTrailingSlashes(overridden);
    char executable[4096];
    // readlink writes no terminator, so the returned length marks the end of the path.
    const ssize_t length = readlink("/proc/self/exe", executable, sizeof(executable) - 1);
    if (length <= 0)
        return "assets";
    const std::string path(executable, static_cast<size_t>(length));
    // Swaps the executable's name for the folder: "/opt/game/run" gives "/opt/game/assets".
    return path.substr(0, path.rfind('/')) + "/assets";
}

} // namespace

LinuxFileSystem::LinuxFileSystem()
{
    m_locationPaths.max_load_factor(1.0f);
    const std::string data = applicationDataFolder();
    const std::string cache = applicationCacheFolder();
    m_locationPaths[FileSystemLocation::Assets] = assetsFolder();
    m_locationPaths[FileSystemLocation::ApplicationData] = data + "/library";
    m_locationPaths[FileSystemLocation::UserDocuments] = data + "/documents";
    m_locationPaths[FileSystemLocation::Caches] = cache;
    m_locationPaths[FileSystemLocation::TemporaryFiles] = cache;
    for (const auto& [location, root] : m_locationPaths) {
        // The assets are only read, so their folder is not created. For the others the added slash
        // makes the root itself count as a parent directory.
        if (location != FileSystemLocation::Assets)
            FileSystemHelpers::createParentDirectories(root + "/");
    }
}

std::string LinuxFileSystem::getLocationPath(FileSystemLocation location)
{
    auto found = m_locationPaths.find(location);
    return found == m_locationPaths.end() ? std::string() : found->second;
}

Url LinuxFileSystem::getFileUrl(FileSystemLocation location, const std::string& path)
{
    Url url;
    // A path that fails the check yields an empty Url, without scheme or segments.
    if (!FileSystemHelpers::isSafeRelativePath(path))
        return url;
    url.setScheme("file");
    url.setPathSegments({"/", getLocationPath(location), path});
    return url;
}

std::shared_ptr<IMemoryMappedFile> LinuxFileSystem::doMapFile(FileSystemLocation location, const std::string& path, bool forWriting)
{
    auto file = std::make_shared<PosixMemoryMappedFile>();
    const uint8_t mode = forWriting ? PosixMemoryMappedFile::kRead | PosixMemoryMappedFile::kWrite : PosixMemoryMappedFile::kRead;
    // A failed open is reported to the caller as null, never as an unopened mapping object.
    if (!file->open(getFullPath(location, path), location, mode))
        return nullptr;
    return file;
}

void initFileSystem(const std::shared_ptr<Services>& services)
{
    if (!services->get<IFileSystem>())
        services->set<IFileSystem>(std::make_shared<LinuxFileSystem>());
}

} // namespace NX3
