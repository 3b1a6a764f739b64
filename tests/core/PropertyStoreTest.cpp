/*
 * Runs the store against real files and checks what a later launch finds after good saves, damage,
 * read errors, failed writes and kills. A save writes a temporary file, renames the newest file to
 * the previous generation, then renames the temporary file to the newest. Loading moves a damaged
 * file aside and tries the previous generation, but a file it could not read stays put and blocks
 * that store's saves. The tests reach these states by placing files or replacing the store's open
 * and read calls. The last two check folder choice by environment variables.
 */
#include "nxkit/core/PropertyStore.h"

#include "nxkit/core/ApplicationDataFolder.h"
#include "nxkit/core/PropertyCodec.h"
#include "tests/core/ReadOnlyFolder.h"
#include "tests/core/RecordingLogObserver.h"
#include "tests/core/StoreTestFolder.h"

#include <gtest/gtest.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <algorithm>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <random>
#include <string>
#include <vector>

using NX3::PropertyCodec;
using NX3::PropertyStore;
using NX3::PropertyValue;
namespace fs = std::filesystem;

namespace {

class PropertyStoreTest : public ::testing::Test {
protected:
    // The three members are set in this order, since each is built from the one before.
    fs::path folder = freshTestFolder();
    std::string path = (folder / "userdefaults.nxps").string();
    std::string previous = PropertyStore::previousPath(path);

    // what a relaunch sees: a new store reading the same file
    PropertyStore relaunched() { return PropertyStore(path); }

    // Saves once, so there is no previous generation beside the file. The ASSERT here leaves only
    // this helper, not the test that called it.
    void writeGoodFile()
    {
        PropertyStore store(path);
        store.set("kept", PropertyValue(int64_t{41}));
        ASSERT_TRUE(store.synchronize());
    }

    // two saves: the previous generation holds level 1, the newest level 2
    void writeTwoGenerations()
    {
        PropertyStore store(path);
        for (int64_t level : {1, 2}) {
            store.set("level", PropertyValue(level));
            ASSERT_TRUE(store.synchronize());
        }
    }

    // a fresh folder with two generations, then the damage done to each of the files
    void damageTwoGenerations(const std::function<void(const std::string& file)>& damage,
                              std::initializer_list<std::string> files)
    {
        // Clears the copies set aside by an earlier pass, so each pass can expect the name to end
        // in .damaged-1 again.
        fs::remove_all(folder);
        fs::create_directories(folder);
        writeTwoGenerations();
        for (const std::string& file : files)
            damage(file);
    }

