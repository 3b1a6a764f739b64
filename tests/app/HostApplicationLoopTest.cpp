/*
 * Runs the whole host loop over a trace application, from launch to exit code, and checks the
 * trace, the log and the files it leaves. A test fills a HostRunDef with a frame count and a
 * script whose lines open with a frame number, then calls run, which makes the application through
 * createApplication and terminates it at the end. Command handlers, orientation masks, clocks and
 * termination requests belong to the process and outlive a loop, so tests that set them put them
 * back. The cases without the fixture check the command line, the script parser and the PNG
 * writer.
 */
#include "nxkit/platform/host/HostApplicationLoop.h"

#include "nxkit/app/ApplicationFacade.h"
#include "nxkit/app/LaunchContext.h"
#include "nxkit/core/BackgroundWork.h"
#include "nxkit/core/Clock.h"
#include "nxkit/core/EventBus.h"
#include "nxkit/core/IosStuff.h"
#include "nxkit/core/TerminationRequest.h"
#include "nxkit/platform/host/AtomicFileWrite.h"
#include "nxkit/platform/host/BetweenFrames.h"
#include "nxkit/platform/host/HostOrientation.h"
#include "nxkit/platform/host/HostProgram.h"
#include "nxkit/platform/host/HostQuit.h"
#include "nxkit/platform/host/HostWebView.h"
#include "nxkit/platform/host/PngWriter.h"
#include "nxkit/platform/host/VolumeKeys.h"
#include "nxkit/text/EditableText.h"
#include "tests/app/TestApplication.h"
#include "tests/core/RecordingLogObserver.h"

#include <SDL.h>
#include <signal.h>
#include <sys/resource.h>

#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <optional>
#include <thread>
#include <vector>

// last: X11's macros would reach the headers after it
#include <SDL_syswm.h>

// Headless runs of a trace application on SDL's offscreen driver, driven by scripts.
class HostApplicationLoopTest : public ApplicationFixture {
protected:
    void SetUp() override
    {
        resetProcessState();
        // Brings up the process-wide services, IosStuff among them, which the loop and some tests
        // look up.
        NX::startPlatform();
        followTrace();
        // the loop makes the application through the facade
        NX::Application::createApplication = [this] { app = new TraceApplication(trace); };
    }
    // Cleans up by itself instead of calling the fixture's TearDown, because the loop has already
    // terminated the application. The factory captures this, so it must be gone before the fixture
    // is. The pool is drained last to take what the deletions before it leave there.
    void TearDown() override
    {
        NX::Application::createApplication = nullptr;
        NX::setApplicationFacade(nullptr);
        subscriptions.clear();
        NX::SessionHelper::setInstance(nullptr);
        delete app; // terminated by the loop
        app = nullptr;
        ZAutoreleasePool::drain();
    }

    // A portrait window of 1242x2208, whose middle is the 621 1104 that many scripts touch. Frames
    // count from 0, so a run of 3 has frames 0, 1 and 2 and a script line for frame 3 or later is
    // not reached.
    HostRunDef headless(int32_t frames, const std::string& script)
    {
        HostRunDef def;
        def.headless = true;
        def.width = 1242;
        def.height = 2208;
        def.frames = frames;
        def.script = parseHostScript(script);
        return def;
    }

    /// Four frames with the screenshot of frame 2 asked: the exit code and whether the file is there.
    std::pair<int, bool> runAskingForFrameTwo(const std::string& script)
    {
        HostRunDef def = headless(4, script);
        def.screenshotFrame = 2;
        // NXKIT_HOME must be set: a string cannot be made from the null that getenv gives for a
        // missing variable.
        def.screenshotPath = std::string(std::getenv("NXKIT_HOME")) + "/frame-2.png";
        // A file left by an earlier run would pass for this one's, so it goes first.
        std::remove(def.screenshotPath.c_str());
        HostApplicationLoop loop(def);
        const int exitCode = loop.run();
        std::string png;
        return {exitCode, NX3::Host::readWholeFile(def.screenshotPath, png)};
    }

};

// Asked on the command line, each frame's end is a line of the log, in order, for a watcher acting at a frame.
TEST_F(HostApplicationLoopTest, ReportedFramesEndEachWithALogLine)
{
    HostRunDef def = headless(3, "");
    // Taken from the parser rather than set to true, so the flag and the loop's answer to it are
    // checked together. The parsed frame count is not used; the 3 of the line above is.
    def.reportFrames = parseHostCommandLine({"--report-frames", "--frames", "3"}).run.reportFrames;
    RecordingLogObserver log;
    HostApplicationLoop loop(def);
    ASSERT_EQ(loop.run(), 0);
    std::vector<std::string> ends;
    for (const std::string& line : log.lines()) {
        const size_t at = line.find("Frame ");
        // The line is cut at the word Frame to drop whatever the log puts before it, which lets
        // the whole list be compared.
        if (at != std::string::npos && line.find(" done") != std::string::npos)
            ends.push_back(line.substr(at));
    }
    EXPECT_EQ(ends, (std::vector<std::string> {"Frame 0 done", "Frame 1 done", "Frame 2 done"}));
    EXPECT_FALSE(parseHostCommandLine({"--headless"}).run.reportFrames);
}

// Work added for between frames (a notification coming due) runs after every frame, after the run's own hook.
TEST_F(HostApplicationLoopTest, BetweenFramesTasksRunAfterEachFrame)
{
    // a task stays for the process: it counts into a record the test shares, and only while the run lasts
    auto record = std::make_shared<std::vector<std::string>>();
    auto counting = std::make_shared<std::atomic<bool>>(true);
    // Both pointers are captured by value, so they stay valid for the task after this test has
    // returned; it then finds counting false and records nothing.
    NX3::Host::addBetweenFramesTask([record, counting] {
        if (*counting)
            record->push_back("task");
    });
    HostRunDef def = headless(3, "");
    def.width = 64;
    def.height = 96;
    def.afterFrame = [record] { record->push_back("frame"); };
    HostApplicationLoop loop(def);
    ASSERT_EQ(loop.run(), 0);
    *counting = false;
    EXPECT_EQ(*record, (std::vector<std::string>{"frame", "task", "frame", "task", "frame", "task"}));
}

