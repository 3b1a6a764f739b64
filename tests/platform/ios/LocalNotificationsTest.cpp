/*
 * Checks the list of local notifications that is kept in localNotifications.txt in the application
 * data folder. Scheduling and cancelling change that file, and getScheduledLocalNotifications
 * reads it back, so most tests change the list through one call and look at it through the other.
 * The fixture removes the file first, which gives each of its tests an empty list. The clean-up at
 * start-up is tested in a child process, where the notifications have not been used yet.
 */
#include "nxkit/platform/ios/LocalNotifications.h"

#include "nxkit/core/ApplicationDataFolder.h"
#include "nxkit/core/ZAutoreleasePool.h"
#include "nxkit/core/ZString.h"
#include "nxkit/platform/host/AtomicFileWrite.h"
#include "nxkit/platform/ios/ZNativeClock.h"

#include "tests/core/RecordingLogObserver.h"
#include "tests/platform/ios/ScopedTestHome.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <sys/stat.h>

namespace {

using ZNative::LocalNotification;

class LocalNotificationsTest : public ::testing::Test {
protected:
    LocalNotificationsTest()
    {
        // The home member is built before this body runs, so the path already lies in the test's
        // own folder. A file left by an earlier run would add its entries to the counts below.
        std::remove((NX3::applicationDataFolder() + "/localNotifications.txt").c_str());
        ZNative::registerForNotifications();
    }
    ~LocalNotificationsTest() override { ZAutoreleasePool::drain(); }

    static void schedule(int id, const std::string& text, int delay, bool withSound)
    {
        ZNative::scheduleLocalNotification(id, ZString::createWithStdString(text), delay, withSound);
    }

    ScopedTestHome home;

    static std::string filePath() { return NX3::applicationDataFolder() + "/localNotifications.txt"; }

    // the inode changes with every rename over the file
    static ino_t fileInode()
    {
        struct stat info {};
        // A missing file gives 0, so a file that disappears also counts as a change.
        return ::stat(filePath().c_str(), &info) == 0 ? info.st_ino : 0;
    }

