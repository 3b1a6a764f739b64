/*
 * Checks how ZipExtractor lists, extracts and refuses zip entries, against real archives built in
 * a fresh folder for each test. A test writes an archive through the fixture, sometimes alters its
 * bytes, then opens it and compares three things: the return value, the files found below the
 * destination and the recorded log messages. The extractor reads the archive by path, so the bytes
 * must be in place before it is constructed. A refused entry makes extractAll return false while
 * the entries around it are still written, and reading such an entry to memory either throws with
 * the reason or returns false.
 */
#include "nxkit/core/ZipExtractor.h"

#include "RecordingLogObserver.h"
#include "StoreTestFolder.h"
#include "TestZip.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <ctime>
#include <set>
#include <stdexcept>

using NX3::ZipEntry;
using NX3::ZipExtractor;

namespace {

class ZipExtractorTest : public ::testing::Test {
protected:
    // Must stay declared before the archive path: members are initialised in declaration order,
    // and the path is built from this folder.
    std::filesystem::path base = freshTestFolder();
    std::string archive = (base / "a.zip").string();

    // A failed assertion here leaves only this helper, not the test that called it, so the test
    // would run on with whatever archive is there.
    void write(const std::vector<TestZipEntry>& entries) { ASSERT_TRUE(writeTestZip(archive, entries)); }

    // Changes one byte of the archive at the first place that holds the text.
    void damage(const std::string& text, size_t offset, char replacement)
    {
        // The offset counts from the start of the found text and may point past its end, which
        // lets a test reach the bytes that follow a name or a signature. An entry name is found in
        // its local header first, because the central directory comes later in the file.
        std::string bytes = readFileBytes(archive);
        const size_t at = bytes.find(text);
        ASSERT_NE(std::string::npos, at);
        bytes[at + offset] = replacement;
        writeFileBytes(archive, bytes);
    }
};

// Every regular file below the folder, relative to it.
std::set<std::string> filesBelow(const std::filesystem::path& folder)
{
    std::set<std::string> files;
    // The iterator throws when the folder does not exist, so a caller that expects no files must
    // still have the folder. Directories are not collected, which is why tests look for empty
    // folders separately.
    for (const auto& item : std::filesystem::recursive_directory_iterator(folder)) {
        if (item.is_regular_file())
            files.insert(std::filesystem::relative(item.path(), folder).string());
    }
    return files;
}

std::time_t entryTime()
{
    std::tm date {};
    // Years count from 1900 and months from 0, so these fields mean 4 March 2021, 05:06:08. The
    // seconds are even because zip entry times have a resolution of two seconds; an odd value
    // could not come back unchanged.
    date.tm_year = 121;
    date.tm_mon = 2;
    date.tm_mday = 4;
    date.tm_hour = 5;
    date.tm_min = 6;
    date.tm_sec = 8;
    // A negative value lets mktime work out daylight saving itself, so the result is right in the
    // time zone of the machine that runs the test.
    date.tm_isdst = -1;
    return std::mktime(&date);
}

std::vector<std::string> texts(const RecordingLogObserver& log)
{
    // Keeps the order and the number of messages but drops their levels, so comparing the result
    // with a list also proves that nothing else was logged.
    std::vector<std::string> lines;
    for (const auto& line : log.messages)
        lines.push_back(line.message);
    return lines;
}

void putLittleEndian(std::string& out, uint64_t value, int bytes)
{
    // The lowest byte goes first: 0x5264 in two bytes becomes 0x64, 0x52. Higher bytes beyond the
    // asked count are dropped.
    for (int i = 0; i < bytes; ++i)
        out.push_back(static_cast<char>((value >> (8 * i)) & 0xFF));
}

// One stored entry as `zip -fz` writes it: both sizes of the local header and the
// uncompressed size of the central one are kept in their zip64 fields.
std::string zip64Archive(const std::string& name, const std::string& data)
{
    const uint64_t crc = crc32(0L, reinterpret_cast<const Bytef*>(data.data()), static_cast<uInt>(data.size()));
    std::string local = "PK\x03\x04";
    // A 32-bit size of 0xFFFFFFFF tells the reader to take the real one from the zip64 extra
    // field. The 20 near the end is that field's full length: 2 bytes of id, 2 of length and two
    // 8-byte sizes. It must match what is appended after the name.
    for (const auto& [value, bytes] : std::vector<std::pair<uint64_t, int>> {{45, 2}, {0, 2}, {0, 2}, {0, 2}, {0x5264, 2}, {crc, 4},
             {0xFFFFFFFF, 4}, {0xFFFFFFFF, 4}, {name.size(), 2}, {20, 2}})
        putLittleEndian(local, value, bytes);
    local += name;
    // In the local header the uncompressed size comes before the compressed one. The entry is
    // stored, so both are the data's length.
    for (const auto& [value, bytes] : std::vector<std::pair<uint64_t, int>> {{1, 2}, {16, 2}, {data.size(), 8}, {data.size(), 8}})
        putLittleEndian(local, value, bytes);
    local += data;
    std::string central = "PK\x01\x02";
    // Only the uncompressed size is marked as moved here, so the extra field holds that one alone
    // and is 2 + 2 + 8 = 12 bytes long. A reader must take just the sizes that are marked, in
    // order. The last zero is the offset of the local header, which opens the archive.
    for (const auto& [value, bytes] : std::vector<std::pair<uint64_t, int>> {{45, 2}, {45, 2}, {0, 2}, {0, 2}, {0, 2}, {0x5264, 2},
             {crc, 4}, {data.size(), 4}, {0xFFFFFFFF, 4}, {name.size(), 2}, {12, 2}, {0, 2}, {0, 2}, {0, 2}, {0, 4}, {0, 4}})
        putLittleEndian(central, value, bytes);
    central += name;
    for (const auto& [value, bytes] : std::vector<std::pair<uint64_t, int>> {{1, 2}, {8, 2}, {data.size(), 8}})
        putLittleEndian(central, value, bytes);
    std::string end = "PK\x05\x06";
    // The central directory starts right behind the local part, so the local part's length is its
    // offset. For "wide.txt" with 24 bytes of data that is 30 + 8 + 20 + 24 = 82.
    for (const auto& [value, bytes] : std::vector<std::pair<uint64_t, int>> {{0, 2}, {0, 2}, {1, 2}, {1, 2}, {central.size(), 4},
             {local.size(), 4}, {0, 2}})
        putLittleEndian(end, value, bytes);
    return local + central + end;
}

// Runs the call and gives the text of what it threw. The fallback text matches no expected
// message, so a call that wrongly succeeds fails the comparison and shows why.
std::string message(const std::function<void()>& call)
{
    try {
        call();
    } catch (const std::exception& error) {
        return error.what();
    }
    return "(nothing thrown)";
}

} // namespace

