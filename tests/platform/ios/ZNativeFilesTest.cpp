/*
 * Runs the file, path, zip, image, URL and thread helpers of ZNative against real files and real
 * threads. The file tests share a fixture that gives each of them a fresh folder and drains the
 * autorelease pool afterwards. The cache path tests depend on the home folder named by the
 * environment instead. The URL and thread tests have no fixture, so they drain the pool themselves
 * where they need to, and the thread tests wait for their detached threads before they return.
 */
#include "nxkit/platform/ios/ZNative.h"
#include "nxkit/platform/ios/ZNativeThreads.h"

#include "nxkit/core/Log.h"
#include "nxkit/core/ZAutoreleasePool.h"
#include "nxkit/core/ZData.h"
#include "nxkit/core/ZString.h"
#include "tests/core/StoreTestFolder.h"
#include "tests/core/TestZip.h"
#include "tests/platform/ios/ScopedTestHome.h"

#include <atomic>

#include <gtest/gtest.h>

#include <algorithm>
#include <condition_variable>
#include <cstdlib>
#include <mutex>
#include <string>
#include <vector>

#include <sys/stat.h>

namespace {

ZString* str(const std::string& text)
{
    return ZString::createWithStdString(text);
}

std::string pathOf(const std::filesystem::path& path)
{
    return path.string();
}

// A directory listing comes in no fixed order, so the names are sorted before they are compared.
// The array must not be null.
std::vector<std::string> namesOf(ZArray<ZString>* names)
{
    std::vector<std::string> result;
    for (int32_t i = 0; i < names->count(); ++i)
        result.push_back(names->objectAtIndex(i)->getUtf8String());
    std::sort(result.begin(), result.end());
    return result;
}

class ZNativeFilesTest : public ::testing::Test {
protected:
    void SetUp() override { folder = freshTestFolder(); }
    void TearDown() override { ZAutoreleasePool::drain(); }
    std::filesystem::path folder;
};

} // namespace

TEST_F(ZNativeFilesTest, WriteReplacesTheWholeFileAndAnEmptyOneReadsAsNull)
{
    // The folder sub is not created here, so writeFile has to make it.
    const std::string path = pathOf(folder / "sub" / "state.bin");
    ZNative::writeFile(ZData::createWithBytes("first version", 13), str(path), false);
    // The second text is shorter than the first on purpose: a write over the old bytes without
    // truncation would read back as v2rst version.
    ZNative::writeFile(ZData::createWithBytes("v2", 2), str(path), false);
    ZData* read = ZNative::readFile(str(path));
    ASSERT_NE(read, nullptr);
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(read->bytes), read->length), "v2");
    // Exactly one entry may remain in the folder, the file itself.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder / "sub"), {}), 1) << "no temporary left";

    // Writing no bytes still leaves a file behind. A null from readFile therefore does not prove
    // that the file is missing; fileExists tells the two apart.
    ZNative::writeFile(ZData::create(), str(path), true);
    EXPECT_TRUE(ZNative::fileExists(str(path)));
    EXPECT_EQ(ZNative::readFile(str(path)), nullptr) << "length 0 reads like a missing file";
}

