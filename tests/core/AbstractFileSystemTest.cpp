/*
 * Runs the file system logic against real folders on disk, through a small subclass that supplies
 * the root folder of each location. The tests seed files below `base` directly, call `fs`, then
 * compare return values, bytes on disk and logged lines. Where messages are counted, the
 * RecordingLogObserver is created just before the calls that should count, so moving it changes
 * the expected numbers.
 */
#include "nxkit/core/AbstractFileSystem.h"

#include "RecordingLogObserver.h"
#include "StoreTestFolder.h"

#include <gtest/gtest.h>

using NX3::FileSystemLocation;

namespace {

// Roots in a test folder; the inherited mapping is the emulated one.
class FolderFileSystem : public NX3::AbstractFileSystem {
public:
    explicit FolderFileSystem(const std::filesystem::path& base)
        : m_base(base)
    {
        // The roots exist before the first call on `fs`, which is why creating a/b/c.txt in Caches
        // later logs two new folders and not the cache root as well.
        for (const char* root : {"assets", "library", "documents", "cache"})
            std::filesystem::create_directories(base / root);
    }

    std::string getLocationPath(FileSystemLocation location) override
    {
        switch (location) {
        case FileSystemLocation::Assets:
            return (m_base / "assets").string();
        case FileSystemLocation::ApplicationData:
            return (m_base / "library").string();
        case FileSystemLocation::UserDocuments:
            return (m_base / "documents").string();
        // Two locations share one folder, so a file in it can be reached as either. A search that
        // names no location reports TemporaryFiles for it, which shows that this one is asked
        // before Caches.
        case FileSystemLocation::Caches:
        case FileSystemLocation::TemporaryFiles:
            return (m_base / "cache").string();
        }
        // Reached for a value that none of the cases name. Leaving out a default lets a compiler
        // warn when an enumerator is added.
        return {};
    }

    // No test here asks for a URL, so an empty one will do.
    NX3::Url getFileUrl(FileSystemLocation, const std::string&) override { return {}; }

private:
    std::filesystem::path m_base;
};

std::string readAll(NX3::IFile& file)
{
    // Sized from getSize and then cut to the count that read returns, so a short read yields a
    // shorter string and not one padded with zero bytes.
    std::string bytes(file.getSize(), '\0');
    bytes.resize(file.read(bytes.data(), bytes.size()));
    return bytes;
}

class AbstractFileSystemTest : public ::testing::Test {
protected:
    // Must stay above `fs`: members are initialised in the order of declaration, and the
    // constructor of `fs` creates folders below this path.
    std::filesystem::path base = freshTestFolder();
    FolderFileSystem fs {base};
};

} // namespace

TEST_F(AbstractFileSystemTest, WritableFoldersHideAssetsInSearchOrder)
{
    // Each name exists twice with different bytes, so the content read back tells which copy won
    // and getLocation has to agree with it.
    writeFileBytes(base / "assets/x.txt", "asset");
    writeFileBytes(base / "cache/x.txt", "cached");
    writeFileBytes(base / "assets/y.txt", "asset y");
    writeFileBytes(base / "documents/y.txt", "document y");

    auto x = fs.openFile("x.txt");
    ASSERT_NE(nullptr, x);
    EXPECT_EQ("cached", readAll(*x));
    EXPECT_EQ(FileSystemLocation::TemporaryFiles, x->getLocation());

    auto y = fs.openFile("y.txt");
    ASSERT_NE(nullptr, y);
    EXPECT_EQ("document y", readAll(*y));
    EXPECT_EQ(FileSystemLocation::UserDocuments, y->getLocation());
    EXPECT_TRUE(fs.fileExists("y.txt"));

    // Three lookups miss but one message is expected: fileExists and mapFile treat a missing file
    // as an ordinary answer, while openFile logs it.
    RecordingLogObserver log;
    EXPECT_EQ(nullptr, fs.openFile("nowhere.txt"));
    EXPECT_FALSE(fs.fileExists("nowhere.txt"));
    EXPECT_EQ(nullptr, fs.mapFile("nowhere.txt"));
    ASSERT_EQ(1u, log.messages.size()) << "only openFile complains";
    EXPECT_EQ("Unable to open file \"nowhere.txt\".", log.messages[0].message);
}