// A termination request (what the program's SIGTERM handler makes) ends the run before the next frame through the
// quit path that saves, and the exit code says the run was cut short.
TEST_F(HostApplicationLoopTest, ATerminationRequestEndsTheRunBeforeTheNextFrameThroughItsQuitPath)
{
    HostRunDef def = headless(100, "");
    def.width = 64;
    def.height = 96;
    follow<NX3::Events::ApplicationWillTerminate>(NX3::getEventBus(), "WillTerminate");
    int32_t frames = 0;
    def.afterFrame = [&frames] {
        // The count is raised after a frame ends, so 5 means that frames 0 to 4 are done. The
        // request is then seen before frame 5, the number the log line names, and the hook does
        // not run a sixth time.
        if (++frames == 5)
            NX3::requestTermination(SIGTERM);
    };
    RecordingLogObserver log;
    HostApplicationLoop loop(def);
    const int exitCode = loop.run();
    // The request is a process-wide flag; left standing it would end the next test's run as well.
    NX3::clearTerminationRequest();
    // The shell's convention for a process ended by a signal: 128 + 15 = 143 for SIGTERM.
    EXPECT_EQ(exitCode, 128 + SIGTERM);
    EXPECT_EQ(frames, 5);
    EXPECT_EQ(std::count(trace.begin(), trace.end(), "WillTerminate"), 1);
    EXPECT_TRUE(log.contains("Ended by signal 15 before frame 5; the data is saved"));
}

TEST_F(HostApplicationLoopTest, FirstFrameReportsTheSizeBeforeItsUpdate)
{
    HostApplicationLoop loop(headless(2, ""));
    ASSERT_EQ(loop.run(), 0);
    const Trace frames = traceFrom("Resize 1242x2208");
    // Entry 0 is the resize itself, so entry 1 is whatever came straight after it; the size is
    // asserted first to keep that index in range.
    ASSERT_GE(frames.size(), 2u);
    EXPECT_EQ(frames[1], "WillRunFrame");
    EXPECT_EQ(std::count(trace.begin(), trace.end(), "Resize 1242x2208"), 1) << "reported once while the size stays";
    // Two frames run and the first updates with 0, which leaves one update of 1/60 = 0.016667.
    EXPECT_EQ(std::count(trace.begin(), trace.end(), "Update 0.016667"), 1) << "a fixed 1/60 s after the first frame";
}

TEST_F(HostApplicationLoopTest, ScriptedTouchesReachTheRootInDesignUnits)
{
    // The numbers after down are the script's finger and a place in window pixels. The first
    // finger held becomes touch 0, and the window's middle, 621 1104, becomes 320 480 in design
    // units. Finger 6 goes down while finger 5 is held and must leave no entry, and back arrives
    // as key 0.
    HostApplicationLoop loop(headless(3, "1 down 5 621 1104\n"
                                        "1 down 6 100 100   # a second finger: id 1\n"
                                        "2 move 5 621 1104\n"
                                        "2 up 5 621 1104\n"
                                        "2 back\n"));
    ASSERT_EQ(loop.run(), 0);
    const Trace expected = {touchText("down", {0, 320.0f, 480.0f}), touchText("move", {0, 320.0f, 480.0f}),
                            touchText("up", {0, 320.0f, 480.0f}), "key 0"};
    Trace input;
    // rfind with position 0 tests for a prefix. Updates, draws and events are left out, while the
    // input entries keep their order, so the comparison also shows that nothing extra came
    // through.
    for (const std::string& entry : trace)
        if (entry.rfind("down", 0) == 0 || entry.rfind("move", 0) == 0 || entry.rfind("up", 0) == 0
            || entry.rfind("key", 0) == 0)
            input.push_back(entry);
    EXPECT_EQ(input, expected);
}

TEST_F(HostApplicationLoopTest, ScriptedCommandsReachTheProgramsHandlerAtTheirFrame)
{
    std::vector<std::string> commands;
    // The handler sits in a process-wide slot and refers to the local list, so it is taken out
    // right after the run, ahead of any check that could return early.
    scriptedCommandHandler() = [&commands](const std::string& command) { commands.push_back(command); };
    // Frame 9 lies past the run's last frame, 2, so its command must not be delivered, not even
    // when the run ends.
    HostApplicationLoop loop(headless(3, "1 command probe\n"
                                        "2 command other\n"
                                        "9 command never\n"));
    const int exitCode = loop.run();
    scriptedCommandHandler() = nullptr;
    ASSERT_EQ(exitCode, 0);
    EXPECT_EQ(commands, (std::vector<std::string>{"probe", "other"}));
    HostApplicationLoop unhandled(headless(2, "1 command probe\n"));
    EXPECT_EQ(unhandled.run(), 0) << "without a handler the command is skipped";
}

TEST_F(HostApplicationLoopTest, ScriptedVolumeKeysArePostedOnTheEventBusAtTheirFrame)
{
    std::vector<bool> presses;
    // The subscription lasts as long as this object, so it is held in a local across the run. The
    // payload tells the two keys apart: true for volume-up, false for volume-down.
    NX3::Subscription listening = NX3::getEventBus()->subscribeVoid<NX3::Host::VolumeKeyPressed>(
        [&presses](const NX3::Host::VolumeKeyPressed& press) { presses.push_back(press.up); });
    HostApplicationLoop loop(headless(3, "1 volume-up\n"
                                        "2 volume-down\n"
                                        "9 volume-up\n"));
    ASSERT_EQ(loop.run(), 0);
    EXPECT_EQ(presses, (std::vector<bool>{true, false}));
}