TEST_F(ZipExtractorTest, ListsEntriesWithSizesAndDates)
{
    write({{"a/b/c.txt", "hello hello hello hello", true}, {"d.txt", "data", false}});
    ZipExtractor zip(archive);
    const std::vector<ZipEntry> entries = zip.getEntries();
    ASSERT_EQ(2u, entries.size());
    EXPECT_EQ("a/b/c.txt", entries[0].name);
    EXPECT_EQ(23u, entries[0].uncompressedSize);
    // The repeated word makes the deflated form shorter than its 23 bytes; the stored entry below
    // keeps its size of 4.
    EXPECT_LT(entries[0].compressedSize, 23u);
    EXPECT_EQ("d.txt", entries[1].name);
    EXPECT_EQ(4u, entries[1].compressedSize);
    EXPECT_NE(0u, entries[1].dosDate);
    EXPECT_EQ(8, entries[1].second);
    EXPECT_EQ(6, entries[1].minute);
    EXPECT_EQ(5, entries[1].hour);
    EXPECT_EQ(4, entries[1].day);
    // The month counts from 0, so March is 2, while the year is the full number.
    EXPECT_EQ(2, entries[1].month);
    EXPECT_EQ(2021, entries[1].year);
}

TEST_F(ZipExtractorTest, ExtractAllWritesFoldersAndFilesWithTheEntryDates)
{
    write({{"a/b/c.txt", "deflated text", true}, {"d.txt", "stored", false}, {"empty/", "", false}});
    ZipExtractor zip(archive);
    const auto out = base / "out";
    EXPECT_TRUE(zip.extractAll(out.string()));
    EXPECT_EQ((std::set<std::string> {"a/b/c.txt", "d.txt"}), filesBelow(out));
    EXPECT_EQ("deflated text", readFileBytes(out / "a/b/c.txt"));
    EXPECT_EQ("stored", readFileBytes(out / "d.txt"));
    // The entry name ends in a slash and holds no data, so it must become a folder; the file
    // listing above cannot show it.
    EXPECT_TRUE(std::filesystem::is_directory(out / "empty"));
    struct stat status;
    ASSERT_EQ(0, stat((out / "d.txt").c_str(), &status));
    EXPECT_EQ(entryTime(), status.st_mtime);
}

