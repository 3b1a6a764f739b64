#pragma once

#include "nxkit/core/FileSystemLocation.h"
#include "nxkit/core/IFile.h"
#include "nxkit/core/IMemoryMappedFile.h"
#include "nxkit/core/Url.h"

#include <memory>
#include <string>

namespace NX3 {

/// The file system service. A file is named by a location and a path relative
/// to the location's root; operations without a location walk
/// kFileSystemSearchOrder. Paths that start with "/" or hold a ".." component
/// are refused. May be called from any thread.
class IFileSystem {
public:
    virtual ~IFileSystem() = default;

    /// True for the first location of the search order that has the path.
    virtual bool fileExists(const std::string& path) = 0;
    /// A file or a folder; answers for Assets are cached until clearCache.
    virtual bool fileExists(FileSystemLocation location, const std::string& path) = 0;
    /// Opens, for reading, the file from the first location that has it.
    virtual std::shared_ptr<IFile> openFile(const std::string& path) = 0;
    virtual std::shared_ptr<IFile> openFile(FileSystemLocation location, const std::string& path) = 0;
    /// Creates missing folders, then creates or truncates the file for
    /// writing. Refused for Assets.
    virtual std::shared_ptr<IFile> createFile(FileSystemLocation location, const std::string& path) = 0;
    /// Refused for Assets.
    virtual bool removeFile(FileSystemLocation location, const std::string& path) = 0;
    /// The location's root folder, no trailing "/"; empty for an unknown value.
    virtual std::string getLocationPath(FileSystemLocation location) = 0;
    /// Maps, read-only, the file from the first location that has it.
    virtual std::shared_ptr<IMemoryMappedFile> mapFile(const std::string& path) = 0;
    virtual std::shared_ptr<IMemoryMappedFile> mapFile(FileSystemLocation location, const std::string& path) = 0;
    /// Read-write mapping; creates a missing file. Refused for Assets.
    virtual std::shared_ptr<IMemoryMappedFile> mapFileForWriting(FileSystemLocation location, const std::string& path) = 0;
    /// Forgets the cached answers about assets.
    virtual void clearCache() = 0;
    /// A "file" URL of the file.
    virtual Url getFileUrl(FileSystemLocation location, const std::string& path) = 0;
    /// The root folder joined with the path; empty for a refused path.
    virtual std::string getFullPath(FileSystemLocation location, const std::string& path) = 0;
};

} // namespace NX3
