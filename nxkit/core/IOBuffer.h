#pragma once

#include "nxkit/core/IInputStream.h"
#include "nxkit/core/IOutputStream.h"

#include <mutex>

namespace NX3 {

/// Thread-safe first-in first-out byte pipe: one thread writes (such as the
/// network callbacks) while another reads. Bytes live in fixed 4096-byte chunks
/// that are never relocated and are freed as soon as they have been read.
class IOBuffer : public IInputStream, public IOutputStream {
public:
    static constexpr uint64_t kChunkSize = 4096;

    IOBuffer();
    IOBuffer(const IOBuffer&) = delete;
    IOBuffer& operator=(const IOBuffer&) = delete;
    ~IOBuffer() override;

    std::string getName() const override;
    /// Closed and drained; an open empty buffer may still get data.
    bool isEndOfStream() override;
    uint64_t getAvailableBytes() override;
    /// 0 on an empty buffer whether or not the writer has finished.
    uint64_t read(void* buffer, uint64_t size) override;
    /// From either side; stops further writes, readers drain what is left.
    void close() override;
    /// Always empty: the buffer is not handed out through shared pointers.
    std::shared_ptr<IInputStream> getSharedInputStream() override;

    /// False after close, or when a chunk cannot be allocated (the bytes
    /// copied before that stay in the buffer).
    bool write(const void* data, uint64_t size) override;
    /// Always empty.
    std::shared_ptr<IOutputStream> getSharedOutputStream() override;

private:
    struct Chunk {
        uint8_t data[kChunkSize];
        Chunk* next = nullptr;
    };

    uint64_t availableLocked() const;
    void freeHead();

    mutable std::mutex m_lock;
    std::string m_name;
    Chunk* m_head = nullptr;
    Chunk* m_tail = nullptr;
    uint64_t m_readOffset = 0;
    uint64_t m_writeOffset = 0;
    uint64_t m_chunkCount = 0;
    bool m_closed = false;
};

} // namespace NX3
