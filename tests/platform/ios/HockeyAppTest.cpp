/*
 * Checks that the last log lines survive a crash, and that the service around the logger
 * registers, points it at a file and stores a user id. The crash tests start a child process that
 * logs, dies of a signal and leaves a file, which the parent then reads back. The other tests call
 * the logger and the service within this process. Those share the process-wide logger, the signal
 * handlers and the standard property store, so a test that changes one of them resets it before it
 * ends.
 */
#include "nxkit/platform/ios/HockeyApp.h"

#include "nxkit/core/ApplicationDataFolder.h"
#include "nxkit/core/Preferences.h"
#include "nxkit/core/PropertyStore.h"
#include "nxkit/core/Services.h"
#include "nxkit/core/ZAutoreleasePool.h"
#include "nxkit/platform/host/AtomicFileWrite.h"
#include "nxkit/platform/host/CrashSignals.h"
#include "nxkit/platform/ios/HockeyAppLogger.h"
#include "tests/core/RecordingLogObserver.h"
#include "tests/platform/ios/ScopedTestHome.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <csignal>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <mutex>
#include <sstream>
#include <vector>

namespace NX3 {

// The logger's own lock, to stand for a crash inside addMessage.
struct HockeyAppLoggerTestAccess {
    static std::mutex& appendLock(HockeyAppLogger& logger) { return logger.m_mutex; }
};

} // namespace NX3

