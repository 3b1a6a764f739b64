#pragma once

#include "nxkit/core/IMemoryMappedFile.h"

namespace NX3 {

/// A file mapped with the POSIX calls, shared, for reading or for reading and
/// writing. An empty file counts as mapped without any system call.
class PosixMemoryMappedFile : public IMemoryMappedFile {
public:
    static constexpr uint8_t kRead = 1;
    static constexpr uint8_t kWrite = 2;

    PosixMemoryMappedFile() = default;
    PosixMemoryMappedFile(const PosixMemoryMappedFile&) = delete;
    PosixMemoryMappedFile& operator=(const PosixMemoryMappedFile&) = delete;
    ~PosixMemoryMappedFile() override;

    /// mode: kRead, kWrite or both; writing creates a missing file. Mode 0
    /// fails without a message.
    bool open(const std::string& path, FileSystemLocation location, uint8_t mode);

    bool isReadable() override;
    bool isWritable() override;
    FileSystemLocation getLocation() override;
    std::string getPath() override;
    void close() override;
    const uint8_t* getData() override;
    uint8_t* getMutableData() override;
    uint64_t getSize() override;
    /// Truncates or extends the file and maps it again; a failed truncation
    /// leaves the old size mapped.
    bool resize(uint64_t newSize) override;

private:
    bool isMapped() const;
    bool map();
    void unmap();

    int m_descriptor = -1;
    void* m_address = reinterpret_cast<void*>(~uintptr_t(0));
    uint64_t m_length = 0;
    FileSystemLocation m_location = FileSystemLocation::Assets;
    std::string m_path;
    uint8_t m_mode = 0;
};

} // namespace NX3
