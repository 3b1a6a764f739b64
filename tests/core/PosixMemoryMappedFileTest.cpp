#include "nxkit/core/PosixMemoryMappedFile.h"

#include "RecordingLogObserver.h"
#include "StoreTestFolder.h"

#include <gtest/gtest.h>

#include <cstring>

using NX3::FileSystemLocation;
using NX3::PosixMemoryMappedFile;

TEST(PosixMemoryMappedFile, MapsTheWholeFileForReading)
{
    const auto folder = freshTestFolder();
    const std::string path = (folder / "f.bin").string();
    writeFileBytes(path, "mapped bytes");
    PosixMemoryMappedFile file;
    ASSERT_TRUE(file.open(path, FileSystemLocation::Caches, PosixMemoryMappedFile::kRead));
    EXPECT_TRUE(file.isReadable());
    EXPECT_FALSE(file.isWritable());
    EXPECT_EQ(12u, file.getSize());
    EXPECT_EQ("mapped bytes", std::string(reinterpret_cast<const char*>(file.getData()), 12));
    EXPECT_EQ(path, file.getPath());
    EXPECT_EQ(FileSystemLocation::Caches, file.getLocation());
}

TEST(PosixMemoryMappedFile, EmptyFileMapsWithoutData)
{
    const auto folder = freshTestFolder();
    writeFileBytes(folder / "empty", "");
    PosixMemoryMappedFile file;
    ASSERT_TRUE(file.open((folder / "empty").string(), FileSystemLocation::Caches, PosixMemoryMappedFile::kRead));
    EXPECT_EQ(0u, file.getSize());
    EXPECT_NE(nullptr, file.getData());
}

TEST(PosixMemoryMappedFile, ResizeOfANewReadWriteMappingGivesZeroedBytesThatPersist)
{
    const auto folder = freshTestFolder();
    const std::string path = (folder / "new.bin").string();
    {
        PosixMemoryMappedFile file;
        ASSERT_TRUE(file.open(path, FileSystemLocation::Caches, PosixMemoryMappedFile::kRead | PosixMemoryMappedFile::kWrite));
        EXPECT_EQ(0u, file.getSize());
        ASSERT_TRUE(file.resize(4096));
        ASSERT_EQ(4096u, file.getSize());
        const uint8_t* data = file.getData();
        EXPECT_TRUE(std::all_of(data, data + 4096, [](uint8_t b) { return b == 0; }));
        std::memcpy(file.getMutableData(), "written", 7);
    }
    const std::string bytes = readFileBytes(path);
    ASSERT_EQ(4096u, bytes.size());
    EXPECT_EQ("written", bytes.substr(0, 7));
}

TEST(PosixMemoryMappedFile, FailuresAreReported)
{
    const auto folder = freshTestFolder();
    writeFileBytes(folder / "f", "x");
    RecordingLogObserver log;
    PosixMemoryMappedFile file;
    EXPECT_FALSE(file.open((folder / "f").string(), FileSystemLocation::Caches, 0));
    EXPECT_TRUE(log.messages.empty()) << "mode 0 fails silently";

    EXPECT_FALSE(file.open((folder / "missing").string(), FileSystemLocation::Caches, PosixMemoryMappedFile::kRead));
    EXPECT_EQ(nullptr, file.getData());
    EXPECT_EQ(0u, file.getSize());
    EXPECT_FALSE(file.resize(10));
    ASSERT_EQ(4u, log.messages.size());
    EXPECT_EQ("Unable to open file \"" + (folder / "missing").string() + "\": No such file or directory", log.messages[0].message);
    // the path is only kept once an open succeeds
    EXPECT_EQ("Unable to resize file \"\": file is not open.", log.messages[3].message);
}