// Every way a path can fail to be a readable file answers null, and only a real failure is logged.
TEST_F(ZNativeFilesTest, ReadFileAnswersForEveryKindOfPath)
{
    // Counts only messages of level Error. It observes the log from construction to destruction,
    // so the count covers just the lifetime of the object.
    struct ErrorCount : NX3::ILogMessagesObserver {
        ErrorCount() { NX3::Log::instance().addObserver(this); }
        ~ErrorCount() override { NX3::Log::instance().removeObserver(this); }
        void onMessage(NX3::LogLevel level, const std::string&, const std::string&) override { errors += level == NX3::LogLevel::Error; }
        int errors = 0;
    };
    std::filesystem::create_directories(folder / "shelf");
    writeFileBytes(folder / "note.txt", "three ropes\n");
    writeFileBytes(folder / "empty.txt", "");
    const std::string big(70000, 'r');
    writeFileBytes(folder / "big.txt", big);
    // A pipe without a writer would block an ordinary open for reading, so readFile has to answer
    // for it without waiting.
    ASSERT_EQ(::mkfifo(pathOf(folder / "pipe").c_str(), 0600), 0);
    // A null expected text means that readFile must answer null.
    struct Case {
        std::filesystem::path path;
        const char* expected;
    };
    // The table covers a missing parent folder, a file used as if it were a folder, a folder
    // itself and the empty path. The name with a zero byte is built with an explicit length,
    // because a string made from the plain literal would end at that byte.
    const Case cases[] = {
        {folder / "note.txt", "three ropes\n"},
        {folder / "big.txt", big.c_str()},
        {folder / "missing.txt", nullptr},
        {folder / "gone" / "missing.txt", nullptr},
        {folder / "note.txt" / "inside.txt", nullptr},
        {folder / "shelf", nullptr},
        {folder / "pipe", nullptr},
        {folder / "empty.txt", nullptr},
        // the system would open the name before the zero byte
        {pathOf(folder / "note.txt") + std::string("\0.png", 5), nullptr},
        {"", nullptr},
    };
    // Created after the files are set up, so that only the reads below are counted.
    ErrorCount log;
    for (const Case& item : cases) {
        ZData* read = ZNative::readFile(str(pathOf(item.path)));
        if (!item.expected) {
            EXPECT_EQ(read, nullptr) << item.path;
            continue;
        }
        ASSERT_NE(read, nullptr) << item.path;
        // The text is rebuilt from the pointer and the length, with no reliance on a terminating
        // zero.
        EXPECT_EQ(std::string(reinterpret_cast<const char*>(read->bytes), read->length), item.expected) << item.path;
    }
    EXPECT_EQ(ZNative::readFile(nullptr), nullptr);
    EXPECT_EQ(log.errors, 0) << "a path that is not a readable file is an ordinary answer";
}

TEST_F(ZNativeFilesTest, ExistsAndRemoveCoverFilesAndFolders)
{
    std::filesystem::create_directories(folder / "tree" / "a");
    writeFileBytes(folder / "tree" / "a" / "b.txt", "x");
    writeFileBytes(folder / "single.txt", "y");
    EXPECT_TRUE(ZNative::fileExists(str(pathOf(folder / "tree"))));
    EXPECT_TRUE(ZNative::removeFile(str(pathOf(folder / "single.txt"))));
    // The folder still holds a subfolder with a file, so removal has to take the whole tree.
    EXPECT_TRUE(ZNative::removeFile(str(pathOf(folder / "tree"))));
    EXPECT_FALSE(ZNative::fileExists(str(pathOf(folder / "tree"))));
    EXPECT_FALSE(ZNative::removeFile(str(pathOf(folder / "tree")))) << "nothing left to remove";
    EXPECT_FALSE(ZNative::removeFile(nullptr));
    // single.txt was removed above, so there is no file left to mark and the answer is false.
    EXPECT_FALSE(ZNative::excludeFromBackup(str(pathOf(folder / "single.txt"))));
}

TEST_F(ZNativeFilesTest, ListingFiltersByPrefixAndSuffix)
{
    // The last name contains the prefix, but not at its start, so the prefix filter must leave it
    // out.
    for (const char* name : {"img_1.png", "img_2.png", "img_1.jpg", "a_img_1.png"})
        writeFileBytes(folder / name, "z");
    struct Case {
        const char* name;
        ZString* prefix;
        ZString* suffix;
        std::vector<std::string> expected;
    };
    // An empty filter and a null one both let every name through. A suffix longer than a name must
    // simply not match, without reading before the start of the name.
    const Case kCases[] = {
        {"both filters", str("img_"), str(".png"), {"img_1.png", "img_2.png"}},
        {"no filters", str(""), nullptr, {"a_img_1.png", "img_1.jpg", "img_1.png", "img_2.png"}},
        {"suffix longer than a name", nullptr, str("much_longer_than_any_name.png"), {}},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(namesOf(ZNative::listDirectory(str(pathOf(folder)), c.prefix, c.suffix)), c.expected);
    }
    // A missing folder gives an empty array and not null, so callers can loop over the result
    // without a check.
    ZArray<ZString>* missing = ZNative::listDirectory(str(pathOf(folder / "missing")), nullptr, nullptr);
    ASSERT_NE(missing, nullptr);
    EXPECT_EQ(missing->count(), 0);
}