namespace {

// Line breaks are dropped, and a break at the very end adds no empty entry, so 70 terminated lines
// give 70 entries. Text after the last break still counts as a line, which is how the end marker
// becomes an entry of its own in the locked crash test.
std::vector<std::string> splitLines(const std::string& text)
{
    std::vector<std::string> lines;
    std::istringstream in(text);
    std::string line;
    while (std::getline(in, line))
        lines.push_back(line);
    return lines;
}

// A real invalid access; the undefined-behaviour checker would stop it before the signal.
__attribute__((no_sanitize("undefined"))) void writeThroughNull()
{
    // Volatile keeps the optimiser from dropping the store, so the processor really faults.
    volatile int* nowhere = nullptr;
    *nowhere = 1;
}

// Logs 71 numbered messages, then dies of the signal inside a child process.
// A child only forked from this process may find a lock of the allocator held by another of its threads
// and never start the log writer: the crashing child starts this binary again instead.
void crashInFreshProcess()
{
    // Googletest puts its flags back after each test, so every crash test has to call this itself,
    // ahead of its EXPECT_EXIT.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
}

// The test's folder; the restarted child is handed it in the environment, since its own home differs.
std::string crashFolder()
{
    // The first call in the parent fills the variable. Later calls and the restarted child take
    // this branch, so both processes build the same file name.
    if (const char* given = std::getenv("NX_TEST_CRASH_FOLDER"))
        return given;
    const ScopedTestHome home;
    std::filesystem::create_directories(home.path);
    setenv("NX_TEST_CRASH_FOLDER", home.path.c_str(), 1);
    return home.path;
}

// Runs only in the child and never returns, so the logger on this stack frame is still alive when
// the signal handler gets its address.
[[noreturn]] void crashingChild(const std::string& path, int signal)
{
    NX3::HockeyAppLogger logger(NX3::HockeyAppLogger::kDefaultMaxLines);
    logger.setFilePath(path);
    NX3::Host::installCrashSignalHandlers({&logger, &NX3::HockeyAppLogger::crashHandler});
    // Messages 0 to 70 are one more than the logger keeps, so message 0 falls out and 1 to 70
    // remain. They go through NX3::log, not addMessage, and so also cover the way from the general
    // log into the logger.
    for (int i = 0; i < 71; ++i)
        NX3::log(NX3::LogLevel::Info, "Crash", "message %1", i);
    // A segmentation fault comes from a real bad access; the other signals are raised by hand.
    if (signal == SIGSEGV)
        writeThroughNull();
    raise(signal);
    // Reached only if the signal did not end the process. The exit code 0 then fails the
    // KilledBySignal check in the parent.
    _exit(0);
}

class HockeyAppCrash : public testing::TestWithParam<int> {};

// One signal a test, so the child that starts this binary again meets no other case's crash on its way.
TEST_P(HockeyAppCrash, ACrashedChildLeavesTheLastSeventyLines)
{
#if defined(__SANITIZE_THREAD__)
    GTEST_SKIP() << "ThreadSanitizer cannot start the log writer in a child forked from a threaded process";
#endif
    const int signal = GetParam();
    const std::string path = crashFolder() + "/crash-" + std::to_string(signal) + ".log";
    // The restarted child runs this body again up to EXPECT_EXIT, so it deletes the file too, but
    // before it crashes. The log it writes afterwards is left for the parent.
    std::filesystem::remove(path);
    crashInFreshProcess();
    // The child has to die of the signal itself, so the handler must let the signal take its
    // course after writing; a handler that exited normally would fail here.
    EXPECT_EXIT(crashingChild(path, signal), testing::KilledBySignal(signal), "");

    std::string text;
    ASSERT_TRUE(NX3::Host::readWholeFile(path, text));
    // Guards the subtraction below: with a file shorter than the marker the unsigned difference
    // would wrap round and substr would throw.
    ASSERT_GE(text.size(), std::strlen(NX3::kHockeyAppEndOfLog));
    EXPECT_EQ(NX3::kHockeyAppEndOfLog, text.substr(text.size() - std::strlen(NX3::kHockeyAppEndOfLog)));
    const std::vector<std::string> lines = splitLines(text.substr(0, text.size() - std::strlen(NX3::kHockeyAppEndOfLog)));
    ASSERT_EQ(70u, lines.size());
    // "YYYY-MM-DD hh:mm:ss " then the log's own line
    EXPECT_EQ(NX3::Log::formatLine(NX3::LogLevel::Info, "Crash", "message 1", false), lines.front().substr(20));
    EXPECT_EQ(NX3::Log::formatLine(NX3::LogLevel::Info, "Crash", "message 70", false), lines.back().substr(20));
    // Only the owner may read or write the log, which is mode 0600.
    EXPECT_EQ(std::filesystem::perms::owner_read | std::filesystem::perms::owner_write,
        std::filesystem::status(path).permissions());
}

// The abbreviated signal name, such as SEGV, becomes the last part of the test name, so a failure
// tells which signal it was.
INSTANTIATE_TEST_SUITE_P(Signals, HockeyAppCrash, testing::Values(SIGSEGV, SIGABRT, SIGBUS, SIGFPE, SIGILL),
    [](const testing::TestParamInfo<int>& info) { return std::string(sigabbrev_np(info.param)); });

// Crashes while the logger's lock is held, as a fault inside addMessage would.
[[noreturn]] void childCrashingInsideTheLogger(const std::string& path)
{
    NX3::HockeyAppLogger logger(3);
    logger.setFilePath(path);
    NX3::Host::installCrashSignalHandlers({&logger, &NX3::HockeyAppLogger::crashHandler});
    // With room for three lines, the first of these four messages is pushed out and kept 1 to kept
    // 3 stay.
    for (int i = 0; i < 4; ++i)
        logger.addMessage(NX3::LogLevel::Info, "Crash", "kept " + std::to_string(i));
    // Never unlocked: a crash handler that waited for this lock would hang the child and the log
    // would not appear.
    NX3::HockeyAppLoggerTestAccess::appendLock(logger).lock();
    raise(SIGABRT);
    _exit(0);
}

TEST(HockeyAppLockedCrash, ACrashWhileTheLoggerHoldsItsLockStillWritesTheLog)
{
#if defined(__SANITIZE_THREAD__)
    GTEST_SKIP() << "ThreadSanitizer cannot start the log writer in a child forked from a threaded process";
#endif
    const std::string path = crashFolder() + "/locked-crash.log";
    crashInFreshProcess();
    EXPECT_EXIT(childCrashingInsideTheLogger(path), testing::KilledBySignal(SIGABRT), "");
    std::string text;
    ASSERT_TRUE(NX3::Host::readWholeFile(path, text));
    const std::vector<std::string> lines = splitLines(text);
    // Three kept lines and the end marker, which is not cut off here as it is in the test above.
    ASSERT_EQ(4u, lines.size());
    EXPECT_EQ(NX3::Log::formatLine(NX3::LogLevel::Info, "Crash", "kept 1", false), lines[0].substr(20));
    EXPECT_EQ(NX3::Log::formatLine(NX3::LogLevel::Info, "Crash", "kept 3", false), lines[2].substr(20));
    EXPECT_EQ(NX3::kHockeyAppEndOfLog, lines[3]);
}

TEST(HockeyAppLogger, CutsALongLineAndKeepsItsLineBreak)
{
    NX3::HockeyAppLogger logger(2);
    logger.addMessage(NX3::LogLevel::Info, "Long", std::string(5000, 'x'));
    logger.addMessage(NX3::LogLevel::Info, "Short", "after");
    const std::list<std::string> lines = logger.copyLines();
    ASSERT_EQ(2u, lines.size());
    // The limit includes the line break: the 5000 characters are shortened so that the break still
    // fits as the last byte. Without it the next message would run on in the same line.
    EXPECT_EQ(NX3::HockeyAppLogger::kMaxLineBytes, lines.front().size());
    EXPECT_EQ('\n', lines.front().back());
    EXPECT_EQ(NX3::Log::formatLine(NX3::LogLevel::Info, "Short", "after", true), lines.back().substr(20));
}

// The parameterised cases are listed as Signals/HockeyAppCrash, so this plain test forms a
// separate suite. The handler is called as an ordinary function, without a signal, and has to come
// back.
TEST(HockeyAppCrash, AnUnwritableLogIsHandledWithoutWaiting)
{
    NX3::HockeyAppLogger logger(3);
    ASSERT_TRUE(logger.isActive());
    logger.setFilePath("/nonexistent-folder/HockeyAppLogs");
    NX3::HockeyAppLogger::crashHandler(&logger);
    // Says that the handler is done with the log, not that a file exists; the folder is missing,
    // so nothing could be created.
    EXPECT_TRUE(logger.isWritten());
    EXPECT_FALSE(std::filesystem::exists("/nonexistent-folder/HockeyAppLogs"));
}

TEST(HockeyAppLogger, KeepsTheLastLinesAndWritesNothingOnACleanExit)
{
    const ScopedTestHome home;
    const std::string path = home.path + "/HockeyAppLogs";
    ASSERT_TRUE(NX3::Host::writeFileAtomically(path, "earlier crash"));
    {
        // The inner scope destroys the logger before the file is read again, which shows that its
        // destructor leaves the earlier log alone.
        NX3::HockeyAppLogger logger(2);
        logger.setFilePath(path);
        logger.addMessage(NX3::LogLevel::Debug, "A", "one");
        logger.addMessage(NX3::LogLevel::Warning, "B", "two");
        logger.addMessage(NX3::LogLevel::Error, "C", "three");
        const std::list<std::string> lines = logger.copyLines();
        ASSERT_EQ(2u, lines.size());
        EXPECT_EQ(NX3::Log::formatLine(NX3::LogLevel::Warning, "B", "two", true), lines.front().substr(20));
        // readLog gives the content of the file, not the lines held in memory.
        EXPECT_EQ("earlier crash", logger.readLog());
    }
    std::string text;
    ASSERT_TRUE(NX3::Host::readWholeFile(path, text));
    EXPECT_EQ("earlier crash", text);
}

// Keeps the user id and the path in plain fields, so a test can set them and look at them without
// preferences or a real cache folder.
class RecordingStuff : public HockeyAppInternal::IFrameworkDependantStuff {
public:
    void setUserId(const std::string& id) override { userId = id; }
    std::string getUserId() override { return userId; }
    std::string getLogFilePath() override { return path; }

