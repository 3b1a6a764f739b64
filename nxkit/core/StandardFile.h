#pragma once

#include "nxkit/core/IFile.h"

#include <cstdio>
#include <memory>

namespace NX3 {

/// A file of the standard C library. Every failure is logged under "I/O" with
/// the system's reason; once closed it stays closed.
class StandardFile : public IFile, public std::enable_shared_from_this<StandardFile> {
public:
    /// fopen with the mode ("rb", "wb", ...); null, logged, when that fails.
    static std::shared_ptr<StandardFile> open(const std::string& path, const std::string& mode, FileSystemLocation location);

    StandardFile(const StandardFile&) = delete;
    StandardFile& operator=(const StandardFile&) = delete;
    ~StandardFile() override;

    std::string getName() const override;
    bool isEndOfStream() override;
    uint64_t getAvailableBytes() override;
    /// A short count is not an error by itself; the caller compares it.
    uint64_t read(void* buffer, uint64_t size) override;
    void close() override;
    std::shared_ptr<IInputStream> getSharedInputStream() override;
    uint64_t getPosition() override;
    bool seek(uint64_t offset) override;
    /// Leaves the position where it was.
    uint64_t getSize() override;
    bool isReadable() override;
    bool isWritable() override;
    FileSystemLocation getLocation() override;
    bool write(const void* data, uint64_t size) override;
    std::shared_ptr<IOutputStream> getSharedOutputStream() override;

private:
    static constexpr uint8_t kReadable = 1;
    static constexpr uint8_t kWritable = 2;

    StandardFile(std::FILE* handle, FileSystemLocation location, std::string path, uint8_t access);

    std::FILE* m_handle = nullptr;
    FileSystemLocation m_location;
    std::string m_path;
    uint8_t m_access = 0;
};

} // namespace NX3
