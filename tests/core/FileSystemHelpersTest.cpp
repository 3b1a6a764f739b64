/*
 * Checks path joining and relative path rules with tables of strings, and directory creation and
 * existence tests against a fresh folder on disk. Log output is part of what is checked: an
 * observer created before the call collects the messages, so a refusal or a failure must also be
 * reported.
 */
#include "nxkit/core/FileSystemHelpers.h"

#include "RecordingLogObserver.h"
#include "StoreTestFolder.h"

#include <gtest/gtest.h>

namespace FSH = NX3::FileSystemHelpers;

namespace {

struct AppendCase {
    const char* name;
    const char* base;
    const char* part;
    const char* joined;
};

// An empty side returns the other one unchanged. Otherwise the seam gets one slash if it has none
// and loses one if both sides bring one: "a//" and "//b" hold four slashes together and the result
// has three.
const AppendCase kAppendCases[] = {
    {"slash on both sides", "a/", "/b", "a/b"},
    {"no slash", "a", "b", "a/b"},
    {"empty base", "", "b", "b"},
    {"empty part", "a", "", "a"},
    {"only the seam is touched", "a//", "//b", "a///b"},
    {"slash on the base", "a/", "b", "a/b"},
    {"slash on the part", "a", "/b", "a/b"},
};

struct SafePathCase {
    const char* name;
    const char* path;
    bool safe;
};

// The rule goes by whole components: ".." is refused wherever it stands, even where the path would
// resolve inside the root, while "..b" and "c.." are ordinary names. A leading slash is refused
// too.
const SafePathCase kSafePathCases[] = {
    {"plain", "a/b.txt", true},
    {"empty is the root", "", true},
    {"dots inside a name", "a/..b/c..", true},
    {"single dot", "./a", true},
    {"absolute", "/etc/passwd", false},
    {"parent at start", "../x", false},
    {"parent in the middle", "a/../../x", false},
    {"parent that stays inside is still refused", "a/../b", false},
    {"parent at the end", "a/..", false},
    {"double slash then parent", "a//../../x", false},
    {"dot then parent", "./../x", false},
};

} // namespace

TEST(FileSystemHelpers, AppendPathJoinsWithOneSlash)
{
    for (const auto& c : kAppendCases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(c.joined, FSH::appendPath(c.base, c.part));
    }
}

TEST(FileSystemHelpers, RelativePathsThatLeaveTheirRootAreRefusedWithALogLine)
{
    for (const auto& c : kSafePathCases) {
        SCOPED_TRACE(c.name);
        // One observer per row, so the count covers this call alone: no line for an accepted path,
        // exactly one for a refused path.
        RecordingLogObserver log;
        EXPECT_EQ(c.safe, FSH::isSafeRelativePath(c.path));
        EXPECT_EQ(c.safe ? 0u : 1u, log.messages.size());
    }
}

TEST(FileSystemHelpers, CreateParentDirectoriesMakesEveryMissingFolder)
{
    const auto folder = freshTestFolder();
    RecordingLogObserver log;
    // The last component counts as a file name, so "a" and "a/b" are created but "c.txt" is not.
    const std::string path = (folder / "a/b/c.txt").string();
    ASSERT_TRUE(FSH::createParentDirectories(path));
    EXPECT_TRUE(FSH::isDirectory((folder / "a/b").string()));
    EXPECT_FALSE(FSH::fileExists(path));
    // The existing test folder is not reported. The new ones are, outermost first, because a child
    // needs its parent.
    ASSERT_EQ(2u, log.messages.size());
    EXPECT_EQ("Directory created: " + (folder / "a").string(), log.messages[0].message);
    EXPECT_EQ("Directory created: " + (folder / "a/b").string(), log.messages[1].message);
    EXPECT_EQ(NX3::LogLevel::Trace, log.messages[0].level);

    // A bare name has no parent and "/top-level.txt" has only the root, so there is nothing to
    // create and the call succeeds.
    EXPECT_TRUE(FSH::createParentDirectories("no-parent.txt"));
    EXPECT_TRUE(FSH::createParentDirectories("/top-level.txt"));
}

TEST(FileSystemHelpers, CreateParentDirectoriesFailsWhenAParentIsAFile)
{
    const auto folder = freshTestFolder();
    writeFileBytes(folder / "file", "x");
    RecordingLogObserver log;
    // Creation stops at "file", which exists but is no directory, so the message names that path
    // and not "file/sub".
    EXPECT_FALSE(FSH::createParentDirectories((folder / "file/sub/c.txt").string()));
    // Must hold before back() is used, which is undefined on an empty vector.
    ASSERT_FALSE(log.messages.empty());
    EXPECT_EQ(NX3::LogLevel::Error, log.messages.back().level);
    EXPECT_EQ("I/O", log.messages.back().tag);
    EXPECT_EQ("Can't create directory " + (folder / "file").string() + " (Not a directory)", log.messages.back().message);
}

TEST(FileSystemHelpers, ExistenceAndFolderTests)
{
    const auto folder = freshTestFolder();
    writeFileBytes(folder / "f", "x");
    EXPECT_TRUE(FSH::fileExists((folder / "f").string()));
    EXPECT_FALSE(FSH::isDirectory((folder / "f").string()));
    // A directory counts as existing too; isDirectory is what tells the two apart.
    EXPECT_TRUE(FSH::fileExists(folder.string()));
    EXPECT_TRUE(FSH::isDirectory(folder.string()));
    EXPECT_FALSE(FSH::fileExists((folder / "missing").string()));
}
