#include "nxkit/core/ZipExtractor.h"

#include "nxkit/core/FileSystemHelpers.h"
#include "nxkit/core/Log.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <unzip.h>
#include <utime.h>

#include <cerrno>
#include <cstdio>
#include <algorithm>
#include <cstring>
#include <ctime>
#include <stdexcept>

namespace NX3 {

namespace {

constexpr size_t kBlockSize = 8192;
constexpr size_t kNameBufferSize = 256;

// The entry name as a path below the destination: empty and "." components
// dropped, ".." folded into the folder before it. False when the name is
// absolute or climbs above the destination at any point.
bool resolveEntryPath(const std::string& name, std::string& resolved)
{
    if (name.empty() || name.front() == '/')
        return false;
    std::vector<std::string> components;
    size_t start = 0;
    while (start <= name.size()) {
        size_t end = name.find('/', start);
        if (end == std::string::npos)
            end = name.size();
        const std::string component = name.substr(start, end - start);
        if (component == "..") {
            if (components.empty())
                return false;
            components.pop_back();
        } else if (!component.empty() && component != ".") {
            components.push_back(component);
        }
        start = end + 1;
    }
    resolved.clear();
    for (const std::string& component : components)
        resolved += (resolved.empty() ? "" : "/") + component;
    return true;
}

// The text before the last "/" ("a/b" for "a/b/c" and for "a/b/"); empty without one.
std::string parentDirectory(const std::string& path)
{
    const size_t slash = path.rfind('/');
    return slash == std::string::npos ? std::string() : path.substr(0, slash);
}

// Leading "./" dropped, "//" and "/./" collapsed, and each "/name/../" folded into "/", last first. A ".." with
// no folder name before it stays.
std::string normalizePath(std::string path)
{
    while (path.compare(0, 2, "./") == 0)
        path.erase(0, 2);
    for (size_t at = path.find("//", 1); at != std::string::npos; at = path.find("//", at))
        path.erase(at, 1);
    for (size_t at = path.find("/./"); at != std::string::npos; at = path.find("/./", at))
        path.erase(at, 2);
    size_t search = path.size();
    for (;;) {
        const size_t up = path.rfind("/../", search);
        if (up == std::string::npos || up == 0)
            break;
        const size_t folder = path.rfind('/', up - 1);
        if (folder == std::string::npos)
            break;
        if (path.compare(folder, 4, "/../") == 0) {
            search = folder;
            continue;
        }
        path.erase(folder, up + 3 - folder);
        search = path.size();
    }
    return path;
}

// The folder and the missing ones above it. A failure is logged: the entry it was for cannot be written.
bool createDirectories(const std::string& path)
{
    if (FileSystemHelpers::isDirectory(path))
        return true;
    const std::string normalised = normalizePath(path);
    const std::string parent = parentDirectory(normalised);
    if (!parent.empty() && !FileSystemHelpers::fileExists(parent))
        createDirectories(parent);
    // the process's umask narrows these bits, as for any folder the user's programs make
    if (mkdir(normalised.c_str(), 0777) == 0)
        return true;
    const int error = errno;
    // another thread may have made it meanwhile
    if (error == EEXIST && FileSystemHelpers::isDirectory(normalised))
        return true;
    log(LogLevel::Error, LogTags::IO, "Can't create directory %1 (%2)", normalised, FileSystemHelpers::errorText(error));
    return false;
}

constexpr char kEntryTooLarge[] = "Zip entry \"%1\" of \"%2\" is %3 bytes, more than the limit of %4; refused.";
constexpr char kArchiveTooLarge[] =
    "Zip entry \"%1\" of \"%2\" is %3 bytes, more than the %4 bytes left of the archive's limit; refused.";

// A new file of a unique name beside the target, so no entry of the archive (nor
// a link left there) can be the temporary file, and a short name keeps it within
// the name limit whatever the target's name.
std::FILE* createPartFile(const std::string& targetPath, std::string& partPath)
{
    const size_t slash = targetPath.rfind('/');
    partPath = (slash == std::string::npos ? std::string() : targetPath.substr(0, slash + 1)) + ".unzip-XXXXXX";
    const int descriptor = mkostemp(partPath.data(), O_CLOEXEC);
    if (descriptor == -1)
        return nullptr;
    std::FILE* file = fdopen(descriptor, "wb");
    if (!file) {
        close(descriptor);
        std::remove(partPath.c_str());
    }
    return file;
}

void setModificationTime(const std::string& path, const ZipEntry& entry)
{
    std::tm date {};
    date.tm_sec = entry.second;
    date.tm_min = entry.minute;
    date.tm_hour = entry.hour;
    date.tm_mday = entry.day;
    date.tm_mon = entry.month;
    date.tm_year = entry.year > 1900 ? entry.year - 1900 : entry.year;
    date.tm_isdst = -1;
    utimbuf times;
    times.actime = times.modtime = std::mktime(&date);
    utime(path.c_str(), &times);
}

} // namespace

ZipExtractor::ZipExtractor(const std::string& archivePath)
    : m_archivePath(archivePath)
    , m_archive(unzOpen64(archivePath.c_str()))
{
    if (!m_archive)
        throw std::runtime_error("Error loading zip file!");
}

ZipExtractor::~ZipExtractor()
{
    unzClose(m_archive);
}

void ZipExtractor::fail(int code, const char* what, const std::string& name)
{
    throw std::runtime_error("Error " + std::to_string(code) + " " + what + " '" + name + "' in zip");
}

int ZipExtractor::openCurrentEntry()
{
    int method = 0;
    int level = 0;
    const int opened = unzOpenCurrentFile2(m_archive, &method, &level, 0);
    // the library hands out other methods (bzip2) raw, still compressed
    if (opened == UNZ_OK && method != 0 && method != Z_DEFLATED) {
        unzCloseCurrentFile(m_archive);
        return UNZ_BADZIPFILE;
    }
    return opened;
}

ZipEntry ZipExtractor::currentEntry()
{
    unz_file_info64 info;
    char name[kNameBufferSize];
    if (unzGetCurrentFileInfo64(m_archive, &info, name, sizeof(name), nullptr, 0, nullptr, 0) != UNZ_OK)
        throw std::runtime_error("Error, couln't get the current entry info");
    ZipEntry entry;
    // a name that fills the buffer comes without its terminating zero
    entry.name.assign(name, strnlen(name, std::min<size_t>(info.size_filename, kNameBufferSize - 1)));
    entry.compressedSize = info.compressed_size;
    entry.uncompressedSize = info.uncompressed_size;
    entry.dosDate = info.dosDate;
    entry.second = static_cast<int32_t>(info.tmu_date.tm_sec);
    entry.minute = static_cast<int32_t>(info.tmu_date.tm_min);
    entry.hour = static_cast<int32_t>(info.tmu_date.tm_hour);
    entry.day = static_cast<int32_t>(info.tmu_date.tm_mday);
    entry.month = static_cast<int32_t>(info.tmu_date.tm_mon);
    entry.year = static_cast<int32_t>(info.tmu_date.tm_year);
    return entry;
}

std::vector<ZipEntry> ZipExtractor::getEntries()
{
    std::vector<ZipEntry> entries;
    int result = unzGoToFirstFile(m_archive);
    while (result == UNZ_OK) {
        ZipEntry entry = currentEntry();
        if (!entry.isValid())
            break;
        entries.push_back(std::move(entry));
        result = unzGoToNextFile(m_archive);
    }
    return entries;
}

bool ZipExtractor::fitsLimit(const ZipEntry& entry, uint64_t limit, const char* message)
{
    // the library never delivers more than the declared size, so checking it caps the output
    if (entry.uncompressedSize <= limit)
        return true;
    log(LogLevel::Error, LogTags::IO, message, entry.name, m_archivePath, entry.uncompressedSize, limit);
    return false;
}

bool ZipExtractor::extractAll(const std::string& destination, const std::map<std::string, std::string>& alternativeNames)
{
    bool allWritten = true;
    uint64_t total = 0;
    for (const ZipEntry& entry : getEntries()) {
        if (unzLocateFile(m_archive, entry.name.c_str(), 1) != UNZ_OK) {
            log(LogLevel::Error, LogTags::IO, "Zip entry \"%1\" of \"%2\" cannot be found again; skipped.", entry.name, m_archivePath);
            allWritten = false;
            continue;
        }
        auto alternative = alternativeNames.find(entry.name);
        const std::string& name = alternative == alternativeNames.end() ? entry.name : alternative->second;
        std::string relative;
        const bool isFolder = !name.empty() && name.back() == '/';
        if (!resolveEntryPath(name, relative) || (relative.empty() && !isFolder)) {
            log(LogLevel::Error, LogTags::IO, "Zip entry \"%1\" of \"%2\" would leave the destination; skipped.", name, m_archivePath);
            allWritten = false;
            continue;
        }
        const std::string target = normalizePath(destination.empty() ? relative : destination + "/" + relative);
        if (isFolder) {
            allWritten = createDirectories(target) && allWritten;
            continue;
        }
        const uint64_t left = m_maxArchiveSize - total;
        const uint64_t limit = std::min(left, m_maxEntrySize);
        allWritten = extractEntryToFile(entry, target, limit, left < m_maxEntrySize ? kArchiveTooLarge : kEntryTooLarge) && allWritten;
        // declared sizes count, also of an entry that failed: they bound what was written
        if (entry.uncompressedSize <= limit)
            total += entry.uncompressedSize;
    }
    return allWritten;
}

bool ZipExtractor::extractEntryToFile(const ZipEntry& entry, const std::string& targetPath)
{
    return extractEntryToFile(entry, targetPath, m_maxEntrySize, kEntryTooLarge);
}

bool ZipExtractor::extractEntryToFile(const ZipEntry& entry, const std::string& targetPath, uint64_t limit,
                                      const char* tooLarge)
{
    if (!entry.isValid() || !fitsLimit(entry, limit, tooLarge))
        return false;
    const std::string folder = parentDirectory(targetPath);
    if (!folder.empty() && !createDirectories(folder))
        return false;
    // written aside and renamed once complete, so no half-written target is left
    std::string partPath;
    std::FILE* file = createPartFile(targetPath, partPath);
    if (!file) {
        log(LogLevel::Error, LogTags::IO, "Unable to open file \"%1\": %2", partPath, FileSystemHelpers::errorText(errno));
        return false;
    }
    const int opened = openCurrentEntry();
    if (opened != UNZ_OK) {
        std::fclose(file);
        std::remove(partPath.c_str());
        fail(opened, "opening internal file", entry.name);
    }
    char block[kBlockSize];
    int count = 0;
    bool complete = true;
    while (complete && (count = unzReadCurrentFile(m_archive, block, sizeof(block))) > 0)
        complete = std::fwrite(block, 1, static_cast<size_t>(count), file) == static_cast<size_t>(count);
    complete = complete && count == 0 && std::fflush(file) == 0;
    complete = std::fclose(file) == 0 && complete;
    if (!complete) {
        log(LogLevel::Error, LogTags::IO, "Error writing zip entry \"%1\" of \"%2\" to \"%3\" (%4)", entry.name, m_archivePath, targetPath,
            count < 0 ? "damaged entry" : FileSystemHelpers::errorText(errno));
        std::remove(partPath.c_str());
        unzCloseCurrentFile(m_archive);
        return false;
    }
    const int closed = unzCloseCurrentFile(m_archive);
    if (closed != UNZ_OK) {
        std::remove(partPath.c_str());
        fail(closed, "openinginternal file", entry.name);
    }
    setModificationTime(partPath, entry);
    if (std::rename(partPath.c_str(), targetPath.c_str()) != 0) {
        log(LogLevel::Error, LogTags::IO, "Unable to move \"%1\" to \"%2\": %3", partPath, targetPath, FileSystemHelpers::errorText(errno));
        std::remove(partPath.c_str());
        return false;
    }
    return true;
}

bool ZipExtractor::extractEntryToMemory(const std::string& entryName, std::vector<uint8_t>& bytes)
{
    if (unzLocateFile(m_archive, entryName.c_str(), 1) != UNZ_OK)
        return false;
    const ZipEntry entry = currentEntry();
    if (!entry.isValid())
        return false;
    if (!fitsLimit(entry, m_maxEntrySize, kEntryTooLarge))
        return false;
    const int opened = openCurrentEntry();
    if (opened != UNZ_OK)
        fail(opened, "opening internal file", entry.name);
    const size_t originalSize = bytes.size();
    bytes.reserve(originalSize + entry.uncompressedSize);
    uint8_t block[kBlockSize];
    int count = 0;
    while ((count = unzReadCurrentFile(m_archive, block, sizeof(block))) > 0)
        bytes.insert(bytes.end(), block, block + count);
    if (count < 0) {
        bytes.resize(originalSize);
        unzCloseCurrentFile(m_archive);
        fail(count, "reading internal file", entry.name);
    }
    const int closed = unzCloseCurrentFile(m_archive);
    if (closed != UNZ_OK) {
        bytes.resize(originalSize);
        fail(closed, "opening internal file", entry.name);
    }
    return true;
}

} // namespace NX3