TEST_F(HostApplicationLoopTest, LongSuspensionStartsANewSessionAndShortOneDoesNot)
{
    // the short pause stays well under 300 s: the run's own wall time adds to it on a slow machine
    HostApplicationLoop loop(headless(4, "1 suspend 150\n2 suspend 300\n"));
    ASSERT_EQ(loop.run(), 0);
    // Cutting the trace at the first suspension leaves out the session that the launch began. Of
    // the two suspensions after it, 150 s keeps the session and 300 s ends it, which makes one
    // finish and one start.
    const Trace afterLaunch = traceFrom("WillSuspend");
    EXPECT_EQ(std::count_if(afterLaunch.begin(), afterLaunch.end(),
                            [](const std::string& e) { return e.rfind("SessionStart", 0) == 0; }),
              1);
    EXPECT_EQ(std::count_if(afterLaunch.begin(), afterLaunch.end(),
                            [](const std::string& e) { return e.rfind("SessionFinish", 0) == 0; }),
              1);
}

TEST_F(HostApplicationLoopTest, SessionAfterASuspensionIsNotFromTheLaunchNotification)
{
    std::vector<Events::SessionStart> starts;
    auto sub = NX3::getEventBus()->subscribeVoid<Events::SessionStart>(
        [&](const Events::SessionStart& e) { starts.push_back(e); });
    // The launch options go to process-wide places the platform reads, so they must be kept before
    // the loop launches the application.
    keepLaunchOptions(parseHostCommandLine({"--notification-id", "42"}));
    HostApplicationLoop loop(headless(3, "1 suspend 400\n"));
    ASSERT_EQ(loop.run(), 0);
    // Both hold the notification beyond this run and would mark the next test's launch as opened
    // from it.
    NX::iOSSessionHelper::launchPush() = {};
    NX::iOS::LaunchContext::instance().setLaunchOptions({});
    // One session from the launch and one from the 400 s suspension. The first carries the push,
    // type 1 with id 42; the second has zeros, since the notification opened the application and
    // not this later session.
    ASSERT_EQ(starts.size(), 2u);
    EXPECT_EQ(starts[0].pushType, 1);
    EXPECT_EQ(starts[0].pushId, 42);
    EXPECT_EQ(starts[1].pushType, 0);
    EXPECT_EQ(starts[1].pushId, 0);
}

TEST_F(HostApplicationLoopTest, LostContextRebuildsAndDrawingComesBack)
{
    // The touch shares frame 1 with the loss, so it falls into the rebuild. The screenshot waits
    // until frame 3, when drawing has to be back.
    HostRunDef def = headless(4, "1 lose-context\n1 down 0 621 1104\n");
    def.screenshotFrame = 3;
    def.screenshotPath = std::string(std::getenv("NXKIT_HOME")) + "/after-rebuild.png";
    HostApplicationLoop loop(def);
    ASSERT_EQ(loop.run(), 0);
    const Trace rebuild = traceFrom("RebindingStarted");
    ASSERT_FALSE(rebuild.empty());
    EXPECT_NE(std::find(rebuild.begin(), rebuild.end(), "RebindingFinished"), rebuild.end());
    EXPECT_NE(std::find(rebuild.begin(), rebuild.end(), "WillRunFrame"), rebuild.end()) << "frames run again";
    EXPECT_EQ(std::count_if(trace.begin(), trace.end(), [](const std::string& e) { return e.rfind("down", 0) == 0; }),
              0)
        << "the touch during the rebuild was dropped";
    std::string png;
    ASSERT_TRUE(NX3::Host::readWholeFile(def.screenshotPath, png));
    // The eight bytes that open every PNG file. Since an undrawn frame gets no screenshot, the
    // file itself shows that frame 3 was drawn.
    EXPECT_EQ(png.substr(0, 8), std::string("\x89PNG\r\n\x1a\n", 8));
}

TEST_F(HostApplicationLoopTest, ATurnedWindowReportsItsNewSizeAndKeepsItAcrossALostContext)
{
    // Any command sets the new mask, under which the window lies on its side: 1242x2208 becomes
    // 2208x1242.
    scriptedCommandHandler() = [](const std::string&) { NX3::Host::setSupportedOrientations(24u); };
    HostApplicationLoop loop(headless(6, "1 command landscape\n3 lose-context\n"));
    const int exitCode = loop.run();
    scriptedCommandHandler() = nullptr;
    // The mask outlives the loop; left as it was, it would turn the windows of later tests too.
    NX3::Host::setSupportedOrientations(2u);
    ASSERT_EQ(exitCode, 0);
    Trace sizes;
    for (const std::string& entry : trace)
        if (entry.rfind("Resize", 0) == 0)
            sizes.push_back(entry);
    // Comparing the whole list also rules out a third report: the context lost at frame 3 must
    // neither turn the window back nor announce its size again.
    EXPECT_EQ(sizes, (Trace{"Resize 1242x2208", "Resize 2208x1242"})) << "turned, and the same shape after the rebuild";
}

// As a player drags the window's frame: any shape, the portrait-only mask notwithstanding, laid out at the next frame.
TEST_F(HostApplicationLoopTest, AScriptedResizeLaysTheApplicationOutAtItsNewSize)
{
    // A frame runs between the two resizes, so the first size is laid out before the second
    // replaces it.
    HostApplicationLoop loop(headless(5, "1 resize 800 600\n3 resize 500 780\n"));
    ASSERT_EQ(loop.run(), 0);
    Trace sizes;
    for (const std::string& entry : trace)
        if (entry.rfind("Resize", 0) == 0)
            sizes.push_back(entry);
    EXPECT_EQ(sizes, (Trace{"Resize 1242x2208", "Resize 800x600", "Resize 500x780"}));
}

TEST_F(HostApplicationLoopTest, AskedScreenshotOfADrawnFrameIsWritten)
{
    // The window is back at frame 1, so frame 2 is drawn; having been minimised earlier costs the
    // screenshot nothing.
    EXPECT_EQ(runAskingForFrameTwo("0 minimise\n1 restore\n"), std::make_pair(0, true));
}

TEST_F(HostApplicationLoopTest, AskedScreenshotOfAMinimisedFrameFailsTheRun)
{
    // Frame 2 falls between the minimise and the restore. It is not drawn, so there is no file,
    // and a screenshot asked for in the run definition but missed makes the exit code 1.
    EXPECT_EQ(runAskingForFrameTwo("1 minimise\n3 restore\n"), std::make_pair(1, false));
}