    // a save after a recovery is what the next launch reads, with nothing reported lost
    void expectSaveReadBack(PropertyStore& store, int64_t level)
    {
        store.set("level", PropertyValue(level));
        ASSERT_TRUE(store.synchronize());
        PropertyStore again = relaunched();
        EXPECT_EQ(level, again.get("level").int64Value());
        EXPECT_FALSE(again.lostSavedValues());
    }
};

// the "level" a file decodes to, read without a store; -1 when it does not decode
int64_t levelInFile(const std::string& file)
{
    // Decodes the bytes directly, as a store would move a damaged file aside or fall back to the
    // previous generation and so hide what this one file holds.
    PropertyValue::Dictionary values;
    if (!PropertyCodec::decode(readFileBytes(file), values) || !values.count("level"))
        return -1;
    return values.at("level").int64Value();
}

TEST_F(PropertyStoreTest, MissingFileIsAFirstLaunch)
{
    // Made before the store, because loading happens in the constructor and would log there.
    RecordingLogObserver log;
    PropertyStore store(path);
    EXPECT_FALSE(store.has("anything"));
    EXPECT_TRUE(store.get("anything").isNull());
    EXPECT_TRUE(log.lines().empty());
    EXPECT_FALSE(fs::exists(path));
}

TEST_F(PropertyStoreTest, SynchronizedValuesSurviveARelaunchAndOthersAreLost)
{
    {
        PropertyStore store(path);
        store.set("int", PropertyValue(int64_t{7}));
        store.set("text", PropertyValue("seven"));
        store.set("dict", PropertyValue(PropertyValue::Dictionary{{"a", PropertyValue(1.5)}}));
        ASSERT_TRUE(store.synchronize());
        // Changed after the save and never synchronized: the store goes out of scope without
        // writing, so the file keeps 7 and has no such key.
        store.set("unsaved", PropertyValue(true));
        store.set("int", PropertyValue(int64_t{8}));
    }
    PropertyStore store = relaunched();
    EXPECT_EQ(7, store.get("int").int64Value());
    EXPECT_EQ("seven", *store.get("text").stringValue());
    EXPECT_EQ(1.5, store.get("dict").dictionaryValue()->at("a").doubleValue());
    EXPECT_FALSE(store.has("unsaved"));
}

TEST_F(PropertyStoreTest, RemovalsReachTheFileAtTheNextSynchronize)
{
    {
        PropertyStore store(path);
        store.set("a", PropertyValue(int64_t{1}));
        store.set("b", PropertyValue(int64_t{2}));
        store.set("c", PropertyValue(int64_t{3}));
        ASSERT_TRUE(store.synchronize());
        store.remove("a");
        store.set("b", PropertyValue());
        ASSERT_TRUE(store.synchronize());
    }
    PropertyStore store = relaunched();
    EXPECT_FALSE(store.has("a"));
    EXPECT_FALSE(store.has("b"));
    EXPECT_TRUE(store.has("c"));
    store.removeAll();
    ASSERT_TRUE(store.synchronize());
    EXPECT_FALSE(relaunched().has("c"));
}

TEST_F(PropertyStoreTest, FileIsReadableAndWritableByTheOwnerOnly)
{
    // a temporary file left by a crash, with a wider mode than the store's
    writeFileBytes(path + ".tmp", "leftover");
    ::chmod((path + ".tmp").c_str(), 0644);
    PropertyStore store(path);
    store.set("a", PropertyValue(true));
    ASSERT_TRUE(store.synchronize());
    struct stat info {};
    ASSERT_EQ(0, ::stat(path.c_str(), &info));
    EXPECT_EQ(0600u, info.st_mode & 0777u);
    EXPECT_FALSE(fs::exists(path + ".tmp"));
}

TEST_F(PropertyStoreTest, CreatesTheMissingFolder)
{
    const std::string nested = (folder / "a" / "b" / "userdefaults.nxps").string();
    PropertyStore store(nested);
    store.set("a", PropertyValue(true));
    ASSERT_TRUE(store.synchronize());
    EXPECT_TRUE(PropertyStore(nested).get("a").boolValue());
}

struct DamageCase {
    const char* name = nullptr;
    // turns the bytes of a good file into those of a damaged one
    std::string (*damage)(const std::string& good);
};

// The empty file is damage, while no file at all is a first launch. The changed byte lies third
// from the end, in the payload, so the header stays intact and the checksum has to catch it. The
// fixed seed gives the same random bytes on each run.
const DamageCase kDamageCases[] = {
    {"garbage", [](const std::string&) { return std::string("not a store at all"); }},
    {"truncated", [](const std::string& good) { return good.substr(0, good.size() / 2); }},
    {"empty", [](const std::string&) { return std::string(); }},
    {"one byte changed",
     [](const std::string& good) {
         std::string bad = good;
         bad[bad.size() - 3] ^= 0x01;
         return bad;
     }},
    {"random bytes",
     [](const std::string& good) {
         std::mt19937 random(7);
         std::string bad(good.size(), '\0');
         for (char& byte : bad)
             byte = static_cast<char>(random());
         return bad;
     }},
};

// Takes a file name rather than bytes, so it can also describe damage that is not a change of
// contents, such as a folder standing there.
struct DamageInPlace {
    std::string name;
    std::function<void(const std::string& file)> apply;
};

// every damage of the table done to a file on disk, and a folder in its place
std::vector<DamageInPlace> everyDamageInPlace()
{
    std::vector<DamageInPlace> all;
    for (const DamageCase& c : kDamageCases)
        all.push_back({c.name, [damage = c.damage](const std::string& file) {
                           writeFileBytes(file, damage(readFileBytes(file)));
                       }});
    all.push_back({"a folder in its place", [](const std::string& file) {
                       // Reading a folder fails instead of giving bad bytes, yet the store treats
                       // it as damage and moves it aside, unlike the read errors that keep a file.
                       fs::remove(file);
                       fs::create_directories(file);
                   }});
    return all;
}

TEST_F(PropertyStoreTest, DamagedFileIsMovedAsideAndTheStoreStartsEmpty)
{
    writeGoodFile();
    const std::string good = readFileBytes(path);
    // Counts the copies set aside so far. The folder is not cleared between passes, so the
    // expected number grows by one each time, from .damaged-1 to .damaged-5.
    int moved = 0;
    for (const auto& c : kDamageCases) {
        SCOPED_TRACE(c.name);
        const std::string bad = c.damage(good);
        writeFileBytes(path, bad);
        RecordingLogObserver log;
        PropertyStore store(path);
        EXPECT_FALSE(store.has("kept"));
        // Each pass saves once, onto a path the damaged file has just left. Nothing is there to
        // rename, so no previous generation ever comes to exist and the loss is real every time.
        EXPECT_TRUE(store.lostSavedValues()) << "the first save left no previous generation";
        ++moved;
        const std::string aside = path + ".damaged-" + std::to_string(moved);
        // never deleted, and an earlier damaged copy is never replaced
        EXPECT_EQ(bad, readFileBytes(aside));
        EXPECT_FALSE(fs::exists(path));
        EXPECT_TRUE(log.contains("moved it to " + aside));
        // a later good write is kept
        store.set("after", PropertyValue(int64_t{1}));
        ASSERT_TRUE(store.synchronize());
        EXPECT_EQ(1, relaunched().get("after").int64Value());
    }
    EXPECT_EQ(good.substr(0, good.size() / 2), readFileBytes(path + ".damaged-2"));
}

TEST_F(PropertyStoreTest, UnreadablePathIsMovedAsideToo)
{
    fs::create_directories(path);
    RecordingLogObserver log;
    PropertyStore store(path);
    EXPECT_TRUE(fs::is_directory(path + ".damaged-1"));
    store.set("a", PropertyValue(true));
    EXPECT_TRUE(store.synchronize());
    EXPECT_TRUE(relaunched().get("a").boolValue());
}

TEST_F(PropertyStoreTest, EverySaveKeepsTheGenerationBefore)
{
    PropertyStore store(path);
    for (int64_t level : {1, 2, 3}) {
        store.set("level", PropertyValue(level));
        ASSERT_TRUE(store.synchronize());
        EXPECT_EQ(level, levelInFile(path));
        // After the first save there is no previous file, which levelInFile gives as -1; after the
        // second it holds 1, after the third 2.
        EXPECT_EQ(level == 1 ? -1 : level - 1, levelInFile(previous));
    }
    struct stat info {};
    ASSERT_EQ(0, ::stat(previous.c_str(), &info));
    EXPECT_EQ(0600u, info.st_mode & 0777u);
    EXPECT_FALSE(store.lostSavedValues());
}

TEST_F(PropertyStoreTest, DamagedNewestLoadsThePreviousGeneration)
{
    for (const DamageInPlace& damage : everyDamageInPlace()) {
        SCOPED_TRACE(damage.name);
        damageTwoGenerations(damage.apply, {path});
        RecordingLogObserver log;
        PropertyStore store(path);
        // The damaged file held 2, so reading 1 shows the fallback. Going back by one save does
        // not count as lost values.
        EXPECT_EQ(1, store.get("level").int64Value());
        EXPECT_FALSE(store.lostSavedValues());
        EXPECT_TRUE(fs::exists(path + ".damaged-1")) << "set aside, never deleted";
        EXPECT_TRUE(log.contains("Read the previous generation " + previous + ", as " + path + " was damaged"));
        expectSaveReadBack(store, 3);
        // the save left a good newest with the recovered generation before it
        EXPECT_EQ(3, levelInFile(path));
        // The damaged file was moved aside, so the save had no newest file to rename and the good
        // generation was not replaced by it.
        EXPECT_EQ(1, levelInFile(previous));
    }
}

TEST_F(PropertyStoreTest, BothGenerationsDamagedStartEmptyAndSaySo)
{
    for (const DamageInPlace& damage : everyDamageInPlace()) {
        SCOPED_TRACE(damage.name);
        damageTwoGenerations(damage.apply, {path, previous});
        RecordingLogObserver log;
        PropertyStore store(path);
        EXPECT_FALSE(store.has("level"));
        EXPECT_TRUE(store.lostSavedValues());
        EXPECT_TRUE(fs::exists(path + ".damaged-1"));
        EXPECT_TRUE(fs::exists(previous + ".damaged-1"));
        EXPECT_TRUE(log.contains("No generation of " + path + " could be read; starting empty"));
        expectSaveReadBack(store, 4);
    }
}

TEST_F(PropertyStoreTest, KillBetweenTheTwoRenamesReadsThePreviousGeneration)
{
    writeTwoGenerations();
    // the newest was renamed to the previous generation; the new values never left the temporary file
    fs::rename(path, previous);
    // These bytes do not decode, so the temporary file cannot pass for the finished save that a
    // whole one would be.
    writeFileBytes(path + ".tmp", "the new values");
    RecordingLogObserver log;
    PropertyStore store(path);
    // The rename replaced level 1 with level 2, so the previous generation now holds the last
    // completed save and nothing is lost.
    EXPECT_EQ(2, store.get("level").int64Value());
    EXPECT_FALSE(store.lostSavedValues());
    EXPECT_TRUE(log.contains("Read the previous generation " + previous + ", as " + path + " was missing"));
    store.set("level", PropertyValue(int64_t{3}));
    ASSERT_TRUE(store.synchronize());
    EXPECT_EQ(3, levelInFile(path));
    EXPECT_EQ(2, levelInFile(previous));
}

TEST_F(PropertyStoreTest, ARunEndedBeforeItsFirstSaveLeavesThePreviousGenerationToTheNext)
{
    writeTwoGenerations();
    writeFileBytes(path, "not a store at all");
    // This store lives for one statement: it moves the damaged file aside and ends without saving.
    // The next one therefore finds the newest missing, not damaged.
    EXPECT_EQ(1, relaunched().get("level").int64Value());
    RecordingLogObserver log;
    PropertyStore store = relaunched();
    EXPECT_EQ(1, store.get("level").int64Value()) << "the damaged newest is aside, the previous generation stays";
    EXPECT_TRUE(log.contains("Read the previous generation " + previous + ", as " + path + " was missing"));
    expectSaveReadBack(store, 2);
    EXPECT_EQ(1, levelInFile(previous));
}

// Sets errno as the system call would, since the reason the store logs comes from it; the other
// calls stay real.
PropertyStore::ReadCalls openFailsWith(int error)
{
    PropertyStore::ReadCalls calls = PropertyStore::ReadCalls::system();
    calls.open = [error](const char*, int) {
        errno = error;
        return -1;
    };
    return calls;
}

PropertyStore::ReadCalls readFailsWith(int error)
{
    PropertyStore::ReadCalls calls = PropertyStore::ReadCalls::system();
    calls.read = [error](int, void*, size_t) -> ssize_t {
        errno = error;
        return -1;
    };
    return calls;
}

// The end of the file comes after a few bytes, as when it shrinks while read.
PropertyStore::ReadCalls readEndsEarly()
{
    PropertyStore::ReadCalls calls = PropertyStore::ReadCalls::system();
    // The count is behind a shared pointer so that copies of the function go on from the same
    // number. With 5 bytes allowed, the first read gives at most 5 and, once they are used, a read
    // of 0 bytes returns 0, which means the end of the file. The count never starts again, so each
    // store needs its own calls.
    calls.read = [given = std::make_shared<size_t>(0)](int fd, void* buffer, size_t size) -> ssize_t {
        const ssize_t n = ::read(fd, buffer, std::min<size_t>(size, 5 - std::min<size_t>(*given, 5)));
        *given += n > 0 ? static_cast<size_t>(n) : 0;
        return n;
    };
    return calls;
}

std::string withBadChecksum(const std::string& good)
{
    std::string bad = good;
    // Offset 9 comes after 4 magic bytes, 1 format byte and 4 length bytes. The payload stays
    // good; only the checksum stored for it is wrong.
    bad[9] ^= 0x20; // the first byte of the stored CRC-32
    return bad;
}

// Failure comes in one of two ways: calls makes reading fail on a good file, or damage changes the
// file and the system's own calls read it.
struct ReadErrorCase {
    const char* name = nullptr;
    PropertyStore::ReadCalls calls;
    std::string (*damage)(const std::string& good); // null: the file stays good
    const char* reason = nullptr;
    bool isDamage = false;
};

// Only a file read whole that fails to decode is damage; any other error keeps
// the file as it is and never writes over it.
TEST_F(PropertyStoreTest, OnlyDamageMovesTheFileAsideOtherReadErrorsKeepIt)
{
    const ReadErrorCase cases[] = {
        {"permission denied", openFailsWith(EACCES), nullptr, "Permission denied", false},
        {"too many open files", openFailsWith(EMFILE), nullptr, "Too many open files", false},
        {"I/O error", readFailsWith(EIO), nullptr, "Input/output error", false},
        {"short read", readEndsEarly(), nullptr, "short read", false},
        {"bad CRC", PropertyStore::ReadCalls::system(), withBadChecksum, "damaged or truncated", true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        fs::remove_all(folder);
        fs::create_directories(folder);
        writeGoodFile();
        if (c.damage)
            writeFileBytes(path, c.damage(readFileBytes(path)));
        // Taken after any damage, so the same bytes serve both outcomes: they must be in the copy
        // set aside, or still at the path.
        const std::string onDisk = readFileBytes(path);

        RecordingLogObserver log;
        PropertyStore store(path, c.calls);
        EXPECT_FALSE(store.has("kept"));
        EXPECT_TRUE(log.contains("Cannot read " + path + " (" + c.reason + ")"));
        store.set("kept", PropertyValue(int64_t{1}));
        if (c.isDamage) {
            EXPECT_EQ(onDisk, readFileBytes(path + ".damaged-1"));
            EXPECT_TRUE(store.synchronize());
            continue;
        }
        EXPECT_FALSE(fs::exists(path + ".damaged-1"));
        EXPECT_FALSE(store.synchronize());
        EXPECT_TRUE(log.contains("Not writing " + path));
        EXPECT_EQ(onDisk, readFileBytes(path));
        EXPECT_EQ(41, relaunched().get("kept").int64Value());
    }
}

// The previous generation may be whole: writing now would, one save later, rename over it.
TEST_F(PropertyStoreTest, DamagedNewestAndUnreadablePreviousSaveNothing)
{
    writeTwoGenerations();
    writeFileBytes(path, "not a store at all");
    PropertyStore::ReadCalls calls = PropertyStore::ReadCalls::system();
    // Fails for the previous generation alone. The newest is opened for real, so it is read whole,
    // found damaged and moved aside before the store turns to the other.
    calls.open = [this](const char* file, int flags) {
        if (previous == file) {
            errno = EACCES;
            return -1;
        }
        return ::open(file, flags);
    };
    RecordingLogObserver log;
    PropertyStore store(path, calls);
    EXPECT_FALSE(store.lostSavedValues()) << "kept, not lost";
    EXPECT_TRUE(log.contains("Cannot read " + previous + " (Permission denied); keeping it"));
    store.set("level", PropertyValue(int64_t{3}));
    EXPECT_FALSE(store.synchronize());
    EXPECT_EQ(1, levelInFile(previous));
    EXPECT_EQ(1, relaunched().get("level").int64Value());
}

// A kill after the temporary file was flushed, before or between the two renames: that file is the last save and
// becomes the newest generation; one cut short goes, and the file before it stays.
TEST_F(PropertyStoreTest, AKillDuringASaveKeepsTheTemporaryFileWhenItIsWhole)
{
    // kept is the value the next launch must read. previous is the value the file before must
    // hold, or 0 where the case leaves no such file.
    struct Case {
        const char* name = nullptr;
        bool newestThere = true;
        bool cutShort = false;
        int64_t kept = 0;
        int64_t previous = 0;
        const char* line = nullptr;
    };
    const Case kCases[] = {
        {"before the renames", true, false, 99, 41, "Kept the complete temporary file "},
        {"between the renames", false, false, 99, 41, "Kept the complete temporary file "},
        {"while the temporary file was written", true, true, 41, 0, "Removed the stale temporary file "},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.name);
        fs::remove_all(folder);
        writeGoodFile();
        // old holds 41 and saved, below, holds 99. The newer store is there just to make real
        // bytes for the temporary file; the folder is then rearranged to the moment of the kill.
        const std::string old = readFileBytes(path);
        {
            PropertyStore newer(path);
            newer.set("kept", PropertyValue(int64_t{99}));
            ASSERT_TRUE(newer.synchronize());
        }
        std::string saved = readFileBytes(path);
        if (c.cutShort)
            saved.resize(saved.size() / 2);
        writeFileBytes(path + ".tmp", saved);
        // The newer save left its own previous generation, which would not exist yet at two of the
        // three moments.
        fs::remove(previous);
        // between the renames the newest is already the previous generation
        writeFileBytes(c.newestThere ? path : previous, old);
        if (!c.newestThere)
            fs::remove(path);
        writeFileBytes(path + ".tmp2", "not the store's");
        RecordingLogObserver log;
        PropertyStore store = relaunched();
        // A whole temporary file gives 99 and the old file becomes the previous generation with
        // 41. Cut to half it does not decode, so it is removed and the launch reads 41 from the
        // newest.
        EXPECT_EQ(c.kept, store.get("kept").int64Value());
        EXPECT_TRUE(log.contains(c.line + path + ".tmp")) << (log.lines().empty() ? "" : log.lines()[0]);
        EXPECT_FALSE(fs::exists(path + ".tmp"));
        EXPECT_TRUE(fs::exists(path + ".tmp2")) << "a similar name stays";
        EXPECT_EQ(log.count("[E] "), 0u);
        if (c.previous != 0) {
            EXPECT_EQ(c.previous, PropertyStore(previous).get("kept").int64Value()) << "the file before is kept";
        }
        store.set("kept", PropertyValue(int64_t{42}));
        ASSERT_TRUE(store.synchronize());
        EXPECT_EQ(42, relaunched().get("kept").int64Value());
        EXPECT_FALSE(fs::exists(path + ".tmp"));
    }
}

TEST_F(PropertyStoreTest, FailedWriteKeepsTheOldFileAndTheValues)
{
    writeGoodFile();
    const std::string old = readFileBytes(path);
    // Loads before the folder takes the temporary name, so only the save meets it.
    PropertyStore store(path);
    store.set("kept", PropertyValue(int64_t{5}));
    // the temporary file cannot be made: a folder is in its place
    fs::create_directories(path + ".tmp");
    {
        RecordingLogObserver log;
        EXPECT_FALSE(store.synchronize());
        EXPECT_TRUE(log.contains("Cannot write " + path));
    }
    EXPECT_EQ(old, readFileBytes(path));
    EXPECT_EQ(5, store.get("kept").int64Value());
    fs::remove(path + ".tmp");
    // No set is needed first: the value from the failed save is still waiting in memory.
    ASSERT_TRUE(store.synchronize());
    EXPECT_EQ(5, relaunched().get("kept").int64Value());
}

// block and unblock are plain function pointers without captures, so what they need to keep
// between them, the folder made read-only, lives in the optional of the caller.
struct WriteFailureCase {
    const char* name = nullptr;
    // makes the next writes fail; false when this process cannot be stopped that way
    bool (*block)(const fs::path& folder, const std::string& path, std::optional<ReadOnlyFolder>& readOnly);
    void (*unblock)(const std::string& path, std::optional<ReadOnlyFolder>& readOnly);
    const char* reason = nullptr;
};

const WriteFailureCase kWriteFailureCases[] = {
    {"read-only folder",
     [](const fs::path& folder, const std::string&, std::optional<ReadOnlyFolder>& readOnly) {
         // The object has to outlive this call: the folder is read-only as long as it lives, and
         // unblock ends that by resetting the optional. A user such as root is not stopped by the
         // mode, and then this returns false.
         readOnly.emplace(folder);
         return readOnly->stopsWrites();
     },
     [](const std::string&, std::optional<ReadOnlyFolder>& readOnly) { readOnly.reset(); }, "Permission denied"},
    {"a folder where the temporary file goes",
     [](const fs::path&, const std::string& path, std::optional<ReadOnlyFolder>&) {
         return fs::create_directories(path + ".tmp");
     },
     [](const std::string& path, std::optional<ReadOnlyFolder>&) { fs::remove(path + ".tmp"); }, "Is a directory"},
};

// Every failed write reaches the owner with its reason; the log tells it once; the
// values wait for the next save, which logs nothing when it works.
TEST_F(PropertyStoreTest, AFailedWriteIsReportedEachTimeAndLoggedOnce)
{
    std::string skipped;
    for (const auto& c : kWriteFailureCases) {
        SCOPED_TRACE(c.name);
        fs::remove_all(folder);
        fs::create_directories(folder);
        writeGoodFile();
        const std::string old = readFileBytes(path);
        PropertyStore store(path);
        std::vector<std::string> told;
        store.setWriteFailedHandler([&](const std::string& reason) { told.push_back(reason); });
        store.set("kept", PropertyValue(int64_t{6}));
        std::optional<ReadOnlyFolder> readOnly;
        if (!c.block(folder, path, readOnly)) {
            // Undone even when it had no effect, so the next pass can clear the folder.
            c.unblock(path, readOnly);
            skipped += std::string(" ") + c.name;
            continue;
        }
        {
            RecordingLogObserver log;
            EXPECT_FALSE(store.synchronize());
            // A value set between two failures joins the first; neither is dropped, and the single
            // save that works writes both.
            store.set("later", PropertyValue(true));
            EXPECT_FALSE(store.synchronize());
            EXPECT_EQ(told, (std::vector<std::string>{c.reason, c.reason}));
            EXPECT_EQ(log.count("Cannot write " + path + ": " + c.reason), 1u);
            EXPECT_EQ(log.messages.size(), 1u);
        }
        EXPECT_EQ(old, readFileBytes(path));
        c.unblock(path, readOnly);
        RecordingLogObserver log;
        EXPECT_TRUE(store.synchronize());
        EXPECT_TRUE(log.lines().empty());
        EXPECT_EQ(told.size(), 2u) << "a success is not reported";
        EXPECT_EQ(6, relaunched().get("kept").int64Value());
        EXPECT_TRUE(relaunched().get("later").boolValue());
    }
    // Skipping is left to the end so that the cases that can run have run, and a skipped one is
    // named rather than passing unseen.
    if (!skipped.empty())
        GTEST_SKIP() << "the folder's mode does not stop this user's writes (root?); not run:" << skipped;
}

// One line per reason while saves keep failing; after a good write a failure is news again.
TEST_F(PropertyStoreTest, EachReasonIsLoggedOnceUntilAWriteWorks)
{
    const std::string inTheWay = path + ".tmp";
    const std::string isADirectory = "Cannot write " + path + ": Is a directory";
    const std::string notADirectory = "Cannot write " + path + ": Not a directory";
    PropertyStore store(path);
    RecordingLogObserver log;
    // n lives in the lambda, which is why it is mutable; a new value on each call gives each save
    // something to write.
    auto saveOnce = [&, n = int64_t{0}]() mutable {
        store.set("n", PropertyValue(++n));
        return store.synchronize();
    };

    fs::create_directories(inTheWay);
    EXPECT_FALSE(saveOnce());
    EXPECT_FALSE(saveOnce());
    fs::remove(inTheWay);
    // the folder itself replaced by a file
    fs::remove_all(folder);
    writeFileBytes(folder, "not a folder");
    EXPECT_FALSE(saveOnce());
    EXPECT_FALSE(saveOnce());
    // folder is the plain file here. It goes, and the line below makes the real folder again
    // together with the obstacle in it.
    fs::remove(folder);
    fs::create_directories(inTheWay);
    // The first reason returns after another came between. Remembering just the latest reason
    // would log it again here; the count stays 1.
    EXPECT_FALSE(saveOnce());
    EXPECT_EQ(log.count(isADirectory), 1u);
    EXPECT_EQ(log.count(notADirectory), 1u);

    fs::remove(inTheWay);
    // The good write clears what was already logged, so the next failure makes a second line of
    // the first reason: 2 + 1 = 3 in all.
    EXPECT_TRUE(saveOnce());
    fs::create_directories(inTheWay);
    EXPECT_FALSE(saveOnce());
    EXPECT_EQ(log.count(isADirectory), 2u);
    EXPECT_EQ(log.messages.size(), 3u);
}

// A file kept untouched refuses every save on purpose: one line, and each refusal reported with why, so the player
// can be told.
TEST_F(PropertyStoreTest, ARefusedWriteIsLoggedOnceAndReported)
{
    writeGoodFile();
    // The file is whole, but this store cannot open it, so it does not know the 41 it would be
    // replacing.
    PropertyStore store(path, openFailsWith(EACCES));
    std::vector<std::string> told;
    store.setWriteFailedHandler([&](const std::string& reason) { told.push_back(reason); });
    RecordingLogObserver log;
    for (int64_t n = 0; n < 3; ++n) {
        store.set("kept", PropertyValue(n));
        EXPECT_FALSE(store.synchronize());
    }
    EXPECT_EQ(log.count("Not writing " + path), 1u);
    ASSERT_EQ(told.size(), 3u);
    EXPECT_EQ(told[0], "it could not be read, and writing would replace its values");
    EXPECT_EQ(41, relaunched().get("kept").int64Value());
}

TEST_F(PropertyStoreTest, StandardStoreCanBeReplaced)
{
    auto mine = std::make_shared<PropertyStore>(path);
    PropertyStore::setStandard(mine);
    EXPECT_EQ(mine, PropertyStore::standard());
    // Null drops the replacement, and the next call to standard gives a store on the default path.
    PropertyStore::setStandard(nullptr);
    EXPECT_EQ(PropertyStore::defaultPath(), PropertyStore::standard()->path());
    PropertyStore::setStandard(nullptr);
}

// nullopt leaves a variable unset, which is not the same as set to nothing. The config test uses
// the same struct and puts XDG_CONFIG_HOME in xdgDataHome.
struct FolderCase {
    const char* name = nullptr;
    std::optional<std::string> nxkitHome;
    std::optional<std::string> xdgDataHome;
    std::optional<std::string> home;
    std::string expected;
};

// Restores the variables the test changes.
class SavedEnvironment {
public:
    explicit SavedEnvironment(std::initializer_list<const char*> names)
    {
        for (const char* name : names) {
            // Copied into a string because the pointer from getenv may not survive a later setenv
            // of the same name. A variable that was not set is kept as nullopt, so that it is
            // unset again and not left empty.
            const char* value = std::getenv(name);
            m_saved.push_back({name, value ? std::optional<std::string>(value) : std::nullopt});
        }
    }
    ~SavedEnvironment()
    {
        for (const auto& [name, value] : m_saved)
            set(name, value);
    }
    static void set(const char* name, const std::optional<std::string>& value)
    {
        if (value)
            ::setenv(name, value->c_str(), 1);
        else
            ::unsetenv(name);
    }

private:
    std::vector<std::pair<const char*, std::optional<std::string>>> m_saved;
};

TEST(ApplicationDataFolder, FollowsNxkitHomeThenXdg)
{
    // Must come before the first set below. Its destructor puts the variables back however the
    // test ends.
    SavedEnvironment saved({"NXKIT_HOME", "XDG_DATA_HOME", "HOME"});
    // Under NXKIT_HOME the folder is data; under an XDG or default data home it is nxkit. HOME is
    // set in each case, so a wrong order of choice shows as another path. A relative XDG path is
    // skipped and the default used, as the XDG rules ask.
    const FolderCase cases[] = {
        {"NXKIT_HOME wins", "/t/nx", "/t/xdg", "/t/home", "/t/nx/data"},
        {"XDG data home", std::nullopt, "/t/xdg", "/t/home", "/t/xdg/nxkit"},
        {"empty NXKIT_HOME is unset", "", "/t/xdg", "/t/home", "/t/xdg/nxkit"},
        {"default data home", std::nullopt, std::nullopt, "/t/home", "/t/home/.local/share/nxkit"},
        {"relative XDG path is ignored", std::nullopt, "rel/xdg", "/t/home", "/t/home/.local/share/nxkit"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        SavedEnvironment::set("NXKIT_HOME", c.nxkitHome);
        SavedEnvironment::set("XDG_DATA_HOME", c.xdgDataHome);
        SavedEnvironment::set("HOME", c.home);
        EXPECT_EQ(c.expected, NX3::applicationDataFolder());
    }
}

TEST(ApplicationDataFolder, ConfigFolderFollowsNxkitHomeThenXdg)
{
    SavedEnvironment saved({"NXKIT_HOME", "XDG_CONFIG_HOME", "HOME"});
    const FolderCase cases[] = {
        {"NXKIT_HOME wins", "/t/nx", "/t/xdg", "/t/home", "/t/nx/config"},
        {"XDG config home", std::nullopt, "/t/xdg", "/t/home", "/t/xdg/nxkit"},
        {"default config home", std::nullopt, std::nullopt, "/t/home", "/t/home/.config/nxkit"},
        {"relative XDG path is ignored", std::nullopt, "rel/xdg", "/t/home", "/t/home/.config/nxkit"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        SavedEnvironment::set("NXKIT_HOME", c.nxkitHome);
        SavedEnvironment::set("XDG_CONFIG_HOME", c.xdgDataHome);
        SavedEnvironment::set("HOME", c.home);
        EXPECT_EQ(c.expected, NX3::applicationConfigFolder());
    }
}

} // namespace