TEST_F(ZNativeFilesTest, CachesPathsStayInsideTheCachesFolder)
{
    // NXKIT_HOME must be set for this test, since the result of getenv goes straight into a
    // string.
    const std::string caches = std::string(std::getenv("NXKIT_HOME")) + "/cache";
    EXPECT_EQ(ZNative::getCachesDirectoryString(), caches);
    // The two forms differ: the ZString one ends in a slash, the std::string one does not.
    EXPECT_EQ(ZNative::getCachesDirectory()->getUtf8String(), caches + "/");
    EXPECT_EQ(ZNative::getCachesPath(str("servconfig.xml"))->getUtf8String(), caches + "/servconfig.xml");
    // The paths climb out at once, start at the root, or go into a folder and then climb out past
    // it: packs/../../x ends one level above the caches. Each must give null and not a corrected
    // path.
    for (const char* bad : {"../escape.xml", "/etc/passwd", "packs/../../x"}) {
        SCOPED_TRACE(bad);
        EXPECT_EQ(ZNative::getCachesPath(str(bad)), nullptr);
    }
}

// the file system finds its caches again for each home; these paths once kept the process's first one
TEST_F(ZNativeFilesTest, TheCachesFolderFollowsAMovedHome)
{
    // Read before the home moves, to have the old folder for comparison.
    const std::string before = ZNative::getCachesDirectory()->getUtf8String();
    ScopedTestHome moved;
    const std::string caches = moved.path + "/cache";
    // Without a home that really differs, the checks below would pass even for a remembered path.
    ASSERT_NE(before, caches + "/");
    EXPECT_EQ(ZNative::getCachesDirectory()->getUtf8String(), caches + "/");
    EXPECT_EQ(ZNative::getCachesPath(str("servconfig.xml"))->getUtf8String(), caches + "/servconfig.xml");
}

TEST_F(ZNativeFilesTest, ZipContainsOnlyTheExactStoredName)
{
    const std::string archive = pathOf(folder / "pack.zip");
    ASSERT_TRUE(writeTestZip(archive, {{"dir/a.png", "bytes", true}, {"b.png", "b", false}}));
    struct Case {
        const char* name;
        std::string archive;
        const char* entry;
        bool expected;
    };
    // An entry is found only by its full stored path with the same case, so a.png does not find
    // dir/a.png. An archive that cannot be found answers false like a missing entry.
    const Case kCases[] = {
        {"full stored name", archive, "dir/a.png", true},
        {"top-level entry", archive, "b.png", true},
        {"last component only", archive, "a.png", false},
        {"case differs", archive, "B.png", false},
        {"missing archive", pathOf(folder / "none.zip"), "b.png", false},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(ZNative::zipContainsFile(str(c.archive), str(c.entry)), c.expected);
    }
}

TEST_F(ZNativeFilesTest, ImageFileValidityReadsTheFile)
{
    // The name ends in .png but the content is only zero bytes, so a check of the extension alone
    // would wrongly accept it.
    writeFileBytes(folder / "not-an-image.png", std::string(20, '\0'));
    EXPECT_FALSE(ZNative::isValidImageFile(str(pathOf(folder / "not-an-image.png"))));
    EXPECT_FALSE(ZNative::isValidImageFile(str(pathOf(folder / "missing.png"))));
}

