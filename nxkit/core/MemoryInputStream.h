#pragma once

#include "nxkit/core/IInputStream.h"

#include <memory>
#include <vector>

namespace NX3 {

/// Serves its own copy of a block of bytes, so the caller's buffer may go
/// away at once. Not synchronised; meant to be held by a shared pointer.
class MemoryInputStream : public IRandomAccessInputStream, public std::enable_shared_from_this<MemoryInputStream> {
public:
    MemoryInputStream(const void* data, uint64_t length);

    std::string getName() const override;
    bool isEndOfStream() override;
    uint64_t getAvailableBytes() override;
    uint64_t read(void* buffer, uint64_t size) override;
    /// Rewinds and hides the bytes for good; they stay in memory until destruction.
    void close() override;
    std::shared_ptr<IInputStream> getSharedInputStream() override;
    uint64_t getPosition() override;
    /// The size itself is a valid offset; beyond it, or once closed, false.
    bool seek(uint64_t offset) override;
    uint64_t getSize() override;

private:
    std::string m_name;
    std::vector<uint8_t> m_data;
    uint64_t m_position = 0;
    bool m_closed = false;
};

} // namespace NX3
