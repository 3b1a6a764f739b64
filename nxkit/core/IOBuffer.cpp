/*
 * Queues bytes in a linked list of chunks: writes fill the tail, reads drain the head, and both
 * copy under one mutex. The read offset belongs to the head chunk and the write offset to the
 * tail, which are the same chunk when only one is left. Closing only sets a flag that writes
 * check, so end of stream needs both that flag and an empty list.
 */
#include "nxkit/core/IOBuffer.h"

#include <algorithm>
#include <cstring>
#include <new>

namespace NX3 {

namespace {
const std::string kIOBufferName = "IOBuffer";
}

IOBuffer::IOBuffer()
    : m_name(kIOBufferName)
{
}

IOBuffer::~IOBuffer()
{
    std::lock_guard<std::mutex> guard(m_lock);
    while (m_head)
        freeHead();
}

std::string IOBuffer::getName() const
{
    return m_name;
}

bool IOBuffer::isEndOfStream()
{
    std::lock_guard<std::mutex> guard(m_lock);
    return m_closed && availableLocked() == 0;
}

uint64_t IOBuffer::getAvailableBytes()
{
    std::lock_guard<std::mutex> guard(m_lock);
    return availableLocked();
}

// Takes no lock itself, so the caller must hold m_lock, which is not recursive.
uint64_t IOBuffer::availableLocked() const
{
    if (m_chunkCount == 0)
        return 0;
    // Counts every chunk but the tail as full, then drops what was read from the head. After
    // writing 5000 bytes and reading 100: 904 + 1 * 4096 - 100 = 4900.
    return m_writeOffset + (m_chunkCount - 1) * kChunkSize - m_readOffset;
}

// Needs m_lock held and a non-null head.
void IOBuffer::freeHead()
{
    Chunk* next = m_head->next;
    delete m_head;
    m_head = next;
    if (!m_head)
        m_tail = nullptr;
    m_readOffset = 0;
    --m_chunkCount;
}

uint64_t IOBuffer::read(void* buffer, uint64_t size)
{
    std::lock_guard<std::mutex> guard(m_lock);
    auto* out = static_cast<uint8_t*>(buffer);
    uint64_t copied = 0;
    while (copied < size && m_head) {
        const uint64_t end = m_head == m_tail ? m_writeOffset : kChunkSize;
        const uint64_t count = std::min(end - m_readOffset, size - copied);
        std::memcpy(out + copied, m_head->data + m_readOffset, count);
        m_readOffset += count;
        copied += count;
        // A chunk goes as soon as its last written byte is read, even the tail;
        // the next write then starts a fresh one.
        if (m_readOffset == end)
            freeHead();
    }
    return copied;
}

void IOBuffer::close()
{
    std::lock_guard<std::mutex> guard(m_lock);
    m_closed = true;
}

std::shared_ptr<IInputStream> IOBuffer::getSharedInputStream()
{
    return {};
}

bool IOBuffer::write(const void* data, uint64_t size)
{
    std::lock_guard<std::mutex> guard(m_lock);
    if (m_closed)
        return false;
    const auto* in = static_cast<const uint8_t*>(data);
    uint64_t taken = 0;
    while (taken < size) {
        // A full tail gets a successor only when more bytes arrive, so no chunk stays empty and a
        // read always advances. With no tail, m_writeOffset is left over from a freed chunk and
        // must be reset.
        if (!m_tail || m_writeOffset == kChunkSize) {
            Chunk* chunk = new (std::nothrow) Chunk;
            if (!chunk)
                return false;
            chunk->next = nullptr;
            if (m_tail)
                m_tail->next = chunk;
            else
                m_head = chunk;
            m_tail = chunk;
            m_writeOffset = 0;
            ++m_chunkCount;
        }
        const uint64_t count = std::min(kChunkSize - m_writeOffset, size - taken);
        std::memcpy(m_tail->data + m_writeOffset, in + taken, count);
        m_writeOffset += count;
        taken += count;
    }
    return true;
}

std::shared_ptr<IOutputStream> IOBuffer::getSharedOutputStream()
{
    return {};
}

} // namespace NX3
