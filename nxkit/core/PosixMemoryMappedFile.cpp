/*
 * Maps a whole file into memory, with the descriptor and the mapping as two separate states: open
 * sets up both, resize drops and rebuilds the mapping, close releases both. m_address equals
 * MAP_FAILED while nothing is mapped. An empty file gets the address of a static byte instead,
 * because mmap rejects a length of zero. Pointers from getData are good until the next resize,
 * close or open.
 */
#include "nxkit/core/PosixMemoryMappedFile.h"

#include "nxkit/core/FileSystemHelpers.h"
#include "nxkit/core/Log.h"

#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

namespace NX3 {

namespace {

// Stands in for the mapping of an empty file: non-null, never written.
uint8_t kEmptyMapping[1] = {0};

} // namespace

PosixMemoryMappedFile::~PosixMemoryMappedFile()
{
    close();
}

bool PosixMemoryMappedFile::open(const std::string& path, FileSystemLocation location, uint8_t mode)
{
    // The previous file is let go first, even if the new one then cannot be opened.
    close();
    int flags = 0;
    switch (mode & 3) {
    case kRead:
        flags = O_RDONLY;
        break;
    case kWrite:
        flags = O_WRONLY | O_CREAT;
        break;
    case kRead | kWrite:
        flags = O_RDWR | O_CREAT;
        break;
    default:
        return false;
    }
    // O_CLOEXEC keeps the descriptor from programs started through exec; 0644 counts only when the
    // file is created, and the umask narrows it.
    const int descriptor = ::open(path.c_str(), flags | O_CLOEXEC, 0644);
    if (descriptor == -1) {
        log(LogLevel::Error, LogTags::IO, "Unable to open file \"%1\": %2", path, FileSystemHelpers::errorText(errno));
        return false;
    }
    // Stored before map runs, which reads the descriptor and the mode, and the path for its
    // messages.
    m_descriptor = descriptor;
    m_location = location;
    m_path = path;
    m_mode = mode & 3;
    if (map())
        return true;
    close();
    return false;
}

bool PosixMemoryMappedFile::isMapped() const
{
    return m_address != MAP_FAILED;
}

bool PosixMemoryMappedFile::map()
{
    // An existing mapping is kept; mapping again would lose its address and leak it.
    if (m_descriptor == -1 || isMapped())
        return isMapped();
    struct stat status;
    if (fstat(m_descriptor, &status) != 0) {
        log(LogLevel::Error, LogTags::IO, "Unable to determine size of file \"%1\": %2", m_path, FileSystemHelpers::errorText(errno));
        return false;
    }
    m_length = static_cast<uint64_t>(status.st_size);
    if (m_length == 0) {
        m_address = kEmptyMapping;
        return true;
    }
    // The mode is passed on as the protection, so kRead and kWrite must keep the values of
    // PROT_READ and PROT_WRITE. MAP_SHARED carries writes through to the file.
    void* address = mmap(nullptr, m_length, m_mode & 3, MAP_SHARED, m_descriptor, 0);
    if (address == MAP_FAILED) {
        m_length = 0;
        log(LogLevel::Error, LogTags::IO, "Unable to map file \"%1\" into memory: %2", m_path, FileSystemHelpers::errorText(errno));
        return false;
    }
    m_address = address;
    return true;
}

void PosixMemoryMappedFile::unmap()
{
    // The length test keeps munmap away from kEmptyMapping, which did not come from mmap.
    if (isMapped() && m_length != 0 && munmap(m_address, m_length) != 0)
        log(LogLevel::Error, LogTags::IO, "Unable to unmap file \"%1\" from memory: %2", m_path, FileSystemHelpers::errorText(errno));
    m_length = 0;
    m_address = MAP_FAILED;
}

void PosixMemoryMappedFile::close()
{
    unmap();
    if (m_descriptor != -1 && ::close(m_descriptor) != 0)
        log(LogLevel::Error, LogTags::IO, "Unable to close file \"%1\": %2", m_path, FileSystemHelpers::errorText(errno));
    // Cleared even after an error, so a second close, such as the destructor's, does not touch a
    // number that may since belong to another file.
    m_descriptor = -1;
}

bool PosixMemoryMappedFile::isReadable()
{
    return isMapped() && (m_mode & kRead);
}

bool PosixMemoryMappedFile::isWritable()
{
    return isMapped() && (m_mode & kWrite);
}

FileSystemLocation PosixMemoryMappedFile::getLocation()
{
    return m_location;
}

std::string PosixMemoryMappedFile::getPath()
{
    return m_path;
}

const uint8_t* PosixMemoryMappedFile::getData()
{
    return getMutableData();
}

uint8_t* PosixMemoryMappedFile::getMutableData()
{
    if (!isMapped()) {
        log(LogLevel::Error, LogTags::IO, "Unable to access data of file \"%1\": file is not open.", m_path);
        return nullptr;
    }
    return static_cast<uint8_t*>(m_address);
}

uint64_t PosixMemoryMappedFile::getSize()
{
    if (!isMapped()) {
        log(LogLevel::Error, LogTags::IO, "Unable to determine size of file \"%1\": file is not open.", m_path);
        return 0;
    }
    return m_length;
}

bool PosixMemoryMappedFile::resize(uint64_t newSize)
{
    if (m_descriptor == -1) {
        log(LogLevel::Error, LogTags::IO, "Unable to resize file \"%1\": file is not open.", m_path);
        return false;
    }
    // Unmapped first, while m_length still matches the mapping; touching pages past the end of a
    // shortened file would raise SIGBUS.
    unmap();
    const bool truncated = ftruncate(m_descriptor, static_cast<off_t>(newSize)) == 0;
    if (!truncated)
        log(LogLevel::Error, LogTags::IO, "Unable to resize file \"%1\": %2", m_path, FileSystemHelpers::errorText(errno));
    // Runs after a failed truncation too, and map reads the size from the file again, so getSize
    // reports the real one and not newSize.
    if (!map()) {
        close();
        return false;
    }
    // False here leaves the file open and mapped, whereas false after a failed mapping leaves it
    // closed.
    return truncated;
}

} // namespace NX3