// The player's own way out (the application's quit request) ends the run as asked: exit 0 and no error, though the
// screenshot's frame was never reached; a quit after that frame leaves a missed screenshot the failure it was.
TEST_F(HostApplicationLoopTest, AQuitTheApplicationAskedForEndsTheRunWithZero)
{
    scriptedCommandHandler() = [](const std::string&) { NX3::Host::requestQuit(); };
    struct Case {
        const char* name;
        const char* script;
        std::pair<int, bool> result;
    };
    // The pair holds the exit code and whether the file exists. A quit at frame 2 itself still
    // counts as before the screenshot, which is taken once the frame is drawn. In the last case
    // frame 2 has passed undrawn by the time of the quit, so the miss stands and the code is 1.
    const Case kCases[] = {
        {"quit before the screenshot's frame", "1 command quit\n", {0, false}},
        {"quit at the screenshot's frame", "2 command quit\n", {0, false}},
        {"quit after it, the frame minimised", "1 minimise\n3 command quit\n", {1, false}},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.name);
        // Made anew for each case, so that a line logged in one cannot satisfy the next.
        RecordingLogObserver log;
        EXPECT_EQ(runAskingForFrameTwo(c.script), c.result);
        const bool failed = c.result.first != 0;
        EXPECT_EQ(log.contains("[E]"), failed);
        // The two lines exclude each other: a missed screenshot is logged as an error, a quit that
        // came first as a plain note.
        EXPECT_EQ(log.contains("before frame 2: no screenshot"), !failed);
    }
    scriptedCommandHandler() = nullptr;
}

// Only the player's own quit spares the run its screenshot: a window destroyed from outside before that frame fails
// the run as a missed screenshot does, and a signal reports the run cut short.
TEST_F(HostApplicationLoopTest, ALostWindowOrASignalBeforeTheScreenshotsFrameIsNoQuitOfThePlayers)
{
    // the X server's word that the window was destroyed, as it reaches the loop
    SDL_SysWMmsg destroyed{};
    destroyed.subsystem = SDL_SYSWM_X11;
    destroyed.msg.x11.event.type = DestroyNotify;
    // SDL 2 does not report this event type by default, so it is switched on here and off again
    // after the cases.
    SDL_EventState(SDL_SYSWMEVENT, SDL_ENABLE);
    // A command other than quit or signal takes the last branch and plays the destroyed window.
    scriptedCommandHandler() = [&destroyed](const std::string& command) {
        if (command == "quit") {
            NX3::Host::requestQuit();
        } else if (command == "signal") {
            NX3::requestTermination(SIGTERM);
        } else {
            SDL_Event event{};
            event.type = SDL_SYSWMEVENT;
            // The event carries a pointer and not the message, so destroyed must live until the
            // loop has read it; as a local of the test it outlasts the runs.
            event.syswm.msg = &destroyed;
            SDL_PushEvent(&event);
        }
    };
    struct Case {
        const char* name;
        const char* script;
        int exitCode;
        const char* line;
    };
    // Three ends before frame 2, and no file from any of them, but three exit codes: 1 for the
    // lost window, 128 + 15 = 143 for the signal and 0 for the quit. The signal raised by frame
    // 1's command ends the run before that frame, as its log line says.
    const Case kCases[] = {
        {"the window destroyed", "0 command destroy\n", 1, "No screenshot written to "},
        {"a signal", "1 command signal\n", 128 + SIGTERM, "Ended by signal 15 before frame 1; the data is saved"},
        {"the player's quit", "1 command quit\n", 0, "The application quit at frame 1, before frame 2: no screenshot"},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.name);
        RecordingLogObserver log;
        const auto [exitCode, written] = runAskingForFrameTwo(c.script);
        // Without this the next case would end on the old request before its own command ran.
        NX3::clearTerminationRequest();
        EXPECT_EQ(exitCode, c.exitCode);
        EXPECT_FALSE(written);
        EXPECT_TRUE(log.contains(c.line));
        EXPECT_EQ(log.contains("[E]"), c.exitCode == 1) << "the missed screenshot is the one error";
    }
    scriptedCommandHandler() = nullptr;
    SDL_EventState(SDL_SYSWMEVENT, SDL_IGNORE);
    // One plain run after the cases: it must draw frame 2 and exit with 0, which it could not if
    // the loss of the window were remembered beyond its loop.
    EXPECT_EQ(runAskingForFrameTwo(""), std::make_pair(0, true)) << "the next window is not taken for gone";
}

// A window sleeps out each frame's rest, shown or minimised, so its main thread takes well under a core: the run
// lasts at least most of its frame times (a busy machine only makes it longer) and its CPU time stays under half
// of that.
TEST_F(HostApplicationLoopTest, AWindowSleepsBetweenFramesShownOrMinimised)
{
    const std::pair<const char*, const char*> cases[] = {{"shown", ""}, {"minimised", "0 minimise\n"}};
    for (const auto& [name, script] : cases) {
        SCOPED_TRACE(name);
        constexpr int32_t kFrames = 120;
        HostRunDef def = headless(kFrames, script);
        // A headless run is not paced unless asked, so the sleep can be seen only with this off.
        // The window is small to keep drawing cheap.
        def.headless = false;
        def.width = 64;
        def.height = 64;
        rusage before{};
        // RUSAGE_THREAD counts the calling thread alone, so time spent by helper threads, such as
        // those of a graphics driver, does not weigh on the main loop's figure. It is specific to
        // Linux.
        getrusage(RUSAGE_THREAD, &before);
        const auto start = std::chrono::steady_clock::now();
        HostApplicationLoop loop(def);
        EXPECT_EQ(loop.run(), 0);
        const double wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        rusage after{};
        getrusage(RUSAGE_THREAD, &after);
        const auto seconds = [](const timeval& t) { return static_cast<double>(t.tv_sec) + t.tv_usec / 1e6; };
        // User and system time are added, because a loop that polls instead of sleeping may spend
        // much of its time inside the kernel.
        const double cpu = seconds(after.ru_utime) - seconds(before.ru_utime) + seconds(after.ru_stime) -
                           seconds(before.ru_stime);
        // 120 frames at 0.012 s make 1.44 s, against the 2 s they take at 60 a second; the gap
        // leaves room for frames that come a little early.
        EXPECT_GT(wall, kFrames * 0.012);
        EXPECT_LT(cpu, 0.5 * wall) << cpu << " s of CPU in " << wall << " s";
    }
}

