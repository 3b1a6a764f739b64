/*
 * Lists the entries of a zip archive and extracts them to files or memory, within limits on entry
 * count and size. The archive handle stands on one current entry, which the walks and the lookup
 * by name move; an entry's description and its data must both be read before the next move. A full
 * extraction settles each entry's name, duplicates and limit first, then writes it. Data flows in
 * blocks through a callback that checks size and CRC into a sink, either a file or a vector.
 */
#include "nxkit/core/ZipExtractor.h"

#include "nxkit/core/FileSystemHelpers.h"
#include "nxkit/core/Log.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <bzlib.h>
#include <unzip.h>
#include <utime.h>
#include <zlib.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <fstream>
#include <stdexcept>

namespace NX3 {

namespace {

constexpr size_t kBlockSize = 8192;
constexpr size_t kNameBufferSize = 256;
// The length of an extra field is a 16-bit number, so 65535 bytes is the most it can hold.
constexpr size_t kExtraBufferSize = 65536;
constexpr int kBzip2Method = 12;
// A 32-bit size with all bits set says that the real size stands in the zip64 extra field.
constexpr uint64_t kZip64Marker = 0xFFFFFFFF;
constexpr uint16_t kZip64ExtraId = 1;
constexpr size_t kEndRecordSize = 22;

// The entry name as a path below the destination: empty and "." components
// dropped, ".." folded into the folder before it. False when the name is
// absolute or climbs above the destination at any point.
bool resolveEntryPath(const std::string& name, std::string& resolved)
{
    if (name.empty() || name.front() == '/')
        return false;
    std::vector<std::string> components;
    size_t start = 0;
    // The "<=" admits the empty component behind a trailing "/", which is dropped. "a/../b"
    // resolves to "b"; "a/../../b" meets its second ".." with nothing left to fold and is refused.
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
    // May stay empty with a result of true, as for "." or "a/.."; extractListed accepts that for a
    // folder entry only.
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
    // Starts at 1, so a leading "//" stays. The position does not advance after an erase, so
    // "a///b" collapses to "a/b".
    for (size_t at = path.find("//", 1); at != std::string::npos; at = path.find("//", at))
        path.erase(at, 1);
    for (size_t at = path.find("/./"); at != std::string::npos; at = path.find("/./", at))
        path.erase(at, 2);
    // Folds from the right: in "x/a/b/../../c" the last ".." follows another "..", so the search
    // moves left and removes "/b/.." first. It then starts again from the end and turns "x/a/../c"
    // into "x/c".
    size_t search = path.size();
    for (;;) {
        const size_t up = path.rfind("/../", search);
        if (up == std::string::npos || up == 0)
            break;
        // The first folder of a relative path has no slash before it, so "a/../b" is left as it
        // is.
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
    // parentDirectory only cuts the text at its last slash, so the path is folded first to make
    // that cut fall on a real folder name where possible.
    const std::string normalised = normalizePath(path);
    const std::string parent = parentDirectory(normalised);
    // The result is not needed: if the parent could not be made, the mkdir below fails as well and
    // the call returns false.
    if (!parent.empty() && !FileSystemHelpers::fileExists(parent))
        createDirectories(parent);
    // the process's umask narrows these bits, as for any folder the user's programs make
    if (mkdir(normalised.c_str(), 0777) == 0)
        return true;
    // Saved at once, because the calls that follow may overwrite errno.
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
    // Replaces the X's in partPath itself, which is how the caller learns the name, and creates
    // the file in the same step, so an existing file is never opened. O_CLOEXEC closes the
    // descriptor in programs this process executes.
    const int descriptor = mkostemp(partPath.data(), O_CLOEXEC);
    if (descriptor == -1)
        return nullptr;
    std::FILE* file = fdopen(descriptor, "wb");
    // Until fdopen succeeds, no stream owns the descriptor, so it is closed and the new file
    // removed here.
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
    // tm_year counts from 1900: 2024 becomes 124, and a year already in that form is kept.
    date.tm_year = entry.year > 1900 ? entry.year - 1900 : entry.year;
    // -1 lets mktime work out whether summer time applied; the entry's time is taken as local
    // time.
    date.tm_isdst = -1;
    utimbuf times;
    times.actime = times.modtime = std::mktime(&date);
    utime(path.c_str(), &times);
}

constexpr char kRefused[] = "Zip entry \"%1\" of \"%2\" is refused: %3";

// Lowest byte first: 0x34, 0x12 gives 0x1234. Shifting byte by byte makes the result independent
// of the machine's byte order and of alignment. count must not exceed 8.
uint64_t littleEndian(const unsigned char* bytes, int count)
{
    uint64_t value = 0;
    for (int i = 0; i < count; ++i)
        value |= static_cast<uint64_t>(bytes[i]) << (8 * i);
    return value;
}

// A size the central header marks as kept in the zip64 field: read from there, in the field's order.
void readZip64Field(const unsigned char* extra, size_t size, ZipEntry& entry)
{
    // The extra field is a chain of records, each a 2-byte id, a 2-byte length and that many bytes
    // of data. A record that claims more than is left ends the search with the sizes unchanged.
    for (size_t at = 0; at + 4 <= size;) {
        const uint64_t id = littleEndian(extra + at, 2);
        const size_t length = littleEndian(extra + at + 2, 2);
        at += 4;
        if (length > size - at)
            return;
        if (id == kZip64ExtraId) {
            size_t field = at;
            // The record holds values for the marked sizes alone, uncompressed first: when just
            // compressedSize is marked, it takes the first 8 bytes. If the record is too short for
            // a value, the marker stays.
            for (uint64_t* value : {&entry.uncompressedSize, &entry.compressedSize}) {
                if (*value == kZip64Marker && field + 8 <= at + length) {
                    *value = littleEndian(extra + field, 8);
                    field += 8;
                }
            }
            return;
        }
        at += length;
    }
}

// Only an end record declaring no entries and no comment: the library refuses to open that.
bool isEmptyArchive(const std::string& path)
{
    std::ifstream file(path, std::ios::binary);
    // One byte more than the record is asked for, so a count of exactly 22 proves that the file
    // ends there. A file that cannot be opened gives a count of 0 and thus false.
    char record[kEndRecordSize + 1] {};
    file.read(record, sizeof record);
    const auto* bytes = reinterpret_cast<const unsigned char*>(record);
    return file.gcount() == static_cast<std::streamsize>(kEndRecordSize) && std::memcmp(record, "PK\x05\x06", 4) == 0
        && littleEndian(bytes + 8, 2) == 0 && littleEndian(bytes + 10, 2) == 0 && littleEndian(bytes + 20, 2) == 0;
}

using Deliver = std::function<std::string(const char* data, size_t size)>;

// Inflates a bzip2 entry's raw data as the blocks come.
class Bzip2Stream {
public:
    // A failed start is kept in m_ready, so that inflate can report it as a refusal and the
    // destructor does not end a decoder that never began.
    Bzip2Stream() { m_ready = BZ2_bzDecompressInit(&m_stream, 0, 0) == BZ_OK; }
    // A copy would share the decoder's inner state, and both destructors would end it.
    Bzip2Stream(const Bzip2Stream&) = delete;
    Bzip2Stream& operator=(const Bzip2Stream&) = delete;
    ~Bzip2Stream()
    {
        if (m_ready)
            BZ2_bzDecompressEnd(&m_stream);
    }

    bool ended() const { return m_ended; }

    // Empty while the data is sound, else why not.
    std::string inflate(char* data, size_t size, const Deliver& deliver)
    {
        if (!m_ready)
            return "the bzip2 decoder cannot start";
        if (m_ended)
            return "damaged bzip2 data (bytes after the end)";
        m_stream.next_in = data;
        m_stream.avail_in = static_cast<unsigned>(size);
        // One input block can unpack into many output blocks. A full out buffer may mean more is
        // waiting, so the loop goes on until the input is used up with room left in out, the
        // stream ends, or deliver refuses. Since deliver sees each piece at once, data that
        // unpacks beyond the declared size is stopped early.
        for (;;) {
            char out[kBlockSize];
            m_stream.next_out = out;
            m_stream.avail_out = sizeof out;
            const int result = BZ2_bzDecompress(&m_stream);
            if (result != BZ_OK && result != BZ_STREAM_END)
                return "damaged bzip2 data (error " + std::to_string(result) + ")";
            const std::string refusal = deliver(out, sizeof out - m_stream.avail_out);
            m_ended = result == BZ_STREAM_END;
            if (!refusal.empty() || m_ended || (m_stream.avail_in == 0 && m_stream.avail_out != 0))
                return refusal;
        }
    }

private:
    bz_stream m_stream {};
    bool m_ready = false;
    bool m_ended = false;
};

} // namespace

ZipExtractor::ZipExtractor(const std::string& archivePath)
    : m_archivePath(archivePath)
    , m_archive(unzOpen64(archivePath.c_str()))
{
    // The library gives null for an archive without entries as well as for one it cannot read.
    // Only the first is let through, so in the other methods a null m_archive means there are no
    // entries.
    if (!m_archive && !isEmptyArchive(archivePath))
        throw std::runtime_error("Error loading zip file!");
}

ZipExtractor::~ZipExtractor()
{
    if (m_archive)
        unzClose(m_archive);
}

// A second query, made only for entries with a marked size, so the others do not pay for the 64 KB
// buffer. If it fails, the marker stays and counts as a size of 4294967295 bytes.
void ZipExtractor::readZip64Sizes(ZipEntry& entry)
{
    unz_file_info64 info;
    std::vector<unsigned char> extra(kExtraBufferSize);
    if (unzGetCurrentFileInfo64(m_archive, &info, nullptr, 0, extra.data(), extra.size(), nullptr, 0) == UNZ_OK)
        readZip64Field(extra.data(), std::min<size_t>(info.size_file_extra, extra.size()), entry);
}

std::string ZipExtractor::openCurrentEntry(const ZipEntry& entry)
{
    // Bit 0 of the flags marks an encrypted entry.
    if (entry.flags & 1)
        return "encrypted";
    if (entry.method != 0 && entry.method != Z_DEFLATED && entry.method != kBzip2Method)
        return "compression method " + std::to_string(entry.method) + " is not supported";
    int method = 0;
    int level = 0;
    // the library has no bzip2: it hands such an entry out raw
    const int opened = unzOpenCurrentFile2(m_archive, &method, &level, entry.method == kBzip2Method);
    return opened == UNZ_OK ? std::string() : "cannot be opened (error " + std::to_string(opened) + ")";
}

// Returns an empty string on success, else the reason. sinkFailed tells the caller that the fault
// lay with the sink and not with the archive's data. Once the entry is open, a failure is kept in
// a variable rather than returned, so that the close is still reached.
std::string ZipExtractor::readCurrentEntry(const ZipEntry& entry, const Sink& sink, bool& sinkFailed)
{
    sinkFailed = false;
    const std::string refusal = openCurrentEntry(entry);
    if (!refusal.empty())
        return refusal;
    uint64_t total = 0;
    uLong crc = crc32_z(0L, Z_NULL, 0);
    // a zip64 entry's size is unknown to the library, so the declared size is held here
    const Deliver deliver = [&](const char* data, size_t size) -> std::string {
        // total never passes the declared size, so the subtraction cannot wrap. With 100 bytes
        // declared and 90 read, a block of 11 is refused before it reaches the sink.
        if (size > entry.uncompressedSize - total)
            return "more data than its declared " + std::to_string(entry.uncompressedSize) + " bytes";
        total += size;
        crc = crc32_z(crc, reinterpret_cast<const Bytef*>(data), size);
        // The bzip2 loop can deliver an empty piece, which must not count as a failed write.
        sinkFailed = size > 0 && !sink(data, size);
        return sinkFailed ? "cannot be written" : "";
    };
    Bzip2Stream bzip2;
    const bool raw = entry.method == kBzip2Method;
    std::string failure;
    char block[kBlockSize];
    int count = 0;
    // A count of 0 is the end of the data, a negative one the library's error code. The loop also
    // ends at the first refusal, so nothing is read beyond it.
    while (failure.empty() && (count = unzReadCurrentFile(m_archive, block, sizeof block)) > 0)
        failure = raw ? bzip2.inflate(block, static_cast<size_t>(count), deliver) : deliver(block, static_cast<size_t>(count));
    if (failure.empty() && count < 0)
        failure = "damaged data (error " + std::to_string(count) + ")";
    if (failure.empty() && raw && !bzip2.ended())
        failure = "damaged bzip2 data (it ends early)";
    // Closed after a failure too, since the handle has one entry open at a time. The earlier
    // failure is the one reported.
    const int closed = unzCloseCurrentFile(m_archive);
    if (failure.empty() && closed != UNZ_OK)
        failure = closed == UNZ_CRCERROR ? "bad CRC" : "damaged data (error " + std::to_string(closed) + ")";
    // The library sees a bzip2 entry as raw data only, so the CRC of its inflated bytes, gathered
    // in deliver, is compared here.
    if (failure.empty() && total == entry.uncompressedSize && crc != entry.crc)
        failure = "bad CRC";
    return failure;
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
    // A name of 255 bytes fits with its terminator, one of 256 does not. The mark lets
    // extractListed refuse a name it knows only in part.
    entry.nameCut = info.size_filename >= kNameBufferSize;
    entry.compressedSize = info.compressed_size;
    entry.uncompressedSize = info.uncompressed_size;
    if (entry.uncompressedSize == kZip64Marker || entry.compressedSize == kZip64Marker)
        readZip64Sizes(entry);
    entry.crc = static_cast<uint32_t>(info.crc);
    entry.method = static_cast<int32_t>(info.compression_method);
    entry.flags = static_cast<uint32_t>(info.flag);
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
    // The list ends at the end of the archive, at an error of the library, at kMaxEntries or
    // before the first entry that is not valid; what was read until then is returned. The walk
    // moves the archive's current entry.
    for (int result = m_archive ? unzGoToFirstFile(m_archive) : UNZ_END_OF_LIST_OF_FILE;
         result == UNZ_OK && entries.size() < kMaxEntries; result = unzGoToNextFile(m_archive)) {
        ZipEntry entry = currentEntry();
        if (!entry.isValid())
            break;
        entries.push_back(std::move(entry));
    }
    return entries;
}

// message is a format that takes the entry name, archive path, size and limit in that order. A
// size equal to the limit passes.
bool ZipExtractor::fitsLimit(const ZipEntry& entry, uint64_t limit, const char* message)
{
    // the read stops at the declared size, so checking it caps the output
    if (entry.uncompressedSize <= limit)
        return true;
    log(LogLevel::Error, LogTags::IO, message, entry.name, m_archivePath, entry.uncompressedSize, limit);
    return false;
}

bool ZipExtractor::extractAll(const std::string& destination, const std::map<std::string, std::string>& alternativeNames)
{
    bool allWritten = true;
    // Both start over with each call, so the archive's size limit and the check for duplicates
    // cover one run.
    m_extracted = 0;
    m_targets.clear();
    size_t walked = 0;
    int result = m_archive ? unzGoToFirstFile(m_archive) : UNZ_END_OF_LIST_OF_FILE;
    // extractListed stands before the "&&", so it runs for each entry even when an earlier one has
    // failed.
    for (; result == UNZ_OK && walked < kMaxEntries; result = unzGoToNextFile(m_archive), ++walked)
        allWritten = extractListed(currentEntry(), destination, alternativeNames) && allWritten;
    // Still UNZ_OK means the cap ended the loop with an entry left over. An archive of exactly
    // kMaxEntries entries has reached the end of its list by then and is not refused.
    if (result == UNZ_OK) {
        log(LogLevel::Error, LogTags::IO, "Zip archive \"%1\" holds more than %2 entries; the rest are refused", m_archivePath,
            kMaxEntries);
    } else if (result != UNZ_END_OF_LIST_OF_FILE) {
        log(LogLevel::Error, LogTags::IO, "The listing of zip archive \"%1\" is damaged after %2 entries (error %3)", m_archivePath,
            walked, result);
    }
    return allWritten && result == UNZ_END_OF_LIST_OF_FILE;
}

bool ZipExtractor::extractListed(const ZipEntry& entry, const std::string& destination,
                                 const std::map<std::string, std::string>& alternativeNames)
{
    if (entry.nameCut) {
        log(LogLevel::Error, LogTags::IO, kRefused, entry.name, m_archivePath, "its name is longer than 255 bytes");
        return false;
    }
    // Looked up by the name in the archive. A replacement goes through the same path check, and
    // its own last character decides whether the entry is a folder.
    auto alternative = alternativeNames.find(entry.name);
    const std::string& name = alternative == alternativeNames.end() ? entry.name : alternative->second;
    std::string relative;
    const bool isFolder = !name.empty() && name.back() == '/';
    if (!resolveEntryPath(name, relative) || (relative.empty() && !isFolder)) {
        log(LogLevel::Error, LogTags::IO, "Zip entry \"%1\" of \"%2\" would leave the destination; skipped.", name, m_archivePath);
        return false;
    }
    const std::string target = normalizePath(destination.empty() ? relative : destination + "/" + relative);
    if (isFolder)
        return createDirectories(target);
    // Targets are compared after folding, so "a/./b" and "a/b" count as one. Without this check
    // the later entry's rename would replace the earlier file.
    if (!m_targets.insert(target).second) {
        log(LogLevel::Error, LogTags::IO, kRefused, entry.name, m_archivePath, "an earlier entry has its name; the earlier one is kept");
        return false;
    }
    // m_extracted grows only by sizes within limit, which is at most left, so this cannot wrap.
    // With 100 bytes allowed, 70 used and 50 per entry, left and limit are both 30, and an entry
    // of 40 is refused with the archive's message rather than the entry's.
    const uint64_t left = m_maxArchiveSize - m_extracted;
    const uint64_t limit = std::min(left, m_maxEntrySize);
    const bool written = extractEntryToFile(entry, target, limit, left < m_maxEntrySize ? kArchiveTooLarge : kEntryTooLarge);
    // declared sizes count, also of an entry that failed: they bound what was written
    if (entry.uncompressedSize <= limit)
        m_extracted += entry.uncompressedSize;
    return written;
}

// The data comes from the archive's current entry, while entry supplies the size, CRC, method and
// time to check and set. The archive must therefore stand on that same entry.
bool ZipExtractor::extractEntryToFile(const ZipEntry& entry, const std::string& targetPath)
{
    return extractEntryToFile(entry, targetPath, m_maxEntrySize, kEntryTooLarge);
}

bool ZipExtractor::extractEntryToFile(const ZipEntry& entry, const std::string& targetPath, uint64_t limit,
                                      const char* tooLarge)
{
    if (!m_archive || !entry.isValid() || !fitsLimit(entry, limit, tooLarge))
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
    // Set when fwrite took fewer bytes than it was given, which also ends the reading.
    bool writeFailed = false;
    const std::string refusal = readCurrentEntry(
        entry, [file](const char* data, size_t size) { return std::fwrite(data, 1, size, file) == size; }, writeFailed);
    // stdio buffers the data, so a full disk may show only at the flush or the close, and both
    // must succeed. fclose comes first in its condition so that the file is closed whatever
    // flushed says.
    const bool flushed = refusal.empty() && std::fflush(file) == 0;
    const bool complete = std::fclose(file) == 0 && flushed;
    if (!complete) {
        // An empty refusal means that the flush or close failed, which is a write error as well.
        // Otherwise the archive's data is the reason.
        if (refusal.empty() || writeFailed) {
            log(LogLevel::Error, LogTags::IO, "Error writing zip entry \"%1\" of \"%2\" to \"%3\" (%4)", entry.name, m_archivePath,
                targetPath, FileSystemHelpers::errorText(errno));
        } else {
            log(LogLevel::Error, LogTags::IO, kRefused, entry.name, m_archivePath, refusal);
        }
        std::remove(partPath.c_str());
        return false;
    }
    // Set after the close, since a later write would change the time again; the rename keeps it.
    setModificationTime(partPath, entry);
    // The part file lies in the target's folder, so the rename stays within one file system and
    // replaces an existing target in one step.
    if (std::rename(partPath.c_str(), targetPath.c_str()) != 0) {
        log(LogLevel::Error, LogTags::IO, "Unable to move \"%1\" to \"%2\": %3", partPath, targetPath, FileSystemHelpers::errorText(errno));
        std::remove(partPath.c_str());
        return false;
    }
    return true;
}

bool ZipExtractor::extractEntryToMemory(const std::string& entryName, std::vector<uint8_t>& bytes)
{
    // The 1 asks for a match with case. False stands for no such entry or one refused by validity
    // or size, while damaged data throws below. A match becomes the archive's current entry.
    if (!m_archive || unzLocateFile(m_archive, entryName.c_str(), 1) != UNZ_OK)
        return false;
    const ZipEntry entry = currentEntry();
    if (!entry.isValid() || !fitsLimit(entry, m_maxEntrySize, kEntryTooLarge))
        return false;
    const size_t originalSize = bytes.size();
    // fitsLimit has passed the declared size, so the reservation is bounded by m_maxEntrySize. The
    // data goes behind whatever the vector already holds.
    bytes.reserve(originalSize + entry.uncompressedSize);
    bool sinkFailed = false;
    const std::string refusal = readCurrentEntry(
        entry,
        [&bytes](const char* data, size_t size) {
            bytes.insert(bytes.end(), data, data + size);
            return true;
        },
        sinkFailed);
    if (!refusal.empty()) {
        // Takes back the part already appended, so the caller's vector holds its former content
        // when the exception arrives.
        bytes.resize(originalSize);
        throw std::runtime_error("Zip entry '" + entry.name + "' cannot be read: " + refusal);
    }
    return true;
}

} // namespace NX3
