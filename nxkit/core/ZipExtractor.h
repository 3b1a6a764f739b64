#pragma once

#include <cstdint>
#include <map>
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

    bool isValid() const { return !name.empty(); }
};

/// Lists and extracts the entries of a zip archive on disk (stored and
/// deflated entries; no passwords). Unlike the rest of the framework it
/// throws std::runtime_error on archive errors; callers catch std::exception.
/// One extractor is used by one thread at a time.
class ZipExtractor {
public:
    static constexpr uint64_t kDefaultMaxEntrySize = 64ull * 1024 * 1024;
    static constexpr uint64_t kDefaultMaxArchiveSize = 256ull * 1024 * 1024;

    /// Throws "Error loading zip file!" when the archive cannot be opened.
    explicit ZipExtractor(const std::string& archivePath);
    ZipExtractor(const ZipExtractor&) = delete;
    ZipExtractor& operator=(const ZipExtractor&) = delete;
    ~ZipExtractor();

    std::vector<ZipEntry> getEntries();

    /// Writes every entry below the destination folder, under its own name or
    /// the name the map gives it. A name that is absolute or leaves the
    /// destination is refused, and so is an entry larger than the entry limit or
    /// than what is left of the archive limit (logged; no file is left for it).
    /// True only when every entry was written.
    bool extractAll(const std::string& destination, const std::map<std::string, std::string>& alternativeNames = {});

    /// Appends the named entry's bytes to bytes; false, with bytes unchanged,
    /// when there is no such entry or it is larger than the memory limit.
    bool extractEntryToMemory(const std::string& entryName, std::vector<uint8_t>& bytes);

    /// Writes the current entry to the target through a unique temporary file in
    /// the target's folder that replaces the target only once the entry is
    /// complete. An entry larger than the entry limit is refused.
    bool extractEntryToFile(const ZipEntry& entry, const std::string& targetPath);

    /// The largest entry extracted, to memory or to a file.
    void setMaxEntrySize(uint64_t size) { m_maxEntrySize = size; }
    /// The most one extractAll writes in all.
    void setMaxArchiveSize(uint64_t size) { m_maxArchiveSize = size; }

private:
    ZipEntry currentEntry();
    /// Opens the current entry for reading; only stored and deflated entries.
    int openCurrentEntry();
    [[noreturn]] void fail(int code, const char* what, const std::string& name);
    /// False, logged, when the entry is larger than the limit.
    bool fitsLimit(const ZipEntry& entry, uint64_t limit, const char* message);
    /// extractEntryToFile with the limit, and the message that refuses an entry above it.
    bool extractEntryToFile(const ZipEntry& entry, const std::string& targetPath, uint64_t limit, const char* tooLarge);

    std::string m_archivePath;
    void* m_archive = nullptr;
    uint64_t m_maxEntrySize = kDefaultMaxEntrySize;
    uint64_t m_maxArchiveSize = kDefaultMaxArchiveSize;
};

} // namespace NX3