TEST(ZNativeUrlEncode, KeepsUnreservedBytesAndEncodesTheRest)
{
    struct Case {
        const char* name;
        std::u32string text;
        std::string expected;
    };
    // Each code point is reduced to its low byte, with no UTF-8 step: U+00E9 gives %E9 and not
    // %C3%A9. U+0141 has the low byte 41, which is the letter A and is kept as it is. Hyphen, dot
    // and underscore are encoded here, although common URL encoders leave them alone.
    const Case kCases[] = {
        {"space and marks", U"a b-c", "a%20b%2Dc"},
        {"kept marks", U"Az09!'()*~", "Az09!'()*~"},
        {"dot and underscore", U"a._", "a%2E%5F"},
        {"latin-1 code point", U"\u00E9", "%E9"},
        {"above 255: its low byte, encoded", U"\u01E9", "%E9"},
        {"above 255: a low byte that stays", U"\u0141", "A"},
        {"empty", U"", ""},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.name);
        ZString* encoded = ZNative::urlEncode(ZString::createWithUtf32(c.text.c_str(), int32_t(c.text.size())));
        ASSERT_NE(encoded, nullptr);
        EXPECT_EQ(encoded->getUtf8String(), c.expected);
    }
    EXPECT_EQ(ZNative::urlEncode(nullptr), nullptr);
    ZAutoreleasePool::drain();
}

TEST(ZNativeThreads, DetachedWorkDrainsItsOwnPool)
{
    // Shared between the test and the detached thread. The mutex guards finished and
    // retainsAfterScope, and the object lives on the test's stack, so the thread must be over
    // before the test returns.
    struct Work {
        std::mutex mutex;
        std::condition_variable done;
        bool finished = false;
        int32_t retainsAfterScope = 0;
        ZString* kept = nullptr;
    } work;
    work.kept = ZString::createWithStdString("kept");
    // The extra retain keeps the string alive through the drain below, which takes back the
    // creation's autoreleased reference and leaves a count of 1.
    work.kept->retain();
    ZAutoreleasePool::drain();
    ZNative::runDetached(
        [](void* argument) {
            auto* w = static_cast<Work*>(argument);
            {
                ZNative::AutoreleasePoolScope scope;
                w->kept->retain();
                // The count rises to 2 with the retain, and autorelease only postpones the
                // matching release. Closing the scope has to carry it out and bring the count back
                // to 1.
                w->kept->autorelease();
            }
            std::lock_guard<std::mutex> lock(w->mutex);
            // Read after the inner block has closed; inside it the count would still be 2.
            w->retainsAfterScope = w->kept->retainCount;
            w->finished = true;
            w->done.notify_one();
        },
        &work);
    std::unique_lock<std::mutex> lock(work.mutex);
    // The condition covers a thread that finished before this wait began, as well as wakeups
    // without a notice.
    work.done.wait(lock, [&] { return work.finished; });
    EXPECT_EQ(work.retainsAfterScope, 1) << "the scope released what the work autoreleased";
    lock.unlock();
    // the thread's own list goes with it, before the wait ends (leak detection sees it otherwise)
    ZNative::waitForDetachedThreads();
    // Gives back the reference taken at the start, once no other thread can touch the string.
    work.kept->release();
}

// The wait covers a thread a detached thread starts as it ends, as the picture cache's disk reads chain.
TEST(ZNativeThreads, TheWaitCoversThreadsTheDetachedOnesStart)
{
    // A static can be used without a capture, which lets the lambdas below convert to plain
    // function pointers. It is reset because it keeps its value if the test is repeated in one
    // process.
    static std::atomic<int32_t> finishedWork {0};
    finishedWork = 0;
    ZNative::runDetached(
        [](void*) {
            // The inner thread is started before the outer one counts itself and ends. A wait that
            // looked only at the threads known when it began could return with a count of 1.
            ZNative::runDetached([](void*) { ++finishedWork; }, nullptr);
            ++finishedWork;
        },
        nullptr);
    ZNative::waitForDetachedThreads();
    EXPECT_EQ(finishedWork.load(), 2);
}
