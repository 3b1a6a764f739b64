/*
 * Serves reads from a private byte vector through one cursor, which read advances and seek sets.
 * Closing overrides this: the stream then reports its end and a size of zero, read gives 0 and
 * seek fails.
 */
#include "nxkit/core/MemoryInputStream.h"

#include <algorithm>
#include <cstring>

namespace NX3 {

namespace {
const std::string kMemoryInputStreamName = "MemoryInputStream";
}

MemoryInputStream::MemoryInputStream(const void* data, uint64_t length)
    : m_name(kMemoryInputStreamName)
{
    // With a length of 0 the pointer is not touched, so it may be null.
    if (length > 0) {
        const auto* bytes = static_cast<const uint8_t*>(data);
        m_data.assign(bytes, bytes + length);
    }
}

std::string MemoryInputStream::getName() const
{
    return m_name;
}

bool MemoryInputStream::isEndOfStream()
{
    return m_closed || m_position >= m_data.size();
}

uint64_t MemoryInputStream::getAvailableBytes()
{
    if (m_closed || m_position >= m_data.size())
        return 0;
    return m_data.size() - m_position;
}

uint64_t MemoryInputStream::read(void* buffer, uint64_t size)
{
    // Cut to what is left, so a short count is normal near the end: 10 bytes at position 8 give 2.
    const uint64_t count = std::min(getAvailableBytes(), size);
    if (count > 0) {
        std::memcpy(buffer, m_data.data() + m_position, count);
        m_position += count;
    }
    return count;
}

void MemoryInputStream::close()
{
    m_closed = true;
    m_position = 0;
}

std::shared_ptr<IInputStream> MemoryInputStream::getSharedInputStream()
{
    // Null, not an exception, when no shared pointer owns the stream.
    return weak_from_this().lock();
}

uint64_t MemoryInputStream::getPosition()
{
    return m_position;
}

bool MemoryInputStream::seek(uint64_t offset)
{
    if (m_closed || offset > m_data.size())
        return false;
    m_position = offset;
    return true;
}

uint64_t MemoryInputStream::getSize()
{
    return m_closed ? 0 : m_data.size();
}

} // namespace NX3