TEST_F(AbstractFileSystemTest, AssetAnswersAreCachedUntilClearCache)
{
    // This miss is what fills the cache. The file written next stays invisible, also to the search
    // without a location, until clearCache drops the remembered answer.
    EXPECT_FALSE(fs.fileExists(FileSystemLocation::Assets, "late.txt"));
    writeFileBytes(base / "assets/late.txt", "late");
    EXPECT_FALSE(fs.fileExists(FileSystemLocation::Assets, "late.txt"));
    EXPECT_FALSE(fs.fileExists("late.txt"));
    fs.clearCache();
    EXPECT_TRUE(fs.fileExists(FileSystemLocation::Assets, "late.txt"));

    // writable locations are asked every time
    EXPECT_FALSE(fs.fileExists(FileSystemLocation::Caches, "c.txt"));
    writeFileBytes(base / "cache/c.txt", "c");
    EXPECT_TRUE(fs.fileExists(FileSystemLocation::Caches, "c.txt"));
    // The empty path stands for the root of the location, and a folder counts as existing here.
    EXPECT_TRUE(fs.fileExists(FileSystemLocation::Caches, ""));
}

TEST_F(AbstractFileSystemTest, CreateFileMakesTheFoldersOnTheWay)
{
    RecordingLogObserver log;
    auto file = fs.createFile(FileSystemLocation::Caches, "a/b/c.txt");
    ASSERT_NE(nullptr, file);
    EXPECT_TRUE(file->isWritable());
    EXPECT_TRUE(file->write("abc", 3));
    // Closed before the bytes are read back, since buffered output need not have reached the disk
    // while the file is open.
    file->close();
    EXPECT_EQ("abc", readFileBytes(base / "cache/a/b/c.txt"));
    ASSERT_EQ(2u, log.messages.size());
    // One line for each folder made, the outer one first, because a must exist before a/b can be
    // created in it.
    EXPECT_EQ("Directory created: " + (base / "cache/a").string(), log.messages[0].message);
    EXPECT_EQ("Directory created: " + (base / "cache/a/b").string(), log.messages[1].message);
}

TEST_F(AbstractFileSystemTest, AssetsAreReadOnly)
{
    // Written straight to disk, as `fs` refuses to create anything in Assets.
    writeFileBytes(base / "assets/keep.txt", "keep");
    RecordingLogObserver log;
    EXPECT_EQ(nullptr, fs.createFile(FileSystemLocation::Assets, "new.txt"));
    EXPECT_FALSE(fs.removeFile(FileSystemLocation::Assets, "keep.txt"));
    EXPECT_EQ(nullptr, fs.mapFileForWriting(FileSystemLocation::Assets, "keep.txt"));
    // The null and false results are not enough: the disk must also be unchanged, with no new file
    // and the old one intact.
    EXPECT_FALSE(std::filesystem::exists(base / "assets/new.txt"));
    EXPECT_EQ("keep", readFileBytes(base / "assets/keep.txt"));
    ASSERT_EQ(3u, log.messages.size());
    EXPECT_EQ("Unable to create file \"new.txt\": assets directory is not writable.", log.messages[0].message);
    EXPECT_EQ("Unable to remove file \"keep.txt\": assets directory is not writable.", log.messages[1].message);
    EXPECT_EQ("Unable to open file \"keep.txt\" for writing: assets directory is not writable.", log.messages[2].message);

    auto asset = fs.openFile(FileSystemLocation::Assets, "keep.txt");
    ASSERT_NE(nullptr, asset);
    EXPECT_FALSE(asset->isWritable());
}

