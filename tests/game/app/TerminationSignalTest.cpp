// SIGTERM ends the program cleanly and a test binary at once: the built program saves and exits within a frame or two
// of the signal, and a test binary that made a GL context (SDL's video, which would turn the signal into a quit event
// nobody reads) still dies on it, as `timeout` expects.
#include "tests/game/app/DemoScreenshot.h"
#include "tests/game/app/ProgramProcess.h"
#include "tests/game/app/SeededHome.h"

#include "nxkit/platform/host/AtomicFileWrite.h"
#include "nxkit/platform/host/HeadlessGL.h"

#include <gtest/gtest.h>

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <climits>
#include <cstdlib>
#include <string>
#include <thread>
#include <vector>

namespace {

/// Started at launch and cleared by the session's end, which the quit path saves.
const char kSessionStart[] = "sessionwatcher.sessionstarttime";
/// The preference the key-value storage keeps its values under.
const char kKeyValueStorage[] = "org.nxkit.app";
/// Past the start-up screen and the first loads.
constexpr int kSignalAfterFrame = 200;
constexpr auto kRunCap = std::chrono::seconds(120);

/// The highest N of the log's "Frame N done" lines; -1 before the first.
int lastFrameDone(const std::filesystem::path& log)
{
    std::string text;
    NX3::Host::readWholeFile(log.string(), text);
    int last = -1;
    for (size_t at = text.find("Frame "); at != std::string::npos; at = text.find("Frame ", at + 1)) {
        const size_t end = text.find(" done", at);
        if (end != std::string::npos && end < text.find('\n', at))
            last = std::max(last, std::atoi(text.c_str() + at + 6));
    }
    return last;
}

/// The session's start as the key-value storage saved it (in its dictionary, a value and its type's tag); -1 when
/// absent.
int64_t savedSessionStart(const std::filesystem::path& home)
{
    const NX3::PropertyValue saved = storedPreference(home, kKeyValueStorage);
    const NX3::PropertyValue::Dictionary* values = saved.dictionaryValue();
    const auto found = values ? values->find(kSessionStart) : NX3::PropertyValue::Dictionary::const_iterator();
    if (!values || found == values->end())
        return -1;
    const NX3::PropertyValue::Array* entry = found->second.arrayValue();
    return entry && !entry->empty() ? (*entry)[0].int64Value() : -1;
}

/// Whether the shell's status says the command ended by SIGTERM, itself or through `timeout`'s own exit.
bool endedBySigterm(int status)
{
    return (WIFSIGNALED(status) && WTERMSIG(status) == SIGTERM)
        || (WIFEXITED(status) && WEXITSTATUS(status) == 128 + SIGTERM);
}

class ProgramTerminationTest : public DemoRunTest { };

} // namespace

TEST_F(ProgramTerminationTest, SigtermSavesAndEndsTheRunWithinTwoFrames)
{
    const std::filesystem::path home = folder / "home";
    seedHome(home, "{}", [] { skipIntro(); });
    const std::filesystem::path log = folder / "run.log";
    const pid_t pid = spawnProgram({NX_APP_PATH, "--headless", "--report-frames", "--draw-every", "8", "--frames",
                                       "100000", "--screenshot", (folder / "last.png").string()},
        {"SDL_VIDEODRIVER=offscreen", "ALSOFT_DRIVERS=null", "NXKIT_HOME=" + home.string(),
            std::string("NXKIT_ASSETS=") + NX_BUNDLE_DIR},
        log);
    ASSERT_GT(pid, 0) << "the program did not start";
    const auto cap = std::chrono::steady_clock::now() + kRunCap;
    int status = 0;
    while (lastFrameDone(log) < kSignalAfterFrame && waitpid(pid, &status, WNOHANG) == 0
           && std::chrono::steady_clock::now() < cap)
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    // held still while the frame it has reached is read, so the bound below counts from the signal itself
    ASSERT_EQ(kill(pid, SIGSTOP), 0) << "the program ended before frame " << kSignalAfterFrame;
    const int framesBefore = lastFrameDone(log);
    const int64_t startedAt = savedSessionStart(home);
    kill(pid, SIGTERM);
    kill(pid, SIGCONT);
    while (waitpid(pid, &status, WNOHANG) == 0) {
        if (std::chrono::steady_clock::now() > cap) {
            kill(pid, SIGKILL);
            waitpid(pid, &status, 0);
            FAIL() << "the program ran on after SIGTERM";
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    ASSERT_GE(framesBefore, kSignalAfterFrame);
    EXPECT_GT(startedAt, 0) << "the running session was not on disk before the signal";
    ASSERT_TRUE(WIFEXITED(status)) << "the program did not end through its quit path";
    EXPECT_EQ(WEXITSTATUS(status), 128 + SIGTERM) << "a run cut short is not reported as a finished one";
    EXPECT_LE(lastFrameDone(log), framesBefore + 2);
    std::string text;
    NX3::Host::readWholeFile(log.string(), text);
    EXPECT_NE(text.find("Ended by signal 15 before frame"), std::string::npos);
    EXPECT_EQ(text.find("[E] Host"), std::string::npos) << "no screenshot error for a run ended from outside";
    EXPECT_EQ(savedSessionStart(home), 0) << "the session's end is not saved";
}

// What the test below runs in a process of its own: a context as the rendering fixtures make, then a wait for the
// signal that the parent held back until the context stood.
TEST(TestBinaryTermination, DISABLED_WaitsWithAGLContextForTheSignal)
{
    const std::unique_ptr<GLContext> context = createHeadlessGLContext(64, 64);
    ASSERT_NE(context, nullptr);
    sigset_t term;
    sigemptyset(&term);
    sigaddset(&term, SIGTERM);
    pthread_sigmask(SIG_UNBLOCK, &term, nullptr);
    for (int i = 0; i < 600; ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
    ADD_FAILURE() << "no SIGTERM came";
}

TEST(TestBinaryTermination, ATestBinaryRunUnderTimeoutDiesOnItsSigterm)
{
    char self[PATH_MAX] = {};
    ASSERT_GT(readlink("/proc/self/exe", self, sizeof self - 1), 0);
    const std::filesystem::path log = std::filesystem::temp_directory_path() / ("nxkit-term-" + std::to_string(getpid()) + ".log");
    // the signal is blocked from here through timeout into the child until its context stands, so it lands there
    // whatever the machine's load; timeout is started directly, as a shell in between would unblock it; a binary
    // that swallows it is ended by the KILL after 120 s more
    sigset_t term;
    sigset_t before;
    sigemptyset(&term);
    sigaddset(&term, SIGTERM);
    pthread_sigmask(SIG_BLOCK, &term, &before);
    const pid_t child = spawnProgram({"/usr/bin/timeout", "-k", "120", "-s", "TERM", "--preserve-status", "1", self,
        "--gtest_also_run_disabled_tests", "--gtest_filter=TestBinaryTermination.DISABLED_WaitsWithAGLContextForTheSignal"},
        {}, log);
    int status = 0;
    while (child != 0 && waitpid(child, &status, 0) < 0 && errno == EINTR) {
    }
    pthread_sigmask(SIG_SETMASK, &before, nullptr);
    ASSERT_NE(child, 0) << "timeout could not be started";
    std::string text;
    NX3::Host::readWholeFile(log.string(), text);
    std::filesystem::remove(log);
    EXPECT_TRUE(endedBySigterm(status)) << "status " << status << "; the binary said:\n" << text;
    EXPECT_NE(text.find("DISABLED_WaitsWithAGLContextForTheSignal"), std::string::npos) << "the waiting test never ran";
}