// A destination written loosely is tidied before its folders are made: only the folders the files land in exist.
TEST_F(ZipExtractorTest, ALooseDestinationMakesOnlyTheFoldersItNames)
{
    write({{"a/b.txt", "text", true}, {"empty/", "", false}});
    ZipExtractor zip(archive);
    // Folds to out/deep/d: the dot and the double slash vanish, and "stray" is cancelled by the
    // ".." after it. Creating the path piece by piece as written would leave a stray folder
    // behind.
    EXPECT_TRUE(zip.extractAll((base / "out/./deep//stray/../d").string()));
    EXPECT_EQ((std::set<std::string> {"a/b.txt"}), filesBelow(base / "out/deep/d"));
    EXPECT_TRUE(std::filesystem::is_directory(base / "out/deep/d/empty"));
    EXPECT_FALSE(std::filesystem::exists(base / "out/deep/stray")) << "no folder for a name the path leaves again";
}

TEST_F(ZipExtractorTest, AlternativeNamesRenameEntries)
{
    write({{"d.txt", "renamed", true}, {"keep.txt", "kept", true}});
    ZipExtractor zip(archive);
    const auto out = base / "out";
    // The key is the name in the archive and the value the path below the destination, whose
    // folder is made as needed. An entry without a key keeps its own name.
    EXPECT_TRUE(zip.extractAll(out.string(), {{"d.txt", "sub/e.bin"}}));
    EXPECT_EQ((std::set<std::string> {"sub/e.bin", "keep.txt"}), filesBelow(out));
    EXPECT_EQ("renamed", readFileBytes(out / "sub/e.bin"));
}