TEST_F(HostApplicationLoopTest, ScriptedScreenshotsAreWrittenForEveryDrawnFrameTheyName)
{
    const std::string home = std::getenv("NXKIT_HOME");
    const std::string first = home + "/step-1.png";
    const std::string second = home + "/step-3.png";
    const std::string hidden = home + "/minimised.png";
    for (const std::string& file : {first, second, hidden})
        std::remove(file.c_str());
    // Frame 1 is drawn, frame 2 is minimised ahead of its screenshot, and frame 3 is restored
    // before its own, so the order of lines within one frame matters.
    HostApplicationLoop loop(headless(5, "1 screenshot " + first + "\n2 minimise\n2 screenshot " + hidden +
                                              "\n3 restore\n3 screenshot " + second + "\n"));
    // A scripted screenshot that is missed does not fail the run, unlike one asked for through
    // screenshotFrame.
    EXPECT_EQ(loop.run(), 0);
    std::string png;
    EXPECT_TRUE(NX3::Host::readWholeFile(first, png));
    // Skips the first byte, which is not a letter, and compares the three after it.
    EXPECT_EQ(png.compare(1, 3, "PNG"), 0);
    EXPECT_TRUE(NX3::Host::readWholeFile(second, png));
    EXPECT_FALSE(NX3::Host::readWholeFile(hidden, png)) << "a minimised frame is not drawn";
}

// A sparse run draws one frame in eight, and also the frames a screenshot, a scripted event or the next frame's event
// needs, so touches hit what a draw just placed; every frame still updates.
TEST_F(HostApplicationLoopTest, ASparseRunDrawsTheFramesItsScriptNeeds)
{
    HostRunDef def = headless(20, "10 down 5 621 1104\n13 up 5 621 1104\n");
    def.drawEvery = 8;
    def.screenshotFrame = 17;
    def.screenshotPath = std::string(std::getenv("NXKIT_HOME")) + "/sparse.png";
    HostApplicationLoop loop(def);
    ASSERT_EQ(loop.run(), 0);
    std::vector<int32_t> drawn;
    int32_t updates = 0;
    for (const std::string& entry : trace) {
        if (entry.rfind("root update", 0) == 0)
            ++updates;
        else if (entry == "root draw")
            drawn.push_back(updates - 1);
    }
    EXPECT_EQ(updates, 20);
    // Frames 0, 8 and 16 come from the one-in-eight step. The touches at 10 and 13 bring their own
    // frames and the ones before, 9 and 12, so that they hit a fresh layout. Frame 17 is the
    // screenshot's, and 19 is the last of the run.
    EXPECT_EQ(drawn, (std::vector<int32_t>{0, 8, 9, 10, 12, 13, 16, 17, 19}));
}

// Notes what IosStuff holds at the moment init is entered, before the base class runs. A scale of
// -1 means the service was missing, while 0 means init was not reached.
class ScaleRecordingApplication : public TraceApplication {
public:
    using TraceApplication::TraceApplication;
    void init(float width, float height) override
    {
        const auto stuff = NX3::Services::instance()->get<NX3::IosStuff>();
        scaleAtInit = stuff ? stuff->getContentScale() : -1.0f;
        controllerAtInit = stuff && stuff->getObject() != nullptr;
        TraceApplication::init(width, height);
    }
    float scaleAtInit = 0.0f;
    bool controllerAtInit = false;
};

TEST_F(HostApplicationLoopTest, ContentScaleAndViewAreStoredBeforeInit)
{
    ScaleRecordingApplication* recording = nullptr;
    // Replaces the fixture's factory and fills app as well, because TearDown deletes the
    // application through that pointer.
    NX::Application::createApplication = [&] { app = recording = new ScaleRecordingApplication(trace); };
    // A wrong value planted beforehand: the 1.0 read in init can then come only from the loop
    // having stored the window's own scale.
    NX3::Services::instance()->get<NX3::IosStuff>()->setContentScale(0.5f);
    HostApplicationLoop loop(headless(1, ""));
    ASSERT_EQ(loop.run(), 0);
    ASSERT_NE(recording, nullptr);
    EXPECT_EQ(recording->scaleAtInit, 1.0f) << "the offscreen window has one pixel per point";
    EXPECT_TRUE(recording->controllerAtInit);
}

TEST_F(HostApplicationLoopTest, LaunchFlagsPerformTheShortcutAndOpenTheUrlAfterLaunching)
{
    auto shortcut = NX3::getEventBus()->subscribeVoid<NX3::Events::ApplicationDidPerformShortcut>(
        [this](const NX3::Events::ApplicationDidPerformShortcut& e) { trace.push_back("Shortcut " + e.type); });
    auto url = NX3::getEventBus()->subscribeVoid<NX3::Events::ApplicationDidOpenUrl>(
        [this](const NX3::Events::ApplicationDidOpenUrl& e) {
            // The event holds the URL behind an untyped pointer. On this host it points to a
            // std::string, and the cast relies on that.
            trace.push_back("Url " + *static_cast<const std::string*>(e.url.get()));
        });
    keepLaunchOptions(parseHostCommandLine({"--shortcut", "com.nx.play", "--open-url", "nxkit://level/3"}));
    HostApplicationLoop loop(headless(1, ""));
    ASSERT_EQ(loop.run(), 0);
    NX::iOS::LaunchContext::instance().setLaunchOptions({});
    const Trace launch = traceFrom("activate"); // the end of init
    // Entry 0 is activate itself, so the shortcut and the URL are the two entries right after it,
    // in that order though they come from separate flags.
    ASSERT_GE(launch.size(), 3u);
    EXPECT_EQ(launch[1], "Shortcut com.nx.play");
    EXPECT_EQ(launch[2], "Url nxkit://level/3");
}