    std::string userId;
    std::string path;
};

// Searches for a part of each line, since a kept line begins with a time stamp that the test
// cannot know. It reads the process-wide logger, so lines of earlier tests may still be among
// those searched.
bool keptLineHolds(const std::string& text)
{
    for (const std::string& line : NX3::HockeyAppLogger::instance().copyLines()) {
        if (line.find(text) != std::string::npos)
            return true;
    }
    return false;
}

struct RegistrationCase {
    const char* name;
    const char* live;
    const char* beta;
    bool registered;
    // Whether the message about the missing debug identifier is expected. It appears only when
    // there is a live identifier without a beta one; with neither, nothing is registered and
    // nothing is said.
    bool warned;
};

TEST(HockeyApp, RegistersOnlyWithALiveIdentifierAndNeverLogsIt)
{
    const ScopedTestHome home;
    const RegistrationCase cases[] = {
        {"default build", "", "", false, false},
        {"beta only", "", "0123456789abcdef0123456789abcdef", false, false},
        {"both", "fedcba9876543210fedcba9876543210", "0123456789abcdef0123456789abcdef", true, false},
        {"live only", "fedcba9876543210fedcba9876543210", "", true, true},
    };
    for (const RegistrationCase& c : cases) {
        SCOPED_TRACE(c.name);
        RecordingLogObserver observer;
        NX3::Services services;
        NX3::HockeyApp::registerService(services, c.live, c.beta);
        EXPECT_EQ(c.registered, services.get<NX3::IHockeyApp>() != nullptr);
        EXPECT_EQ(c.warned, observer.contains("Unspecified application debug identifier."));
        for (const std::string& line : observer.lines()) {
            // Looks for the first eight characters only, so an identifier that was logged in
            // shortened form would be caught as well.
            EXPECT_EQ(std::string::npos, line.find("fedcba98")) << line;
            EXPECT_EQ(std::string::npos, line.find("01234567")) << line;
        }
        // Lets go of the registered service within its own row, so the next one starts from
        // nothing.
        services.releaseAll();
    }
    // later tests of this process crash on purpose only in children of their own
    NX3::Host::installCrashSignalHandlers({});
}

TEST(HockeyApp, PointsTheProcessLoggerAtTheLogFile)
{
    const ScopedTestHome home;
    auto stuff = std::make_shared<RecordingStuff>();
    // The log goes into a subfolder, to show that constructing the service creates the folder it
    // needs.
    stuff->path = home.path + "/cache/HockeyAppLogs";
    stuff->userId = "player-7";
    {
        // The inner scope ends the service while the logger lives on, so the message from its
        // destructor can still be found afterwards.
        NX3::HockeyApp app(stuff, "fedcba9876543210fedcba9876543210", "");
        EXPECT_EQ(stuff->path, NX3::HockeyAppLogger::instance().getFilePath());
        EXPECT_TRUE(std::filesystem::is_directory(home.path + "/cache"));
        EXPECT_TRUE(keptLineHolds(NX3::Log::formatLine(NX3::LogLevel::Trace, "Hockeyapp", "Hockeyapp manager created.", true)));
        app.setUserId("player-8");
        EXPECT_EQ("player-8", stuff->userId);
    }
    EXPECT_TRUE(keptLineHolds(NX3::Log::formatLine(NX3::LogLevel::Trace, "Hockeyapp", "Hockeyapp manager destroyed.", true)));
    // The logger outlives this test, so it must not go on pointing into the test's home folder.
    NX3::HockeyAppLogger::instance().setFilePath("");
    NX3::Host::installCrashSignalHandlers({});
}

TEST(HockeyAppFrameworkStuff, KeepsTheUserIdInThePreferencesAtOnce)
{
    const ScopedTestHome home;
    const std::string store = home.path + "/prefs.nxps";
    std::filesystem::remove(store);
    // Set before the preferences and the object under test are created, so that they work on this
    // file.
    NX3::PropertyStore::setStandard(std::make_shared<NX3::PropertyStore>(store));
    Preferences* preferences = (new Preferences())->init();
    HockeyAppInternal::FrameworkDependantStuff stuff;
    EXPECT_EQ("", stuff.getUserId());
    stuff.setUserId("player-\u00E9");
    EXPECT_EQ("player-\u00E9", stuff.getUserId());
    // A second store opened on the same file sees only what has reached the disk, so this proves
    // that setUserId saves without a further call. The accented letter checks that the text
    // survives the round trip.
    const NX3::PropertyValue saved = NX3::PropertyStore(store).get("HockeyAppUserIdKey");
    ASSERT_NE(nullptr, saved.stringValue());
    EXPECT_EQ("player-\u00E9", *saved.stringValue());
    EXPECT_EQ(NX3::applicationCacheFolder() + "/HockeyAppLogs", stuff.getLogFilePath());
    preferences->release();
    NX3::PropertyStore::setStandard(nullptr);
    ZAutoreleasePool::drain();
}

} // namespace
