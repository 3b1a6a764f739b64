/*
 * Stands in for a mapped file by reading the whole file into a buffer it owns. `open` fills the
 * buffer, the getters serve it, and `close` frees it; a non-null buffer is what marks the file as
 * open.
 */
#include "nxkit/core/EmulatedMemoryMappedFile.h"

#include "nxkit/core/Log.h"
#include "nxkit/core/StandardFile.h"

#include <new>

namespace NX3 {

bool EmulatedMemoryMappedFile::open(const std::string& path, FileSystemLocation location)
{
    // Drops the earlier contents first, so a failed open leaves the object closed.
    close();
    m_location = location;
    // Set before the file is opened, so messages after a failure can still name it.
    m_path = path;
    auto file = StandardFile::open(path, "rb", location);
    if (!file)
        return false;
    const uint64_t size = file->getSize();
    // Without `nothrow` a huge file would throw instead of reaching the null check. For size 0 the
    // result is still non-null, so an empty file counts as open.
    std::unique_ptr<uint8_t[]> buffer(new (std::nothrow) uint8_t[size]);
    if (!buffer) {
        log(LogLevel::Error, LogTags::IO, "Unable to read file \"%1\": out of memory.", path);
        return false;
    }
    // a file that shrank meanwhile keeps the shorter count
    m_dataSize = size > 0 ? file->read(buffer.get(), size) : 0;
    m_buffer = std::move(buffer);
    return true;
}

bool EmulatedMemoryMappedFile::isReadable()
{
    return m_buffer != nullptr;
}

bool EmulatedMemoryMappedFile::isWritable()
{
    return false;
}

FileSystemLocation EmulatedMemoryMappedFile::getLocation()
{
    return m_location;
}

std::string EmulatedMemoryMappedFile::getPath()
{
    return m_path;
}

void EmulatedMemoryMappedFile::close()
{
    m_buffer.reset();
    m_dataSize = 0;
}

const uint8_t* EmulatedMemoryMappedFile::getData()
{
    return getMutableData();
}

// Changes made through this pointer stay in the buffer; nothing here writes them to the file.
uint8_t* EmulatedMemoryMappedFile::getMutableData()
{
    if (!m_buffer) {
        log(LogLevel::Error, LogTags::IO, "Unable to access data of file \"%1\": file is not open.", m_path);
        return nullptr;
    }
    return m_buffer.get();
}

uint64_t EmulatedMemoryMappedFile::getSize()
{
    // The check tells a closed file, logged, from an open empty one; both return 0.
    if (!m_buffer) {
        log(LogLevel::Error, LogTags::IO, "Unable to determine size of file \"%1\": file is not open.", m_path);
        return 0;
    }
    return m_dataSize;
}

bool EmulatedMemoryMappedFile::resize(uint64_t)
{
    log(LogLevel::Error, LogTags::IO, "Unable to resize file \"%1\": not implemented.", m_path);
    return false;
}

} // namespace NX3