TEST_F(ZipExtractorTest, HostileNamesNeverLeaveTheDestination)
{
    struct HostileCase {
        const char* name;
        std::string entryName;
        std::string alternative; // empty: the entry's own name is used
        const char* landsAs;     // null: refused
    };
    // Lies inside the folder that is searched after each case, so a file written to this absolute
    // path would show up in the listing.
    const std::string absolute = (base / "case/abs.txt").string();
    const HostileCase cases[] = {
        {"parent", "../x.txt", "", nullptr},
        {"two parents", "../../x.txt", "", nullptr},
        {"absolute", absolute, "", nullptr},
        {"climbs after a folder", "a/../../x.txt", "", nullptr},
        {"dot then parent", "./../x.txt", "", nullptr},
        {"double slash then parents", "a//../../x.txt", "", nullptr},
        {"deep climb", "a/b/../../../x.txt", "", nullptr},
        {"only dots", "..", "", nullptr},
        {"the destination itself", ".", "", nullptr},
        {"alternative parent", "ok.txt", "../x.txt", nullptr},
        {"alternative absolute", "ok.txt", absolute, nullptr},
        {"alternative climb", "ok.txt", "a/../../x.txt", nullptr},
        {"folded inside", "a/./b/../c.txt", "", "a/c.txt"},
        {"leading dot", "./d.txt", "", "d.txt"},
        {"alternative with double slash", "ok.txt", "sub//e.txt", "sub/e.txt"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const auto root = base / "case";
        std::filesystem::remove_all(root);
        // Two levels below the searched root, so that an escape is seen: "../x.txt" would land in
        // case/deep and "../../x.txt" in case itself. The archive lies outside the root and is not
        // touched when the root is emptied.
        const auto out = root / "deep/out";
        // The good entry must arrive in every case, which shows that a refusal concerns one entry
        // and not the whole archive.
        write({{"good.txt", "good", true}, {c.entryName, "payload", true}});
        std::map<std::string, std::string> alternatives;
        if (!c.alternative.empty())
            alternatives[c.entryName] = c.alternative;
        RecordingLogObserver log;
        ZipExtractor zip(archive);
        EXPECT_EQ(c.landsAs != nullptr, zip.extractAll(out.string(), alternatives));
        // Comparing the full set catches both a missing file and one that landed anywhere else
        // below the root. A refused name must also give exactly one message of level Error.
        std::set<std::string> expected = {"deep/out/good.txt"};
        if (c.landsAs)
            expected.insert(std::string("deep/out/") + c.landsAs);
        else
            EXPECT_EQ(1, std::count_if(log.messages.begin(), log.messages.end(), [](const auto& m) { return m.level == NX3::LogLevel::Error; }));
        EXPECT_EQ(expected, filesBelow(root));
    }
}

TEST_F(ZipExtractorTest, EntriesThatCannotBeWrittenFailTheExtraction)
{
    write({{"blocked/b.txt", "b", true}, {"c.txt", "c", true}});
    const auto out = base / "out";
    std::filesystem::create_directories(out);
    // A plain file holds the name that "blocked/b.txt" needs for its folder. That entry must fail
    // without replacing the file, and "c.txt" must still be written.
    writeFileBytes(out / "blocked", "a file where a folder should be");
    ZipExtractor zip(archive);
    EXPECT_FALSE(zip.extractAll(out.string()));
    EXPECT_EQ((std::set<std::string> {"blocked", "c.txt"}), filesBelow(out));
}

TEST_F(ZipExtractorTest, ChecksumFailureRefusesTheEntryAndLeavesNoFile)
{
    write({{"c.txt", "0123456789ABCDEF", false}, {"d.txt", "after", true}});
    // The entry is stored, so its text stands in the archive as it is. Turning the 3 into an x
    // keeps the length, and only the checksum can tell.
    damage("0123456789ABCDEF", 3, 'x');
    const auto out = base / "out";
    {
        ZipExtractor zip(archive);
        RecordingLogObserver log;
        EXPECT_FALSE(zip.extractAll(out.string()));
        EXPECT_EQ((std::vector<std::string> {"Zip entry \"c.txt\" of \"" + archive + "\" is refused: bad CRC"}), texts(log));
    }
    EXPECT_EQ((std::set<std::string> {"d.txt"}), filesBelow(out)) << "the entry after it is still written";

    ZipExtractor zip(archive);
    // Bytes already in the buffer show that a failed read takes back what it appended: the buffer
    // must end up as it was, neither emptied nor longer.
    std::vector<uint8_t> bytes = {1, 2};
    EXPECT_EQ("Zip entry 'c.txt' cannot be read: bad CRC", message([&] { zip.extractEntryToMemory("c.txt", bytes); }));
    EXPECT_EQ((std::vector<uint8_t> {1, 2}), bytes);
}

TEST_F(ZipExtractorTest, DamagedDeflateStreamFailsWithoutAFile)
{
    const std::string text(4000, 'z');
    write({{"z.txt", text + "tail", true}});
    // the deflated bytes follow the local header's name
    damage("z.txt", 5, '\xFF');
    // The name has five characters, so offsets 5 and 6 are the first two bytes of the stream. A
    // first byte of 0xFF sets the block type bits to 11, which deflate reserves, and zlib reports
    // its data error, the -3 expected below.
    damage("z.txt", 6, '\xFF');
    const auto out = base / "out";
    ZipExtractor zip(archive);
    RecordingLogObserver log;
    EXPECT_FALSE(zip.extractAll(out.string()));
    EXPECT_TRUE(filesBelow(out).empty());
    std::vector<uint8_t> bytes = {7};
    EXPECT_EQ("Zip entry 'z.txt' cannot be read: damaged data (error -3)", message([&] { zip.extractEntryToMemory("z.txt", bytes); }));
    EXPECT_EQ(std::vector<uint8_t> {7}, bytes);
}

TEST_F(ZipExtractorTest, TruncatedOrMissingArchiveCannotBeOpened)
{
    write({{"a.txt", std::string(1000, 'a'), false}, {"b.txt", "b", true}});
    const std::string bytes = readFileBytes(archive);
    // The first entry stores 1000 bytes, so the cut falls within its data and the central
    // directory at the end is lost.
    writeFileBytes(archive, bytes.substr(0, bytes.size() / 2));
    EXPECT_EQ("Error loading zip file!", message([&] { ZipExtractor zip(archive); }));
    EXPECT_EQ("Error loading zip file!", message([&] { ZipExtractor zip((base / "missing.zip").string()); }));
    // A file of no bytes has no end record and is not an empty archive; a later test covers an
    // archive that is empty but valid.
    writeFileBytes(archive, "");
    EXPECT_EQ("Error loading zip file!", message([&] { ZipExtractor zip(archive); }));
}

TEST_F(ZipExtractorTest, ExtractionToMemoryAppendsUpToTheLimit)
{
    write({{"d.txt", "data", true}});
    ZipExtractor zip(archive);
    std::vector<uint8_t> bytes = {1, 2};
    EXPECT_TRUE(zip.extractEntryToMemory("d.txt", bytes));
    EXPECT_EQ((std::vector<uint8_t> {1, 2, 'd', 'a', 't', 'a'}), bytes);
    // Names are matched by exact case. An unknown name gives false without an exception and leaves
    // the buffer alone.
    EXPECT_FALSE(zip.extractEntryToMemory("D.TXT", bytes));
    EXPECT_FALSE(zip.extractEntryToMemory("missing", bytes));
    EXPECT_EQ(6u, bytes.size());

    // The limit is inclusive: the 4-byte entry is refused at 3 and read at 4. The refusal is
    // logged and returns false, unlike damaged data, which throws.
    zip.setMaxEntrySize(3);
    RecordingLogObserver log;
    EXPECT_FALSE(zip.extractEntryToMemory("d.txt", bytes));
    EXPECT_EQ(6u, bytes.size());
    ASSERT_EQ(1u, log.messages.size());
    EXPECT_EQ("Zip entry \"d.txt\" of \"" + archive + "\" is 4 bytes, more than the limit of 3; refused.", log.messages[0].message);
    zip.setMaxEntrySize(4);
    EXPECT_TRUE(zip.extractEntryToMemory("d.txt", bytes));
}

TEST_F(ZipExtractorTest, EntryDeclaringMoreThanSixtyFourMebibytesIsRefusedByDefault)
{
    write({{"bomb", "x", false}});
    // the central header declares 64 MiB + 1 uncompressed bytes
    damage("PK\x01\x02", 24, 1);
    // Offsets 24 to 27 of the central header hold the uncompressed size, lowest byte first. The
    // one-byte entry has 01 00 00 00 there, and a 4 in the last byte makes it 0x04000001, which is
    // 67108865.
    damage("PK\x01\x02", 27, 4);
    ZipExtractor zip(archive);
    ASSERT_EQ(ZipExtractor::kDefaultMaxEntrySize + 1, zip.getEntries().at(0).uncompressedSize);
    RecordingLogObserver log;
    std::vector<uint8_t> bytes;
    EXPECT_FALSE(zip.extractEntryToMemory("bomb", bytes));
    // A capacity of zero proves that the size is checked before memory is set aside, so a false
    // header cannot cause a large allocation.
    EXPECT_EQ(0u, bytes.capacity()) << "nothing reserved for the declared size";
    EXPECT_EQ(1u, log.messages.size());
}

TEST_F(ZipExtractorTest, EachUnreadableEntryIsNamedWithItsReasonAndTheOthersAreWritten)
{
    struct Case {
        const char* name;
        int method;
        int flags;
        // The raw bytes placed in the archive, while the common text supplies the declared size of
        // 23 and the checksum. Each case makes the two disagree or claims a method or flag that
        // cannot be read.
        std::string stored;
        const char* reason;
    };
    const std::string text = "the middle entry's text";
    const Case cases[] = {
        {"bzip2 claimed for plain bytes", 12, 0, text, "damaged bzip2 data (error -5)"},
        {"bzip2 cut short", 12, 0, bzip2Compressed(text).substr(0, 20), "damaged bzip2 data (it ends early)"},
        {"bzip2 of more than declared", 12, 0, bzip2Compressed(text + text), "more data than its declared 23 bytes"},
        {"LZMA", 14, 0, text, "compression method 14 is not supported"},
        {"encrypted", 0, 1, text, "encrypted"},
        {"stored bytes that fail the CRC", 0, 0, text.substr(1) + "!", "bad CRC"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // the refused entry sits between two good ones
        write({{"first.txt", "first", true}, {"middle.txt", c.stored, false, c.method, text, c.flags}, {"last.txt", "last", false}});
        // A folder for each case, so that files of an earlier case cannot satisfy the listing.
        const auto out = base / c.name;
        ZipExtractor zip(archive);
        RecordingLogObserver log;
        EXPECT_FALSE(zip.extractAll(out.string()));
        EXPECT_EQ((std::set<std::string> {"first.txt", "last.txt"}), filesBelow(out));
        EXPECT_EQ((std::vector<std::string> {"Zip entry \"middle.txt\" of \"" + archive + "\" is refused: " + c.reason}), texts(log));
        std::vector<uint8_t> read;
        EXPECT_EQ(std::string("Zip entry 'middle.txt' cannot be read: ") + c.reason,
                  message([&] { zip.extractEntryToMemory("middle.txt", read); }));
        EXPECT_TRUE(read.empty());
    }
}

TEST_F(ZipExtractorTest, OverlongNamesAreCutAndNotExtracted)
{
    const std::string longName(300, 'n');
    write({{longName, "long", true}, {"short.txt", "short", true}});
    ZipExtractor zip(archive);
    const auto entries = zip.getEntries();
    ASSERT_EQ(2u, entries.size());
    // The listing cuts the 300 characters to 255. A file could be created under the cut name, but
    // it would not be the entry's name, so extraction must refuse it.
    EXPECT_EQ(std::string(255, 'n'), entries[0].name);
    RecordingLogObserver log;
    const auto out = base / "out";
    EXPECT_FALSE(zip.extractAll(out.string()));
    EXPECT_EQ((std::set<std::string> {"short.txt"}), filesBelow(out));
}

TEST_F(ZipExtractorTest, TemporaryFilesNeverMeetTheEntries)
{
    // an entry named like the old fixed temporary name of a later entry, and a
    // name that leaves no room for a suffix within the 255-byte limit
    const std::string longest(252, 'n');
    // With ".part" added the longest name would have 252 + 5 = 257 characters, too many for one
    // file name. "x.part" comes before "x", so a temporary file of that name would overwrite an
    // entry already written.
    write({{"x.part", "kept", true}, {"x", "data", true}, {longest, "long", false}});
    ZipExtractor zip(archive);
    const auto out = base / "out";
    EXPECT_TRUE(zip.extractAll(out.string()));
    EXPECT_EQ((std::set<std::string> {"x.part", "x", longest}), filesBelow(out));
    EXPECT_EQ("kept", readFileBytes(out / "x.part"));
    EXPECT_EQ("data", readFileBytes(out / "x"));
    EXPECT_EQ("long", readFileBytes(out / longest));
}

// Sets the uncompressed size every local and central header of the archive
// declares; stored entries then still read (fewer bytes than declared).
void declareUncompressedSize(const std::string& archive, uint32_t size)
{
    std::string bytes = readFileBytes(archive);
    // The size field starts 22 bytes into a local header and 24 bytes into a central one. The
    // search covers the whole file, so the entries' data must not contain either signature.
    const std::pair<const char*, size_t> fields[] = {{"PK\x03\x04", 22}, {"PK\x01\x02", 24}};
    for (const auto& [signature, offset] : fields) {
        for (size_t at = bytes.find(signature); at != std::string::npos; at = bytes.find(signature, at + 4)) {
            for (size_t i = 0; i < 4; ++i)
                bytes[at + offset + i] = static_cast<char>((size >> (8 * i)) & 0xFF);
        }
    }
    writeFileBytes(archive, bytes);
}

TEST_F(ZipExtractorTest, ExtractAllRefusesEntriesPastTheEntryAndArchiveLimits)
{
    struct LimitCase {
        const char* name;
        uint64_t maxEntry;
        uint64_t maxArchive;
        std::set<std::string> written;
        std::string refusal; // empty: everything is written
    };
    // The three entries hold 4 bytes each, 12 in all, so limits of 4 and 12 just admit them. With
    // an archive limit of 10, "a" and "b" use 8 and leave 2, too few for "c".
    const LimitCase cases[] = {
        {"within both", 4, 12, {"a", "b", "c"}, ""},
        {"entry limit", 3, 12, {}, "\"a\" of \"" + archive + "\" is 4 bytes, more than the limit of 3; refused."},
        {"archive limit", 4, 10, {"a", "b"}, "\"c\" of \"" + archive + "\" is 4 bytes, more than the 2 bytes left of the archive's limit; refused."},
    };
    write({{"a", "aaaa", true}, {"b", "bbbb", false}, {"c", "cccc", true}});
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const auto out = base / c.name;
        ZipExtractor zip(archive);
        zip.setMaxEntrySize(c.maxEntry);
        zip.setMaxArchiveSize(c.maxArchive);
        RecordingLogObserver log;
        EXPECT_EQ(c.refusal.empty(), zip.extractAll(out.string()));
        // When every entry is refused the extractor may not have made the destination, and listing
        // a missing folder would throw.
        std::filesystem::create_directories(out);
        EXPECT_EQ(c.written, filesBelow(out));
        // With no refusal expected, the search is for the word "refused", which must then be
        // absent.
        EXPECT_EQ(!c.refusal.empty(), log.contains(c.refusal.empty() ? "refused" : c.refusal));
    }
}

TEST_F(ZipExtractorTest, ByDefaultOneEntryWritesAtMostSixtyFourAndAnArchiveTwoHundredFiftySixMebibytes)
{
    const uint32_t mebibyte = 1024 * 1024;
    {
        write({{"big", "x", false}});
        declareUncompressedSize(archive, 64 * mebibyte + 1);
        ZipExtractor zip(archive);
        RecordingLogObserver log;
        EXPECT_FALSE(zip.extractAll((base / "one").string()));
        EXPECT_TRUE(log.contains("is 67108865 bytes, more than the limit of 67108864; refused."));
        // The only entry is refused on its declared size, so not even the destination folder is
        // made.
        EXPECT_FALSE(std::filesystem::exists(base / "one"));
    }
    // five entries declaring 60 MiB each: the fifth passes the archive's limit
    write({{"1", "1", false}, {"2", "2", false}, {"3", "3", false}, {"4", "4", false}, {"5", "5", false}});
    // The limit counts declared sizes, not the single byte each entry holds: four times 60 MiB is
    // 240 of 256 MiB, which leaves 16 MiB, or 16777216 bytes, for the fifth.
    declareUncompressedSize(archive, 60 * mebibyte);
    ZipExtractor zip(archive);
    RecordingLogObserver log;
    const auto out = base / "five";
    EXPECT_FALSE(zip.extractAll(out.string()));
    EXPECT_EQ((std::set<std::string> {"1", "2", "3", "4"}), filesBelow(out));
    EXPECT_TRUE(log.contains("\"5\" of \"" + archive + "\" is 62914560 bytes, more than the 16777216 bytes left of the archive's limit; refused."));
}

TEST_F(ZipExtractorTest, Bzip2EntriesAreInflatedToFilesAndMemory)
{
    std::string text;
    for (int i = 0; i < 5000; ++i)
        text += "line " + std::to_string(i) + " of the level pack\n";
    // The second entry has a bzip2 stream that unpacks to nothing: its compressed size is not
    // zero, yet the result must be an empty file and no error.
    write({{"pack/levels.txt", bzip2Compressed(text), false, 12, text}, {"empty.txt", bzip2Compressed(""), false, 12, ""}});
    ZipExtractor zip(archive);
    const auto out = base / "out";
    RecordingLogObserver log;
    EXPECT_TRUE(zip.extractAll(out.string()));
    EXPECT_TRUE(log.messages.empty());
    EXPECT_EQ(text, readFileBytes(out / "pack/levels.txt"));
    EXPECT_EQ("", readFileBytes(out / "empty.txt"));
    std::vector<uint8_t> bytes;
    EXPECT_TRUE(zip.extractEntryToMemory("pack/levels.txt", bytes));
    EXPECT_EQ(text, std::string(bytes.begin(), bytes.end()));
}

TEST_F(ZipExtractorTest, Zip64SizesAreReadAndBoundTheData)
{
    writeFileBytes(archive, zip64Archive("wide.txt", "sizes in the zip64 field"));
    {
        ZipExtractor zip(archive);
        const auto entries = zip.getEntries();
        ASSERT_EQ(1u, entries.size());
        EXPECT_EQ(24u, entries[0].uncompressedSize);
        EXPECT_EQ(24u, entries[0].compressedSize);
        EXPECT_TRUE(zip.extractAll((base / "out").string()));
        EXPECT_EQ("sizes in the zip64 field", readFileBytes(base / "out/wide.txt"));
    }
    // the zip64 field declares fewer bytes than the entry holds: the read stops there
    std::string shorter = zip64Archive("wide.txt", "sizes in the zip64 field");
    // The last occurrence of the name is in the central header. Skipping its 8 characters and the
    // extra field's 4 bytes of id and length reaches the lowest byte of the 64-bit size. Changing
    // that byte turns 24 into 10, while the local header still says 24, so the central size is
    // what bounds the read.
    const size_t field = shorter.rfind("wide.txt") + 8 + 4;
    shorter[field] = 10;
    writeFileBytes(archive, shorter);
    ZipExtractor zip(archive);
    RecordingLogObserver log;
    EXPECT_FALSE(zip.extractAll((base / "short").string()));
    EXPECT_TRUE(filesBelow(base / "short").empty());
    EXPECT_EQ((std::vector<std::string> {"Zip entry \"wide.txt\" of \"" + archive + "\" is refused: more data than its declared 10 bytes"}),
              texts(log));
}

TEST_F(ZipExtractorTest, ASecondEntryOfOneNameIsReportedAndTheFirstKept)
{
    // Names are compared as the paths they lead to: "./sub//e.txt" folds to "sub/e.txt" and
    // collides with it. The message still quotes the name as the archive spells it.
    write({{"d.txt", "first", true}, {"sub/e.txt", "e", true}, {"d.txt", "second", false}, {"./sub//e.txt", "again", true}});
    ZipExtractor zip(archive);
    const auto out = base / "out";
    RecordingLogObserver log;
    EXPECT_FALSE(zip.extractAll(out.string()));
    EXPECT_EQ((std::set<std::string> {"d.txt", "sub/e.txt"}), filesBelow(out));
    EXPECT_EQ("first", readFileBytes(out / "d.txt"));
    EXPECT_EQ("e", readFileBytes(out / "sub/e.txt"));
    const std::string kept = "\" of \"" + archive + "\" is refused: an earlier entry has its name; the earlier one is kept";
    EXPECT_EQ((std::vector<std::string> {"Zip entry \"d.txt" + kept, "Zip entry \"./sub//e.txt" + kept}), texts(log));
}

TEST_F(ZipExtractorTest, AValidEmptyArchiveOpensAndExtractsNothing)
{
    // An end record alone, 4 + 18 = 22 bytes with all counts zero, is a complete archive.
    // Extracting it succeeds because there is nothing that could fail.
    writeFileBytes(archive, std::string("PK\x05\x06", 4) + std::string(18, '\0'));
    ZipExtractor zip(archive);
    EXPECT_TRUE(zip.getEntries().empty());
    RecordingLogObserver log;
    EXPECT_TRUE(zip.extractAll((base / "out").string()));
    EXPECT_TRUE(log.messages.empty());
    std::vector<uint8_t> bytes;
    EXPECT_FALSE(zip.extractEntryToMemory("any", bytes));
    // an end record that declares entries it does not hold is no empty archive
    writeFileBytes(archive, std::string("PK\x05\x06\0\0\0\0\x01\0\x01\0", 12) + std::string(10, '\0'));
    // The explicit length of 12 keeps the zero bytes of the literal, which would otherwise end the
    // string early. The record again has 22 bytes but counts one entry, with no central directory
    // to hold it.
    EXPECT_EQ("Error loading zip file!", message([&] { ZipExtractor damaged(archive); }));
}

TEST_F(ZipExtractorTest, ManyEntriesAreEachWrittenOnce)
{
    std::vector<TestZipEntry> entries;
    std::set<std::string> names;
    for (int i = 0; i < 3000; ++i) {
        // Even numbers are deflated and odd ones stored, so both ways alternate through the
        // archive. The content differs for each entry, so a mix-up shows: "f/2999" must hold
        // 20993.
        entries.push_back({"f/" + std::to_string(i), std::to_string(i * 7), i % 2 == 0});
        names.insert(entries.back().name);
    }
    write(entries);
    ZipExtractor zip(archive);
    const auto out = base / "out";
    EXPECT_TRUE(zip.extractAll(out.string()));
    EXPECT_EQ(names, filesBelow(out));
    EXPECT_EQ(std::to_string(2999 * 7), readFileBytes(out / "f/2999"));
}