TEST_F(AbstractFileSystemTest, PathsThatLeaveTheirLocationAreRefused)
{
    // This file really exists one level above both cache and assets, so a path that got out would
    // find it, and a refusal cannot be confused with a plain miss.
    writeFileBytes(base / "outside.txt", "secret");
    writeFileBytes(base / "cache/inside.txt", "inside");
    // In the last path the empty segment between the slashes must not count as a level: a goes
    // down to 1, the first .. back to 0 and the second to -1, which is outside. Counting the empty
    // segment would end at 0 and let the path through.
    const char* hostile[] = {"../outside.txt", "a/../../outside.txt", "./../outside.txt", "/etc/passwd", "a//../../outside.txt"};
    for (const char* path : hostile) {
        SCOPED_TRACE(path);
        // A new observer for each path starts the count at zero. The eleven calls below log one
        // line each, including those that name no location and could otherwise complain once for
        // each folder searched.
        RecordingLogObserver log;
        EXPECT_FALSE(fs.fileExists(FileSystemLocation::Caches, path));
        EXPECT_FALSE(fs.fileExists(path));
        EXPECT_EQ(nullptr, fs.openFile(FileSystemLocation::Caches, path));
        EXPECT_EQ(nullptr, fs.openFile(FileSystemLocation::Assets, path));
        EXPECT_EQ(nullptr, fs.openFile(path));
        EXPECT_EQ(nullptr, fs.createFile(FileSystemLocation::Caches, path));
        EXPECT_FALSE(fs.removeFile(FileSystemLocation::Caches, path));
        EXPECT_EQ(nullptr, fs.mapFile(FileSystemLocation::Caches, path));
        EXPECT_EQ(nullptr, fs.mapFile(path));
        EXPECT_EQ(nullptr, fs.mapFileForWriting(FileSystemLocation::Caches, path));
        EXPECT_EQ("", fs.getFullPath(FileSystemLocation::Caches, path));
        EXPECT_EQ(11u, log.messages.size()) << "one line per refusal";
        EXPECT_EQ("secret", readFileBytes(base / "outside.txt"));
    }
    // Had the absolute path been taken as relative to the location, createFile would have made
    // this folder.
    EXPECT_FALSE(std::filesystem::exists(base / "cache/etc"));
    EXPECT_TRUE(fs.fileExists(FileSystemLocation::Caches, "./inside.txt"));
}

TEST_F(AbstractFileSystemTest, RemoveFileReportsTheSystemReason)
{
    writeFileBytes(base / "library/old.txt", "old");
    EXPECT_TRUE(fs.removeFile(FileSystemLocation::ApplicationData, "old.txt"));
    EXPECT_FALSE(std::filesystem::exists(base / "library/old.txt"));
    // Created after the successful removal, so the one message belongs to the second attempt. It
    // carries the full path and the system's own text for a missing file.
    RecordingLogObserver log;
    EXPECT_FALSE(fs.removeFile(FileSystemLocation::ApplicationData, "old.txt"));
    ASSERT_EQ(1u, log.messages.size());
    EXPECT_EQ("Unable to remove file \"" + (base / "library/old.txt").string() + "\": No such file or directory", log.messages[0].message);
}

TEST_F(AbstractFileSystemTest, MappingIsEmulatedForReadingOnly)
{
    writeFileBytes(base / "assets/m.bin", "mapped");
    RecordingLogObserver log;
    auto mapped = fs.mapFile("m.bin");
    ASSERT_NE(nullptr, mapped);
    // The length is passed explicitly because mapped bytes need not end in a zero.
    EXPECT_EQ("mapped", std::string(reinterpret_cast<const char*>(mapped->getData()), mapped->getSize()));
    EXPECT_FALSE(mapped->isWritable());
    EXPECT_EQ(FileSystemLocation::Assets, mapped->getLocation());
    // Reading falls back to emulation with a warning and a usable object, whereas writing has no
    // fallback and gives null.
    EXPECT_EQ(nullptr, fs.mapFileForWriting(FileSystemLocation::Caches, "w.bin"));
    ASSERT_EQ(2u, log.messages.size());
    EXPECT_EQ(NX3::LogLevel::Warning, log.messages[0].level);
    EXPECT_EQ("\"m.bin\": memory mapped files are not supported on this platform, providing emulation.", log.messages[0].message);
    EXPECT_EQ("Unable to map file \"w.bin\" into memory for writing: operation is not supported on this platform.", log.messages[1].message);
}
