#pragma once

#include "nxkit/core/IMemoryMappedFile.h"

#include <memory>

namespace NX3 {

/// A read-only stand-in for memory mapping: the whole file read into one heap
/// buffer, for platforms without mmap.
class EmulatedMemoryMappedFile : public IMemoryMappedFile {
public:
    bool open(const std::string& path, FileSystemLocation location);

    bool isReadable() override;
    bool isWritable() override;
    FileSystemLocation getLocation() override;
    std::string getPath() override;
    void close() override;
    const uint8_t* getData() override;
    uint8_t* getMutableData() override;
    uint64_t getSize() override;
    /// Not supported: logged, false.
    bool resize(uint64_t newSize) override;

private:
    std::unique_ptr<uint8_t[]> m_buffer;
    uint64_t m_dataSize = 0;
    FileSystemLocation m_location = FileSystemLocation::Assets;
    std::string m_path;
};

} // namespace NX3