TEST(HostCommandLine, KeepsLaunchOptionsWhereThePlatformReadsThem)
{
    // Starts from no services, so the IosStuff found below must come from startPlatform.
    NX3::Services::instance()->releaseAll();
    NX::startPlatform();
    keepLaunchOptions(parseHostCommandLine({"--notification-id", "42", "--shortcut", "go", "--open-url", "a:b"}));
    EXPECT_NE(NX3::Services::instance()->get<NX3::IosStuff>(), nullptr) << "the platform starts with its object holder";
    const NX::LaunchOptions& options = NX::iOS::LaunchContext::instance().getLaunchOptions();
    EXPECT_EQ(options.notificationId, 42);
    EXPECT_EQ(options.shortcutType, "go");
    EXPECT_EQ(options.openUrl, "a:b");
    EXPECT_EQ(NX::iOSSessionHelper::launchPush().pushType, 1);
    // There is no fixture here to clean up, so the test itself empties the push, the launch
    // options, the facade and the services, which would reach later tests.
    NX::iOSSessionHelper::launchPush() = {};
    NX::iOS::LaunchContext::instance().setLaunchOptions({});
    NX::setApplicationFacade(nullptr);
    NX3::Services::instance()->releaseAll();
}

TEST(HostCommandLine, LaunchTextsMustBePrintableAndUrlsAbsolute)
{
    struct Case {
        const char* name;
        std::vector<std::string> args;
        std::string shortcut;
        std::string url;
    };
    // A text that fails the check is dropped whole instead of being repaired: "go\nnow" is not cut
    // to "go", and the long URL, 5 + 5000 = 5005 characters, is not shortened. The last case ends
    // the arguments right after the flag, so there is no value to read.
    const Case kCases[] = {
        {"both", {"--shortcut", "com.nx.play", "--open-url", "https://example.com/a?b=1"}, "com.nx.play",
         "https://example.com/a?b=1"},
        {"control character in the shortcut", {"--shortcut", "go\nnow"}, "", ""},
        {"empty shortcut", {"--shortcut", ""}, "", ""},
        {"relative url", {"--open-url", "level/3"}, "", ""},
        {"url with a line break", {"--open-url", "nx://a\r\nX: y"}, "", ""},
        {"overlong url", {"--open-url", "nx://" + std::string(5000, 'a')}, "", ""},
        {"missing value", {"--open-url"}, "", ""},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.name);
        const HostCommandLine line = parseHostCommandLine(c.args);
        EXPECT_EQ(line.shortcutType, c.shortcut);
        EXPECT_EQ(line.openUrl, c.url);
    }
}

TEST(HostCommandLine, FilesOfTheFakesAndTheTrustedAuthorities)
{
    const HostCommandLine line = parseHostCommandLine(
        {"--ad-script", "ads.json", "--fake-store", "store.json", "--trusted-authorities", "ca.pem", "--script", "s"});
    EXPECT_EQ(line.adScriptPath, "ads.json");
    EXPECT_EQ(line.fakeStorePath, "store.json");
    EXPECT_EQ(line.trustedAuthoritiesPath, "ca.pem");
    EXPECT_EQ(line.scriptPath, "s");
    EXPECT_TRUE(parseHostCommandLine({"--trusted-authorities", ""}).trustedAuthoritiesPath.empty());
    // As the last argument the flag has no value after it, and the parser must not look for one
    // past the end.
    EXPECT_TRUE(parseHostCommandLine({"--trusted-authorities"}).trustedAuthoritiesPath.empty());
}

TEST_F(HostApplicationLoopTest, AVisibleWebViewTakesScriptedMessagesAndTouches)
{
    // The loop is not handed this view and finds it by itself, so the view has to exist before the
    // run and outlive it.
    NX3::Host::HostWebView view(1242.0f, 2208.0f);
    // Makes the view visible, and a visible view takes the touches meant for the application.
    view.setAlpha(1.0f);
    std::vector<std::string> messages;
    view.setMessageHandler([&messages](const std::string& name) { messages.push_back(name); });
    // The page line delivers its word to the handler unchanged. Pressing and lifting at 1200 40,
    // near the right edge of the 1242 wide view, hits the close box and yields dismiss. The touch
    // in the middle at frame 3 yields nothing, neither a message nor a touch for the application.
    HostApplicationLoop loop(headless(4, "1 page readyToShow\n"
                                        "2 down 7 1200 40   # the close box\n"
                                        "2 up 7 1200 40\n"
                                        "3 down 8 600 1100\n"));
    ASSERT_EQ(loop.run(), 0);
    EXPECT_EQ(messages, (std::vector<std::string> {"readyToShow", "dismiss"}));
    // the placeholder covers the screen: no touch reaches the application
    EXPECT_EQ(std::count_if(trace.begin(), trace.end(), [](const std::string& e) { return e.rfind("down", 0) == 0; }), 0);
}

TEST_F(HostApplicationLoopTest, AWebViewFollowsTheTurnedWindow)
{
    NX3::Host::HostWebView view(1242.0f, 2208.0f);
    view.setAlpha(1.0f);
    std::vector<std::string> messages;
    view.setMessageHandler([&messages](const std::string& name) { messages.push_back(name); });
    scriptedCommandHandler() = [](const std::string&) { NX3::Host::setSupportedOrientations(24u); };
    // An x of 2190 lies beyond the 1242 pixels of the portrait view, so dismiss can arrive only if
    // the view and its close box have moved with the window.
    HostApplicationLoop loop(headless(4, "1 command landscape\n"
                                        "3 down 7 2190 20   # the close box of the landscape view\n"
                                        "3 up 7 2190 20\n"));
    const int exitCode = loop.run();
    scriptedCommandHandler() = nullptr;
    NX3::Host::setSupportedOrientations(2u);
    ASSERT_EQ(exitCode, 0);
    EXPECT_EQ(view.width(), 2208.0f);
    EXPECT_EQ(view.height(), 1242.0f);
    EXPECT_EQ(messages, (std::vector<std::string> {"dismiss"}));
}

