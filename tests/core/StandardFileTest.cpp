/*
 * Runs StandardFile against real files in a fresh folder for each test, covering access modes,
 * position and size, writing, use after close and a failed open. The two failure tests set up a
 * RecordingLogObserver just before the calls they examine, then compare the gathered messages with
 * the exact text expected.
 */
#include "nxkit/core/StandardFile.h"

#include "RecordingLogObserver.h"
#include "StoreTestFolder.h"

#include <gtest/gtest.h>

using NX3::FileSystemLocation;
using NX3::StandardFile;

namespace {

struct ModeCase {
    const char* mode;
    bool readable;
    bool writable;
};

// Reading and writing are judged separately: "ab" may write but not read, and a plus sign gives
// both, with or without the b.
const ModeCase kModeCases[] = {
    {"rb", true, false},
    {"wb", false, true},
    {"ab", false, true},
    {"r+b", true, true},
    {"w+", true, true},
};

} // namespace

TEST(StandardFile, AccessFollowsTheMode)
{
    const auto folder = freshTestFolder();
    const std::string path = (folder / "f.bin").string();
    // The file has to exist before the loop, because "rb" and "r+b" do not create one.
    writeFileBytes(path, "abc");
    for (const auto& c : kModeCases) {
        SCOPED_TRACE(c.mode);
        auto file = StandardFile::open(path, c.mode, FileSystemLocation::Caches);
        ASSERT_NE(nullptr, file);
        EXPECT_EQ(c.readable, file->isReadable());
        EXPECT_EQ(c.writable, file->isWritable());
        EXPECT_EQ(FileSystemLocation::Caches, file->getLocation());
        EXPECT_EQ(path, file->getName());
    }
}

TEST(StandardFile, SizeKeepsThePositionAndEndIsSeenBeforeReadingPastIt)
{
    const auto folder = freshTestFolder();
    writeFileBytes(folder / "f.bin", "0123456789");
    auto file = StandardFile::open((folder / "f.bin").string(), "rb", FileSystemLocation::Assets);
    ASSERT_NE(nullptr, file);
    char out[16];
    EXPECT_EQ(4u, file->read(out, 4));
    // Asking for the size must leave the position at 4, so that 10 - 4 = 6 bytes are still
    // available.
    EXPECT_EQ(10u, file->getSize());
    EXPECT_EQ(4u, file->getPosition());
    EXPECT_EQ(6u, file->getAvailableBytes());
    EXPECT_FALSE(file->isEndOfStream());
    EXPECT_EQ(6u, file->read(out, 6));
    EXPECT_EQ("456789", std::string(out, 6));
    EXPECT_EQ(0u, file->getAvailableBytes());
    // No read has come up short yet: 4 + 6 bytes were asked for and delivered. The end must show
    // from the position alone, without a failed read first.
    EXPECT_TRUE(file->isEndOfStream());
    EXPECT_TRUE(file->seek(2));
    EXPECT_EQ(2u, file->read(out, 2));
    EXPECT_EQ("23", std::string(out, 2));
}

TEST(StandardFile, WritesReachTheDisk)
{
    const auto folder = freshTestFolder();
    const std::string path = (folder / "w.bin").string();
    auto file = StandardFile::open(path, "wb", FileSystemLocation::Caches);
    ASSERT_NE(nullptr, file);
    EXPECT_TRUE(file->write("hello", 5));
    EXPECT_EQ(5u, file->getSize());
    // Closing comes before the read-back through a separate stream, since buffered bytes may not
    // have reached the disk until then.
    file->close();
    EXPECT_EQ("hello", readFileBytes(path));
}

TEST(StandardFile, ClosedFileRefusesWithItsMessages)
{
    const auto folder = freshTestFolder();
    const std::string path = (folder / "f.bin").string();
    writeFileBytes(path, "abc");
    auto file = StandardFile::open(path, "r+b", FileSystemLocation::Caches);
    ASSERT_NE(nullptr, file);
    file->close();
    // Created after the first close, so it gathers only what the calls on the closed file report.
    RecordingLogObserver log;
    char out[4];
    EXPECT_EQ(0u, file->read(out, 4));
    EXPECT_FALSE(file->write("x", 1));
    EXPECT_FALSE(file->seek(1));
    EXPECT_EQ(0u, file->getSize());
    EXPECT_EQ(0u, file->getPosition());
    EXPECT_TRUE(file->isEndOfStream());
    EXPECT_FALSE(file->isReadable());
    EXPECT_FALSE(file->isWritable());
    file->close();
    EXPECT_EQ(path, file->getName());
    EXPECT_EQ(file.get(), file->getSharedInputStream().get());
    // One message each for read, write, seek, getSize and getPosition, in call order. The other
    // queries and the second close must log nothing, or the count would differ.
    const std::vector<std::string> expected = {
        "Error reading file \"" + path + "\": file is not open.",
        "Error writing file \"" + path + "\": file is not open.",
        "Seek to offset 1 failed in file \"" + path + "\": file is not open.",
        "Unable to determine size of file \"" + path + "\": file is not open.",
        "Unable to determine current position in file \"" + path + "\": file is not open.",
    };
    ASSERT_EQ(expected.size(), log.messages.size());
    for (size_t i = 0; i < expected.size(); ++i)
        EXPECT_EQ(expected[i], log.messages[i].message);
}

TEST(StandardFile, OpeningAMissingFileLogsTheReason)
{
    const auto folder = freshTestFolder();
    // The folder is created but nothing is written at this path, so opening for reading has to
    // fail.
    const std::string path = (folder / "missing").string();
    RecordingLogObserver log;
    EXPECT_EQ(nullptr, StandardFile::open(path, "rb", FileSystemLocation::Assets));
    ASSERT_EQ(1u, log.messages.size());
    EXPECT_EQ("Unable to open file \"" + path + "\": No such file or directory", log.messages[0].message);
    EXPECT_EQ("I/O", log.messages[0].tag);
}
