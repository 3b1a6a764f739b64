/*
 * Checks a mapped file that is really a copy in memory: opening reads the bytes, later changes on
 * disk do not show, and closing gives the data up.
 */
#include "nxkit/core/EmulatedMemoryMappedFile.h"

#include "RecordingLogObserver.h"
#include "StoreTestFolder.h"

#include <gtest/gtest.h>

using NX3::EmulatedMemoryMappedFile;
using NX3::FileSystemLocation;

TEST(EmulatedMemoryMappedFile, ReadsTheFileIntoMemoryReadOnly)
{
    const auto folder = freshTestFolder();
    const std::string path = (folder / "f.bin").string();
    writeFileBytes(path, "emulated");
    EmulatedMemoryMappedFile file;
    ASSERT_TRUE(file.open(path, FileSystemLocation::Assets));
    EXPECT_TRUE(file.isReadable());
    EXPECT_FALSE(file.isWritable());
    EXPECT_EQ(8u, file.getSize());
    EXPECT_EQ("emulated", std::string(reinterpret_cast<const char*>(file.getData()), 8));
    // the bytes are a copy: the file may change underneath
    writeFileBytes(path, "changed!");
    EXPECT_EQ("emulated", std::string(reinterpret_cast<const char*>(file.getData()), 8));

    // Of the calls that follow, resize and getData log a line each, while isReadable stays silent
    // and so suits a caller that just wants to ask.
    RecordingLogObserver log;
    EXPECT_FALSE(file.resize(16));
    file.close();
    EXPECT_FALSE(file.isReadable());
    EXPECT_EQ(nullptr, file.getData());
    ASSERT_EQ(2u, log.messages.size());
    EXPECT_EQ("Unable to resize file \"" + path + "\": not implemented.", log.messages[0].message);
    EXPECT_EQ("Unable to access data of file \"" + path + "\": file is not open.", log.messages[1].message);
}

TEST(EmulatedMemoryMappedFile, EmptyAndMissingFiles)
{
    const auto folder = freshTestFolder();
    writeFileBytes(folder / "empty", "");
    EmulatedMemoryMappedFile empty;
    ASSERT_TRUE(empty.open((folder / "empty").string(), FileSystemLocation::Caches));
    EXPECT_EQ(0u, empty.getSize());
    // An open empty file still has a non-null pointer, so null data means that the file is not
    // open and never that it has no bytes.
    EXPECT_NE(nullptr, empty.getData());

    EmulatedMemoryMappedFile missing;
    EXPECT_FALSE(missing.open((folder / "missing").string(), FileSystemLocation::Caches));
    // A failed open leaves the object in the same unreadable state as a closed one.
    EXPECT_FALSE(missing.isReadable());
}
