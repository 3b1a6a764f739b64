#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <set>
#include <string>
#include <vector>

namespace NX3 {

/// One entry of an archive's listing.
struct ZipEntry {
    /// At most 255 bytes: longer names are cut.
    std::string name;
    uint64_t compressedSize = 0;
    uint64_t uncompressedSize = 0;
    /// Packed DOS date and time, as stored.
    uint64_t dosDate = 0;
    int32_t second = 0;
    int32_t minute = 0;
    int32_t hour = 0;
    int32_t day = 0;
    /// 0 for January.
    int32_t month = 0;
    int32_t year = 0;
    /// As stored: the data's CRC-32, the compression method and the general-purpose flags.
    uint32_t crc = 0;
    int32_t method = 0;
    uint32_t flags = 0;
    /// The stored name was longer than 255 bytes.
    bool nameCut = false;

    bool isValid() const { return !name.empty(); }
};

/// Lists and extracts the entries of a zip archive on disk: stored, deflated
/// and bzip2 entries, with zip64 sizes; no passwords. Unlike the rest of the
/// framework it throws std::runtime_error on archive errors; callers catch
/// std::exception. One extractor is used by one thread at a time.
class ZipExtractor {
public:
    static constexpr uint64_t kDefaultMaxEntrySize = 64ull * 1024 * 1024;
    static constexpr uint64_t kDefaultMaxArchiveSize = 256ull * 1024 * 1024;
    /// Entries past this many are neither listed nor extracted.
    static constexpr size_t kMaxEntries = 65536;

    /// Throws "Error loading zip file!" when the archive cannot be opened. A
    /// valid archive of no entries opens, lists nothing and extracts at once.
    explicit ZipExtractor(const std::string& archivePath);
    ZipExtractor(const ZipExtractor&) = delete;
    ZipExtractor& operator=(const ZipExtractor&) = delete;
    ~ZipExtractor();

    std::vector<ZipEntry> getEntries();

    /// Writes every entry below the destination folder, under its own name or
    /// the name the map gives it, in one walk over the listing. A name that is
    /// absolute or leaves the destination is refused, and so is an entry larger
    /// than the entry limit or than what is left of the archive limit, an
    /// encrypted entry, one of another method, one whose data is damaged or
    /// fails its CRC, and a second entry landing where an earlier one did: each
    /// refusal is one log line naming the entry and why, leaves no file for it,
    /// and the other entries are still written. True only when every entry was.
    bool extractAll(const std::string& destination, const std::map<std::string, std::string>& alternativeNames = {});

    /// Appends the named entry's bytes to bytes; false, with bytes unchanged,
    /// when there is no such entry or it is larger than the memory limit. An
    /// entry that cannot be read throws, with bytes unchanged.
    bool extractEntryToMemory(const std::string& entryName, std::vector<uint8_t>& bytes);

    /// Writes the current entry to the target through a unique temporary file in
    /// the target's folder that replaces the target only once the entry is
    /// complete. An entry larger than the entry limit, or one that cannot be
    /// read, is refused with a log line.
    bool extractEntryToFile(const ZipEntry& entry, const std::string& targetPath);

    /// The largest entry extracted, to memory or to a file.
    void setMaxEntrySize(uint64_t size) { m_maxEntrySize = size; }
    /// The most one extractAll writes in all.
    void setMaxArchiveSize(uint64_t size) { m_maxArchiveSize = size; }

private:
    /// Takes each block of an entry's data; false when it could not keep it.
    using Sink = std::function<bool(const char* data, size_t size)>;

    ZipEntry currentEntry();
    /// The sizes the central header leaves to its zip64 field.
    void readZip64Sizes(ZipEntry& entry);
    /// Opens the current entry for reading; empty when open, else why not.
    std::string openCurrentEntry(const ZipEntry& entry);
    /// The current entry's data into the sink, at most its declared size, its CRC
    /// checked; empty when read whole, else why not (sinkFailed tells the sink refused).
    std::string readCurrentEntry(const ZipEntry& entry, const Sink& sink, bool& sinkFailed);
    /// The current entry of the walk, under the name the map gives it.
    bool extractListed(const ZipEntry& entry, const std::string& destination,
                       const std::map<std::string, std::string>& alternativeNames);
    /// False, logged, when the entry is larger than the limit.
    bool fitsLimit(const ZipEntry& entry, uint64_t limit, const char* message);
    /// extractEntryToFile with the limit, and the message that refuses an entry above it.
    bool extractEntryToFile(const ZipEntry& entry, const std::string& targetPath, uint64_t limit, const char* tooLarge);

    std::string m_archivePath;
    /// Null for a valid archive of no entries, which the library does not open.
    void* m_archive = nullptr;
    /// Of the extractAll under way: the bytes declared so far and the files written.
    uint64_t m_extracted = 0;
    std::set<std::string> m_targets;
    uint64_t m_maxEntrySize = kDefaultMaxEntrySize;
    uint64_t m_maxArchiveSize = kDefaultMaxArchiveSize;
};

} // namespace NX3
