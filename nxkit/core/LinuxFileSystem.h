#pragma once

#include "nxkit/core/AbstractFileSystem.h"

#include <memory>
#include <unordered_map>

namespace NX3 {

class Services;

/// The file system on Linux, with real memory mapping. Roots, read once:
/// - Assets: $NXKIT_ASSETS, else the folder "assets" next to the executable;
/// - ApplicationData and UserDocuments: "library" and "documents" in the
///   application data folder ($NXKIT_HOME/data or $XDG_DATA_HOME/nxkit);
/// - Caches and TemporaryFiles: one folder, $NXKIT_HOME/cache or
///   $XDG_CACHE_HOME/nxkit.
/// The writable roots are created when missing.
class LinuxFileSystem : public AbstractFileSystem {
public:
    LinuxFileSystem();

    std::string getLocationPath(FileSystemLocation location) override;
    /// "file://" + the root + the path, each part percent-encoded.
    Url getFileUrl(FileSystemLocation location, const std::string& path) override;

protected:
    std::shared_ptr<IMemoryMappedFile> doMapFile(FileSystemLocation location, const std::string& path, bool forWriting) override;

private:
    std::unordered_map<FileSystemLocation, std::string> m_locationPaths;
};

/// Registers a LinuxFileSystem as the IFileSystem service unless one is
/// registered already.
void initFileSystem(const std::shared_ptr<Services>& services);

} // namespace NX3