TEST(HostScript, SkipsBadLines)
{
    const std::vector<ScriptedEvent> events = parseHostScript("0 down 1 2 3\n"
                                                              "x down\n"
                                                              "1 fly\n"
                                                              "2 suspend -5\n"
                                                              "3 down 1\n"
                                                              "# comment only\n"
                                                              "4 lose-context\n"
                                                              "5 command\n"
                                                              "5 page\n"
                                                              "6 page clickThrough\n"
                                                              "7 screenshot\n"
                                                              "8 screenshot shots/map.png\n"
                                                              "9 resize 800\n"
                                                              "9 resize 0 600\n"
                                                              "9 resize 800 9000\n"
                                                              "9 resize 800 600\n");
    // Of sixteen lines five survive: down, lose-context, the full page line, the screenshot with a
    // file and the last resize. A bad line is dropped by itself and the lines after it are still
    // read. The count is asserted because the checks below index into the list.
    ASSERT_EQ(events.size(), 5u) << "a command needs its word, a page its message, a screenshot its file, a resize "
                                    "a width and a height of 1 to 8192 pixels";
    EXPECT_EQ(events[4].kind, ScriptedEvent::Kind::Resize);
    // A resize has no fields of its own: x carries the width and y the height.
    EXPECT_EQ(events[4].x, 800.0f);
    EXPECT_EQ(events[4].y, 600.0f);
    EXPECT_EQ(events[3].kind, ScriptedEvent::Kind::Screenshot);
    EXPECT_EQ(events[3].file, "shots/map.png");
    EXPECT_EQ(events[0].kind, ScriptedEvent::Kind::Down);
    // The line "0 down 1 2 3" reads as frame 0, finger 1, x 2 and y 3, so a 3 here shows that the
    // finger was not taken for a coordinate.
    EXPECT_EQ(events[0].y, 3.0f);
    EXPECT_EQ(events[1].frame, 4);
    EXPECT_EQ(events[2].kind, ScriptedEvent::Kind::Page);
    EXPECT_EQ(events[2].message, "clickThrough");
}

TEST(HostCommandLine, ReadsFlagsAndIgnoresBadOnes)
{
    // The repeated flags show that a bad value does not undo a good one: -3 leaves the frames at
    // 10, and 0 leaves drawEvery at 4. The unknown flag is skipped alone, without taking
    // --screenshot for its value.
    const HostCommandLine line = parseHostCommandLine(
        {"--headless", "--frames", "10", "--size", "100x200", "--frames", "-3", "--bogus", "--screenshot", "a.png",
         "--draw-every", "4", "--draw-every", "0"});
    EXPECT_TRUE(line.headlessAsked);
    EXPECT_EQ(line.run.frames, 10);
    EXPECT_EQ(line.run.drawEvery, 4);
    EXPECT_EQ(line.run.width, 100);
    EXPECT_EQ(line.run.height, 200);
    EXPECT_EQ(line.run.screenshotPath, "a.png");
}

TEST(PngWriter, RejectsPixelsOfTheWrongSize)
{
    // Three bytes cannot hold the four pixels of a 2x2 image, so the call must fail rather than
    // read past the vector.
    EXPECT_FALSE(writePng(std::string(std::getenv("NXKIT_HOME")) + "/bad.png", 2, 2, std::vector<uint8_t>(3)));
}

TEST(HostCommandLine, ClockTakesUnixSeconds)
{
    struct Case {
        const char* name;
        std::string value;
        int64_t clock;
    };
    // The clock is -1 when none is set, which keeps 0, the epoch, usable as a start. 4102444800 is
    // above 2147483647, the largest signed 32-bit number, so the value has to stay 64 bits wide.
    // 253402300800 is the first second of the year 10000 and so the first one refused. "8am" must
    // not pass as 8.
    const Case kCases[] = {
        {"08:00 UTC on a day in 2026", "1781856000", 1781856000},
        {"after 2038", "4102444800", 4102444800},
        {"the epoch", "0", 0},
        {"negative", "-5", -1},
        {"not a number", "8am", -1},
        {"past the year 9999", "253402300800", -1},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(parseHostCommandLine({"--clock", c.value}).run.clockStart, c.clock);
    }
}

TEST(HostCommandLine, SeedTakesAnUnsignedThirtyTwoBitNumber)
{
    struct Case {
        const char* name;
        std::string value;
        std::optional<uint32_t> seed;
    };
    // The optional keeps seed 0 apart from no seed. 4294967295 is the largest value that fits; one
    // more must be refused instead of wrapping round to 0, and "12a" must not be read as 12.
    const Case kCases[] = {
        {"zero", "0", 0u},
        {"a seed", "1234", 1234u},
        {"the largest", "4294967295", 4294967295u},
        {"past 32 bits", "4294967296", std::nullopt},
        {"negative", "-1", std::nullopt},
        {"not a number", "12a", std::nullopt},
        {"empty", "", std::nullopt},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(parseHostCommandLine({"--seed", c.value}).seed, c.seed);
    }
}

// A given seed is used as it is and repeats; without one a headless run takes the fixed default and a window a seed
// of its own that is not meant to repeat.
TEST(HostCommandLine, TheRunSeedIsTheFlagsElseFixedHeadlessElseEntropy)
{
    const HostCommandLine given = parseHostCommandLine({"--seed", "99"});
    for (const bool headless : {true, false}) {
        EXPECT_EQ(runSeedOf(given, headless).value, 99u);
        EXPECT_TRUE(runSeedOf(given, headless).repeatable);
    }
    const HostCommandLine none = parseHostCommandLine({});
    EXPECT_EQ(runSeedOf(none, true).value, kHeadlessSeed);
    EXPECT_TRUE(runSeedOf(none, true).repeatable);
    // The value itself is not checked here, since it differs from run to run; what matters is that
    // it is marked as not repeatable.
    EXPECT_FALSE(runSeedOf(none, false).repeatable);
}