    static std::vector<std::string> ids()
    {
        std::vector<std::string> ids;
        for (const LocalNotification& n : ZNative::getScheduledLocalNotifications())
            ids.push_back(n.id);
        return ids;
    }
};

TEST_F(LocalNotificationsTest, CancelRemovesOnlyThatId)
{
    // 15 and 50 contain the digit 5 and must survive, so ids are compared whole. After 5 is
    // scheduled twice, one cancel leaves no entry with it.
    for (int id : {5, 15, 50, 5})
        schedule(id, "come back", 60, false);
    ZNative::cancelLocalNotification(5);
    EXPECT_EQ(ids(), (std::vector<std::string>{"15", "50"}));
    // Cancelling an id that is not in the list changes nothing.
    ZNative::cancelLocalNotification(7);
    EXPECT_EQ(ids(), (std::vector<std::string>{"15", "50"}));
}

struct SettingsCase {
    const char* name;
    ZNative::NotificationSettings settings;
    bool withSound;
    std::string body;
    bool sound;
    int badge;
};

TEST_F(LocalNotificationsTest, KeepsOnlyWhatTheSettingsAllow)
{
    // The text holds a tab, a line break and a backslash. The file separates fields with tabs and
    // entries with line breaks, so these characters have to be escaped on writing and restored on
    // reading.
    const SettingsCase cases[] = {
        {"everything allowed", {true, true, true}, true, "tab\there\nline \\", true, 1},
        {"sound switched off", {true, true, false}, true, "tab\there\nline \\", false, 1},
        {"sound not asked for", {true, true, true}, false, "tab\there\nline \\", false, 1},
        {"nothing allowed still schedules", {false, false, false}, true, "", false, 0},
    };
    for (const SettingsCase& c : cases) {
        SCOPED_TRACE(c.name);
        // Removes the entry of the case before, so the list holds exactly one and index 0 is the
        // new one.
        ZNative::cancelLocalNotification(1);
        ZNative::setNotificationSettings(c.settings);
        // The clock is read on both sides of the call, as the moment used inside is not known: the
        // fire date must lie between before + 30 and after + 30.
        const double before = ZNative::getCurrentTime();
        schedule(1, "tab\there\nline \\", 30, c.withSound);
        const double after = ZNative::getCurrentTime();
        const std::vector<LocalNotification> scheduled = ZNative::getScheduledLocalNotifications();
        ASSERT_EQ(scheduled.size(), 1u);
        EXPECT_EQ(scheduled[0].alertBody, c.body);
        EXPECT_EQ(scheduled[0].alertAction, "");
        EXPECT_EQ(scheduled[0].sound, c.sound);
        EXPECT_EQ(scheduled[0].badge, c.badge);
        EXPECT_GE(scheduled[0].fireDate, before + 30);
        EXPECT_LE(scheduled[0].fireDate, after + 30);
    }
    // The last case left every setting switched off.
    EXPECT_FALSE(ZNative::areNotificationsEnabled());
}

TEST_F(LocalNotificationsTest, WritesTheFileOnlyWhenTheListChanges)
{
    ZNative::cancelLocalNotification(9);
    EXPECT_FALSE(std::filesystem::exists(filePath())) << "an empty list needs no file";
    schedule(9, "come back", 60, false);
    schedule(10, "come back", 60, false);
    const ino_t written = fileInode();
    // The count and the inode check the same thing in two ways: the count comes from the code
    // under test, the inode from the file system.
    const int writes = ZNative::localNotificationFileWrites();
    // what the game does on every pass while nothing is due
    for (int pass = 0; pass < 650; ++pass) {
        ZNative::cancelLocalNotification(11);
        ZNative::getScheduledLocalNotifications();
    }
    EXPECT_EQ(ZNative::localNotificationFileWrites(), writes);
    EXPECT_EQ(fileInode(), written);

    ZNative::cancelLocalNotification(9);
    EXPECT_EQ(ZNative::localNotificationFileWrites(), writes + 1);
    EXPECT_EQ(ids(), (std::vector<std::string>{"10"}));
}

// The schedule file is bounded: past 1024 entries the rest are left out, past 256 KiB it reads as empty (and the
// next change writes over it), damaged lines are skipped; each with one line.
TEST_F(LocalNotificationsTest, TheScheduleFileIsReadWithinItsBounds)
{
    const auto entries = [](size_t count, const std::string& text) {
        std::string bytes;
        // Each line has seven fields separated by tabs, with a fire date far in the future. With a
        // one-digit id everything but the text takes 24 bytes, which the size cases below build
        // on.
        for (size_t i = 0; i < count; ++i)
            bytes += std::to_string(i) + "\t99999999999\tUTC\t" + text + "\t\t0\t0\n";
        return bytes;
    };
    struct Case {
        const char* name;
        std::string bytes;
        size_t read;
        const char* line;
    };
    const Case cases[] = {
        {"at the entry bound", entries(1024, "x"), 1024, nullptr},
        {"past the entry bound", entries(1025, "x"), 1024, "lists more than 1024 notifications; the rest are left out"},
        {"damaged lines", "one\ttwo\n" + entries(2, "x") + "three\n", 2, "Skipping 2 damaged scheduled notifications."},
        {"at the size bound", entries(1, std::string(256 * 1024 - 24, 'x')), 1, nullptr},
        {"past the size bound", entries(1, std::string(256 * 1024, 'x')), 0,
         "file is 262168 bytes, more than 262144; read as empty"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(NX3::Host::writeFileAtomically(filePath(), c.bytes));
        RecordingLogObserver log;
        EXPECT_EQ(ZNative::getScheduledLocalNotifications().size(), c.read);
        // One message covers a whole read: the two damaged lines share one, and a file within its
        // bounds logs nothing.
        EXPECT_EQ(log.messages.size(), c.line ? 1u : 0u);
        if (c.line) {
            EXPECT_TRUE(log.contains(c.line)) << log.faults();
        }
    }
    // The file on disk is still the oversized one from the last case; its entry does not come back
    // when the new one is written.
    schedule(5, "after the refused file", 60, false);
    EXPECT_EQ(ids(), (std::vector<std::string>{"5"})) << "the next change writes over the refused file";
}

// Runs in a fresh process, so the start-up of the notifications is the one under test.
bool staleTemporaryGoesAtStartUp(const std::string& folder)
{
    // A temporary file is known by a dot and six letters or digits after the full name. The kept
    // names each miss by one thing: five characters, seven characters, a dash, another file's
    // name.
    const std::string stale = folder + "/localNotifications.txt.a1B2c3";
    const char* kept[] = {"localNotifications.txt.a1B2c", "localNotifications.txt.a1B2c3d", "localNotifications.txt.a1-2c3",
                          "otherFile.txt.a1B2c3"};
    NX3::Host::writeFileAtomically(stale, "left by a killed run");
    for (const char* name : kept)
        NX3::Host::writeFileAtomically(folder + "/" + name, "not ours to remove");
    // The first use of the notifications in this process triggers the clean-up, so all the files
    // have to exist before it.
    ZNative::getScheduledLocalNotifications();
    bool keptAll = true;
    for (const char* name : kept)
        keptAll = keptAll && std::filesystem::exists(folder + "/" + name);
    return keptAll && !std::filesystem::exists(stale);
}

TEST(LocalNotificationsStartUp, RemovesOnlyOurStaleTemporaryFiles)
{
    ScopedTestHome home;
    std::filesystem::remove_all(home.path);
    // The threadsafe style starts the test program anew for the child instead of just forking, so
    // nothing this process has already started is carried over. The exit code brings back the
    // result.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(std::exit(staleTemporaryGoesAtStartUp(NX3::applicationDataFolder()) ? 0 : 1), testing::ExitedWithCode(0), "");
}

} // namespace
