#pragma once

#include "nxkit/core/IFileSystem.h"

#include <mutex>
#include <unordered_map>

namespace NX3 {

/// Every file system operation on top of a few protected hooks over POSIX and
/// the standard C file functions. Subclasses give the root folders and the
/// file URLs; the default mapping reads the file into memory instead.
class AbstractFileSystem : public IFileSystem {
public:
    AbstractFileSystem();

    bool fileExists(const std::string& path) override;
    bool fileExists(FileSystemLocation location, const std::string& path) override;
    std::shared_ptr<IFile> openFile(const std::string& path) override;
    std::shared_ptr<IFile> openFile(FileSystemLocation location, const std::string& path) override;
    std::shared_ptr<IFile> createFile(FileSystemLocation location, const std::string& path) override;
    bool removeFile(FileSystemLocation location, const std::string& path) override;
    std::shared_ptr<IMemoryMappedFile> mapFile(const std::string& path) override;
    std::shared_ptr<IMemoryMappedFile> mapFile(FileSystemLocation location, const std::string& path) override;
    std::shared_ptr<IMemoryMappedFile> mapFileForWriting(FileSystemLocation location, const std::string& path) override;
    void clearCache() override;
    std::string getFullPath(FileSystemLocation location, const std::string& path) override;

protected:
    virtual bool doFileExists(FileSystemLocation location, const std::string& path);
    virtual bool doCreateDirectories(FileSystemLocation location, const std::string& path);
    virtual std::shared_ptr<IFile> doOpenForReading(FileSystemLocation location, const std::string& path);
    virtual std::shared_ptr<IFile> doOpenForWriting(FileSystemLocation location, const std::string& path);
    virtual bool doRemoveFile(FileSystemLocation location, const std::string& path);
    virtual std::shared_ptr<IMemoryMappedFile> doMapFile(FileSystemLocation location, const std::string& path, bool forWriting);

private:
    // The checked path is already known to be safe.
    bool existsIn(FileSystemLocation location, const std::string& path);
    std::shared_ptr<IFile> openIn(FileSystemLocation location, const std::string& path);

    std::unordered_map<std::string, bool> m_assetExists;
    std::mutex m_cacheMutex;
};

} // namespace NX3