// A thread's result lands on the frame after the one that started it, however long the thread takes.
TEST_F(HostApplicationLoopTest, AHeadlessFrameStartsOnlyOnceTheWorkOffTheMainThreadHasEnded)
{
    HostRunDef def = headless(3, "");
    std::atomic<bool> handedOver{false};
    bool seenByTheNextFrame = false;
    std::thread worker;
    int32_t frame = 0;
    def.afterFrame = [&] {
        // Counts ended frames, so 1 stands for the end of frame 0, where the thread starts, and 2
        // for the end of frame 1, where its result must be visible.
        ++frame;
        if (frame == 1) {
            // The BackgroundWork is made in the capture, on the main thread, so the work is
            // announced before the thread exists and the loop cannot slip past it. It goes with
            // the thread's function object, after handedOver has been set.
            worker = std::thread([&handedOver, work = std::make_unique<NX3::BackgroundWork>()] {
                // 300 ms is about 18 frames of 1/60 s, so a loop that did not wait would finish
                // frame 1 long before the flag is set.
                std::this_thread::sleep_for(std::chrono::milliseconds(300));
                handedOver = true;
            });
        }
        if (frame == 2)
            seenByTheNextFrame = handedOver;
    };
    HostApplicationLoop loop(def);
    ASSERT_EQ(loop.run(), 0);
    worker.join();
    EXPECT_TRUE(seenByTheNextFrame);
}

// A set clock moves by 1/60 s a headless frame.
TEST_F(HostApplicationLoopTest, ASetClockAdvancesWithTheFrames)
{
    HostRunDef def = headless(30, "");
    def.clockStart = 1781856000;
    // The run definition holds where the clock starts, but the process clock is set separately,
    // and here the test does it.
    NX3::setSystemClock(1781856000.0);
    double seenAtFrameTen = 0.0;
    int32_t frame = 0;
    def.afterFrame = [&] {
        if (++frame == 10)
            seenAtFrameTen = NX3::systemSeconds();
    };
    HostApplicationLoop loop(def);
    ASSERT_EQ(loop.run(), 0);
    // Read before the clock is cleared, after which systemSeconds no longer follows the frames.
    const double end = NX3::systemSeconds();
    NX3::clearSystemClock();
    // Ten frames move the clock by 10/60 = 0.167 s, already counted when the tenth hook runs. The
    // tolerance of 0.001 s is far below one frame's 0.0167 s, so being a single frame off fails.
    EXPECT_NEAR(seenAtFrameTen, 1781856000.0 + 10.0 / 60.0, 1e-3);
    // Thirty frames at 1/60 s add exactly half a second.
    EXPECT_NEAR(end, 1781856000.5, 1e-3);
}

// Asked for, a headless run keeps each frame to its 1/60 s of the wall clock, and frames that fell behind catch up
// rather than push every later frame back.
TEST_F(HostApplicationLoopTest, ARealTimeRunKeepsItsFramesToTheWallClock)
{
    HostRunDef def = headless(40, "");
    def.width = 64;
    def.height = 96;
    // Only this setting is taken from the parsed flags; the size and frame count stay those set
    // above.
    def.realTime = parseHostCommandLine({"--real-time"}).run.realTime;
    constexpr int32_t kSlowFrame = 2;
    const auto start = std::chrono::steady_clock::now();
    std::vector<double> ends;
    def.afterFrame = [&] {
        // The size equals the number of the frame whose end is being handled, so the pause falls
        // in frame 2. Its 0.8 s is longer than the whole run's 40/60 = 0.667 s, which puts the
        // later frames behind schedule from then on.
        if (ends.size() == kSlowFrame)
            std::this_thread::sleep_for(std::chrono::milliseconds(800));
        // Taken after the pause, so the slow frame's own entry includes it.
        ends.push_back(std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
    };
    HostApplicationLoop loop(def);
    ASSERT_EQ(loop.run(), 0);
    ASSERT_EQ(ends.size(), 40u);
    // frame N's own work follows the end of frame N - 1's 1/60 s
    for (size_t frame = 1; frame < ends.size(); ++frame)
        EXPECT_GE(ends[frame], static_cast<double>(frame) / 60.0) << "frame " << frame;
    // the whole run was due before the slow frame ended: the frames after it do not wait. Paced, they would take
    // 1/60 s each at the least; unpaced they take what their work takes, which a busy machine stretches, so the
    // bound is the paced time itself
    const double pacedSeconds = static_cast<double>(ends.size() - kSlowFrame - 2) / 60.0;
    EXPECT_LT(ends.back() - ends[kSlowFrame + 1], pacedSeconds) << "the frames after the slow one caught up";
    EXPECT_FALSE(parseHostCommandLine({"--headless"}).run.realTime);
}

namespace {

/// What a keyboard sends: "ab", the backspace key, then "c".
void pushTypingOfAbBackspaceC()
{
    for (const char* typed : {"ab", "", "c"}) {
        SDL_Event event{};
        if (*typed) {
            event.type = SDL_TEXTINPUT;
            // The event holds the text in a fixed array; this copy stays within it and ends it
            // with a zero.
            SDL_strlcpy(event.text.text, typed, sizeof(event.text.text));
        } else {
            // Backspace produces no text in SDL, so it arrives as a key press and not as text
            // input.
            event.type = SDL_KEYDOWN;
            event.key.keysym.sym = SDLK_BACKSPACE;
        }
        SDL_PushEvent(&event);
    }
}

} // namespace

TEST_F(HostApplicationLoopTest, TypingReachesAFocusedEditableTextOnly)
{
    utility::shared<EditableText> field(EditableText::createWithFontAndString(0, ZString::createWithUtf8("x")));
    // The handler knows two commands: focus gives the field the keyboard, and anything else types.
    scriptedCommandHandler() = [&field](const std::string& command) {
        if (command == "focus")
            field->setFocused(true);
        else
            pushTypingOfAbBackspaceC();
    };
    // the keys typed before the focus find no field; those after it are taken
    HostApplicationLoop loop(headless(5, "1 command type\n"
                                        "2 command focus\n"
                                        "3 command type\n"));
    const int exitCode = loop.run();
    scriptedCommandHandler() = nullptr;
    // The field gives up the focus before its last reference goes at the end of the test.
    field->setFocused(false);
    ASSERT_EQ(exitCode, 0);
    // Typed once into "x": "xab", then "xa" after the backspace, then "xac". Had the keys sent at
    // frame 1 been taken as well, the result would be "xacac".
    EXPECT_EQ(field->getString()->getUtf8String(), "xac");
    EXPECT_FALSE(EditableText::textInputSwitch) << "the loop takes its switch away when it ends";
}
