#include "nxkit/core/StandardFile.h"

#include "nxkit/core/FileSystemHelpers.h"
#include "nxkit/core/Log.h"

#include <cerrno>

namespace NX3 {

namespace {

uint8_t accessFromMode(const std::string& mode)
{
    uint8_t access = 0;
    for (char c : mode) {
        if (c == 'r')
            access |= 1;
        else if (c == 'w' || c == 'a')
            access |= 2;
        else if (c == '+')
            access |= 3;
    }
    return access;
}

} // namespace

std::shared_ptr<StandardFile> StandardFile::open(const std::string& path, const std::string& mode, FileSystemLocation location)
{
    std::FILE* handle = std::fopen(path.c_str(), mode.c_str());
    if (!handle) {
        log(LogLevel::Error, LogTags::IO, "Unable to open file \"%1\": %2", path, FileSystemHelpers::errorText(errno));
        return nullptr;
    }
    return std::shared_ptr<StandardFile>(new StandardFile(handle, location, path, accessFromMode(mode)));
}

StandardFile::StandardFile(std::FILE* handle, FileSystemLocation location, std::string path, uint8_t access)
    : m_handle(handle)
    , m_location(location)
    , m_path(std::move(path))
    , m_access(access)
{
}

StandardFile::~StandardFile()
{
    close();
}

std::string StandardFile::getName() const
{
    return m_path;
}

bool StandardFile::isEndOfStream()
{
    return !m_handle || std::feof(m_handle) || getAvailableBytes() == 0;
}

uint64_t StandardFile::getAvailableBytes()
{
    if (!m_handle) {
        log(LogLevel::Error, LogTags::IO, "Unable to determine size of file \"%1\": file is not open.", m_path);
        return 0;
    }
    const uint64_t size = getSize();
    const uint64_t position = getPosition();
    if (size == 0 || position > size)
        return 0;
    return size - position;
}

uint64_t StandardFile::read(void* buffer, uint64_t size)
{
    if (!m_handle) {
        log(LogLevel::Error, LogTags::IO, "Error reading file \"%1\": file is not open.", m_path);
        return 0;
    }
    const size_t count = std::fread(buffer, 1, size, m_handle);
    if (std::ferror(m_handle))
        log(LogLevel::Error, LogTags::IO, "Error reading file \"%1\": %2", m_path, FileSystemHelpers::errorText(errno));
    return count;
}

void StandardFile::close()
{
    if (!m_handle)
        return;
    if (std::fclose(m_handle) != 0)
        log(LogLevel::Error, LogTags::IO, "Unable to close file \"%1\": %2", m_path, FileSystemHelpers::errorText(errno));
    m_handle = nullptr;
}

std::shared_ptr<IInputStream> StandardFile::getSharedInputStream()
{
    return weak_from_this().lock();
}

uint64_t StandardFile::getPosition()
{
    if (!m_handle) {
        log(LogLevel::Error, LogTags::IO, "Unable to determine current position in file \"%1\": file is not open.", m_path);
        return 0;
    }
    const long position = std::ftell(m_handle);
    if (position == -1) {
        log(LogLevel::Error, LogTags::IO, "Failed to determine current position in file \"%1\": %2.", m_path, FileSystemHelpers::errorText(errno));
        return 0;
    }
    return static_cast<uint64_t>(position);
}

bool StandardFile::seek(uint64_t offset)
{
    if (!m_handle) {
        log(LogLevel::Error, LogTags::IO, "Seek to offset %1 failed in file \"%2\": file is not open.", offset, m_path);
        return false;
    }
    if (std::fseek(m_handle, static_cast<long>(offset), SEEK_SET) != 0) {
        log(LogLevel::Error, LogTags::IO, "Seek to offset %1 failed in file \"%2\": %3", offset, m_path, FileSystemHelpers::errorText(errno));
        return false;
    }
    return true;
}

uint64_t StandardFile::getSize()
{
    if (!m_handle) {
        log(LogLevel::Error, LogTags::IO, "Unable to determine size of file \"%1\": file is not open.", m_path);
        return 0;
    }
    std::fpos_t saved;
    if (std::fgetpos(m_handle, &saved) != 0) {
        log(LogLevel::Error, LogTags::IO, "Failed to determine size of file \"%1\": %2", m_path, FileSystemHelpers::errorText(errno));
        return 0;
    }
    uint64_t size = 0;
    long end = -1;
    if (std::fseek(m_handle, 0, SEEK_END) == 0)
        end = std::ftell(m_handle);
    if (end == -1)
        log(LogLevel::Error, LogTags::IO, "Failed to determine size of file \"%1\": %2", m_path, FileSystemHelpers::errorText(errno));
    else
        size = static_cast<uint64_t>(end);
    if (std::fsetpos(m_handle, &saved) != 0) {
        log(LogLevel::Error, LogTags::IO,
            "Failed to restore position for file \"%1\": %2\nFollowing operations on this file may not work as expected.",
            m_path, FileSystemHelpers::errorText(errno));
    }
    return size;
}

bool StandardFile::isReadable()
{
    return m_handle && (m_access & kReadable);
}

bool StandardFile::isWritable()
{
    return m_handle && (m_access & kWritable);
}

FileSystemLocation StandardFile::getLocation()
{
    return m_location;
}

bool StandardFile::write(const void* data, uint64_t size)
{
    if (!m_handle) {
        log(LogLevel::Error, LogTags::IO, "Error writing file \"%1\": file is not open.", m_path);
        return false;
    }
    const size_t count = std::fwrite(data, 1, size, m_handle);
    if (std::ferror(m_handle)) {
        log(LogLevel::Error, LogTags::IO, "Error writing file \"%1\": %2", m_path, FileSystemHelpers::errorText(errno));
        return false;
    }
    if (count < size) {
        log(LogLevel::Error, LogTags::IO, "Incomplete write for file \"%1\".", m_path);
        return false;
    }
    return true;
}

std::shared_ptr<IOutputStream> StandardFile::getSharedOutputStream()
{
    return weak_from_this().lock();
}

} // namespace NX3
