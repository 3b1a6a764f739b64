/*
 * Turns the command line into a prepared run and hands it to the frame loop. Each flag is checked
 * as it is parsed, and a bad one is logged and skipped rather than ending the program. The main
 * function then settles headless or windowed first, because the frame count, screenshot, clock,
 * seed and sound recording all depend on it. Scripts, seed, store and recorder follow, then the
 * platform start, the launch options and the loop. The store and the recorder share the run's one
 * after-frame hook, so their order matters.
 */
#include "nxkit/platform/host/HostProgram.h"

#include "nxkit/platform/host/DesktopNotifier.h"
#include "nxkit/platform/host/WebPlayerScript.h"

#include "nxkit/app/ApplicationFacade.h"
#include "nxkit/app/LaunchContext.h"
#include "nxkit/app/SessionHelper.h"
#include "nxkit/core/Clock.h"
#include "nxkit/core/IosStuff.h"
#include "nxkit/core/Log.h"
#include "nxkit/core/RunMode.h"
#include "nxkit/core/Services.h"
#include "nxkit/core/Url.h"
#include "nxkit/platform/host/AdScripts.h"
#include "nxkit/platform/host/AtomicFileWrite.h"
#include "nxkit/platform/host/FakeStore.h"
#include "nxkit/platform/host/FreedHeapReturn.h"
#include "nxkit/platform/host/StandInMoviePlayer.h"
#include "nxkit/platform/host/TerminationSignals.h"
#include "nxkit/platform/host/TrustedAuthorities.h"

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <random>
#include <string>
#include <utility>

namespace {

const char kHostProgramTag[] = "Host";
constexpr int32_t kHeadlessFrames = 120;
constexpr size_t kMaxLaunchText = 2048;

// Takes decimal text from 0 to 1000000 and writes the value only on success, so a refused flag
// leaves the default in place. "12x" fails because parsing stops at the x; empty text needs its
// own test, since there the end pointer already stands on the terminator.
bool parseInt(const std::string& text, int32_t& value)
{
    char* end = nullptr;
    const long parsed = std::strtol(text.c_str(), &end, 10);
    if (text.empty() || *end != '\0' || parsed < 0 || parsed > 1'000'000)
        return false;
    value = static_cast<int32_t>(parsed);
    return true;
}

/// Unix seconds from 1970 up to the year 9999.
bool parseUnixSeconds(const std::string& text, int64_t& value)
{
    char* end = nullptr;
    // strtoll sets errno on overflow but never clears it, so an ERANGE left by an earlier call
    // would refuse a good value.
    errno = 0;
    const long long parsed = std::strtoll(text.c_str(), &end, 10);
    if (text.empty() || *end != '\0' || errno == ERANGE || parsed < 0 || parsed > 253402300799LL)
        return false;
    value = parsed;
    return true;
}

bool parseSeed(const std::string& text, std::optional<uint32_t>& value)
{
    char* end = nullptr;
    errno = 0;
    const unsigned long long parsed = std::strtoull(text.c_str(), &end, 10);
    // strtoull accepts a minus sign and negates in unsigned arithmetic: -18446744073709551615
    // would come out as 1, within range, without the test of the first character.
    if (text.empty() || text[0] == '-' || *end != '\0' || errno == ERANGE || parsed > UINT32_MAX)
        return false;
    value = static_cast<uint32_t>(parsed);
    return true;
}

bool parseFloat(const std::string& text, float& value)
{
    char* end = nullptr;
    const float parsed = std::strtof(text.c_str(), &end);
    // The range is tested as a negated "inside" so that NaN, which strtof reads from "nan", is
    // refused: it fails every comparison. Infinity fails the upper bound.
    if (text.empty() || *end != '\0' || !(parsed >= 0.0f && parsed < 10000.0f))
        return false;
    value = parsed;
    return true;
}

// Splits at the first x, so "640x960" gives 640 and 960, while "640x960x2" fails on the height
// "960x2". The run is touched only once both sides are good and not zero, so a bad size never
// leaves half of itself behind.
bool parseSize(const std::string& text, HostRunDef& run)
{
    const size_t x = text.find('x');
    int32_t width = 0;
    int32_t height = 0;
    if (x == std::string::npos || !parseInt(text.substr(0, x), width) || !parseInt(text.substr(x + 1), height)
        || width == 0 || height == 0)
        return false;
    run.width = width;
    run.height = height;
    run.sizeGiven = true;
    return true;
}

/// Launch texts reach subscribers as they are: short printable ASCII only.
bool isPrintable(const std::string& text)
{
    // Bytes from 0x80 up fail whether char is signed or not: they are either negative or above
    // 0x7E.
    return !text.empty() && text.size() <= kMaxLaunchText
        && std::all_of(text.begin(), text.end(), [](char c) { return c >= 0x20 && c < 0x7F; });
}

bool takePrintable(const std::string& text, std::string& value)
{
    if (!isPrintable(text))
        return false;
    value = text;
    return true;
}

/// Only an absolute URL (with a scheme) is handed on, as the platform would.
bool takeUrl(const std::string& text, std::string& value)
{
    const NX3::Url url(text);
    if (!isPrintable(text) || !url.isValid() || url.getScheme().empty())
        return false;
    value = text;
    return true;
}

/// One flag with its value; false when the value is bad.
bool applyFlag(const std::string& flag, const std::string& value, HostCommandLine& line)
{
    if (flag == "--frames")
        return parseInt(value, line.run.frames);
    if (flag == "--size")
        return parseSize(value, line.run);
    if (flag == "--screenshot") {
        line.run.screenshotPath = value;
        return !value.empty();
    }
    if (flag == "--screenshot-frame")
        return parseInt(value, line.run.screenshotFrame);
    if (flag == "--draw-every") {
        // Parsed into a local because parseInt accepts 0, which must not replace the default of 1.
        int32_t every = 0;
        if (!parseInt(value, every) || every < 1)
            return false;
        line.run.drawEvery = every;
        return true;
    }
    if (flag == "--script") {
        line.scriptPath = value;
        return !value.empty();
    }
    if (flag == "--ad-script") {
        line.adScriptPath = value;
        return !value.empty();
    }
    if (flag == "--web-player-script") {
        line.webPlayerScriptPath = value;
        return !value.empty();
    }
    if (flag == "--fake-store") {
        line.fakeStorePath = value;
        return !value.empty();
    }
    if (flag == "--record-sound") {
        line.soundRecordingPath = value;
        return !value.empty();
    }
    if (flag == "--clock")
        return parseUnixSeconds(value, line.run.clockStart);
    if (flag == "--seed")
        return parseSeed(value, line.seed);
    if (flag == "--trusted-authorities") {
        line.trustedAuthoritiesPath = value;
        return !value.empty();
    }
    if (flag == "--inset-top")
        return parseFloat(value, line.run.insetTop);
    if (flag == "--inset-bottom")
        return parseFloat(value, line.run.insetBottom);
    if (flag == "--notification-id")
        return parseInt(value, line.notificationId);
    if (flag == "--custom-data") {
        line.customData = value;
        return true;
    }
    if (flag == "--shortcut")
        return takePrintable(value, line.shortcutType);
    if (flag == "--open-url")
        return takeUrl(value, line.openUrl);
    // An unknown flag gives the same result as a bad value, so the caller treats both alike.
    return false;
}

// Unlike hasDesktopDisplay, this takes no account of SDL_VIDEODRIVER.
bool hasDisplay()
{
    const char* x11 = std::getenv("DISPLAY");
    const char* wayland = std::getenv("WAYLAND_DISPLAY");
    return (x11 && *x11) || (wayland && *wayland);
}

/// The fake store answers between frames, as a real one answers on the main queue.
void installFakeStore(const std::string& path, HostRunDef& run)
{
    if (path.empty())
        return;
    std::string catalogue;
    if (!NX3::Host::readWholeFile(path, catalogue)) {
        NX3::log(NX3::LogLevel::Warning, kHostProgramTag, "Cannot read the fake store %1; there is no store", path);
        return;
    }
    auto store = std::make_shared<FakeStore>(catalogue);
    NX3::Host::setStoreBackend(store);
    // The hook shares ownership of the store, which therefore lives as long as any copy of the run
    // does. The assignment replaces whatever hook was there.
    run.afterFrame = [store] { store->deliver(); };
    NX3::log(NX3::LogLevel::Info, kHostProgramTag, "Fake store from %1: no payment is taken", path);
}

/// The recorder mixes after each frame, after what ran there before (the fake store's answers).
void installSoundRecorder(const std::string& path, HostRunDef& run)
{
    if (path.empty())
        return;
    if (!run.headless) {
        NX3::log(NX3::LogLevel::Warning, kHostProgramTag, "--record-sound applies to headless runs only; the sound plays on the device");
        return;
    }
    if (!soundRecorderFactory()) {
        NX3::log(NX3::LogLevel::Warning, kHostProgramTag, "This program cannot record its sound; --record-sound is ignored");
        return;
    }
    FrameSoundRecorder recorder = soundRecorderFactory()(path);
    // The earlier hook is moved into the new one before the assignment, so both run, the store's
    // first. Without a fake store it is empty, and calling an empty std::function would throw. The
    // recorder is given the fixed 1/60 s of a headless frame, not measured time.
    run.afterFrame = [before = std::move(run.afterFrame), recorder = std::move(recorder)] {
        if (before)
            before();
        recorder(HostRunDef::kHeadlessFrameSeconds);
    };
    NX3::log(NX3::LogLevel::Info, kHostProgramTag, "Sound recorded frame by frame to %1", path);
}

} // namespace

// Returns a reference so that a program can assign its handler before program_main runs. It is
// empty until then and must be tested before a call. The static is built on first use, so it can
// be assigned from another file's static initialiser too.
std::function<void(const RunSeed&)>& runSeedHandler()
{
    static std::function<void(const RunSeed&)> handler;
    return handler;
}

// A seed from the command line wins, then a headless run's constant, which makes runs repeatable.
// Only the randomly drawn seed carries false.
RunSeed runSeedOf(const HostCommandLine& line, bool headless)
{
    if (line.seed)
        return {*line.seed, true};
    if (headless)
        return {kHeadlessSeed, true};
    return {std::random_device()(), false};
}

// Assigned by the program like the seed handler; while it is empty, --record-sound is refused with
// a warning.
std::function<FrameSoundRecorder(const std::string& path)>& soundRecorderFactory()
{
    static std::function<FrameSoundRecorder(const std::string& path)> factory;
    return factory;
}

HostCommandLine parseHostCommandLine(const std::vector<std::string>& args)
{
    HostCommandLine line;
    for (size_t i = 0; i < args.size(); ++i) {
        if (args[i] == "--headless") {
            line.headlessAsked = true;
            continue;
        }
        if (args[i] == "--report-frames") {
            line.run.reportFrames = true;
            continue;
        }
        if (args[i] == "--real-time") {
            line.run.realTime = true;
            continue;
        }
        const bool hasValue = i + 1 < args.size();
        // The value is consumed only when the flag was accepted. After a refusal it is read as a
        // flag in its own right: "--frames x" logs two warnings, while "--frames --headless" logs
        // one and still asks for a headless run.
        if (!hasValue || !applyFlag(args[i], args[i + 1], line)) {
            NX3::log(NX3::LogLevel::Warning, kHostProgramTag, "Ignoring bad flag %1", args[i]);
            continue;
        }
        ++i;
    }
    return line;
}

// Must run before the loop, whose run() calls finishLaunching on the same LaunchContext.
void keepLaunchOptions(const HostCommandLine& line)
{
    NX::LaunchPush& push = NX::iOSSessionHelper::launchPush();
    if (line.notificationId != 0) {
        push.pushType = 1;
        push.pushId = line.notificationId;
    }
    // Custom data takes precedence over the notification id: with id 7 and some data the type ends
    // as 2, while pushId stays 7.
    if (!line.customData.empty()) {
        push.pushType = 2;
        push.customData = line.customData;
    }
    const NX::LaunchOptions options{line.notificationId, line.customData, line.shortcutType, line.openUrl};
    NX::iOS::LaunchContext::instance().setLaunchOptions(options);
    // The service gets its own copy of the options; when it is not registered, only the
    // LaunchContext holds them.
    if (const std::shared_ptr<NX3::IosStuff> stuff = NX3::Services::instance()->get<NX3::IosStuff>())
        stuff->setLaunchOptions(std::make_shared<NX::LaunchOptions>(options));
}

int program_main(int argc, char** argv, const NX::EarlyRegistration& earlyRegistration, const char* windowTitle)
{
    NX3::Host::returnFreedHeapPromptly();
    // from here a SIGTERM saves and ends the run at the next frame
    NX3::Host::installTerminationSignalHandlers();
    // Skips the program's name; with argc at 0 the range is simply empty.
    HostCommandLine line = parseHostCommandLine(std::vector<std::string>(argv + (argc > 0 ? 1 : 0), argv + argc));
    HostRunDef& run = line.run;
    run.title = windowTitle ? windowTitle : "nxkit";
    NX3::Host::setDesktopNotificationAppName(run.title);
    // Without a display the run is headless even if nobody asked for it. The recorder and the seed
    // choice below read this result.
    run.headless = line.headlessAsked || !hasDisplay();
    if (run.headless) {
        // The last argument 0 keeps a driver already named in the environment. This has to be set
        // before the loop creates its context.
        setenv("SDL_VIDEODRIVER", "offscreen", 0);
        // To the loop 0 means no end, and here it would also put the last frame at -1.
        if (run.frames == 0)
            run.frames = kHeadlessFrames;
        // frames run unpaced: loading on the loader's own clock would land on a different frame each run
        NX3::Services::instance()->set<NX3::RunMode>(std::make_shared<NX3::RunMode>(NX3::RunMode{true}));
        if (run.screenshotPath.empty())
            run.screenshotPath = "nxapp-screenshot.png";
        // A headless run always takes a screenshot: with 120 frames, both the default -1 and an
        // asked 500 become frame 119.
        if (run.screenshotFrame < 0 || run.screenshotFrame >= run.frames)
            run.screenshotFrame = run.frames - 1;
        NX3::log(NX3::LogLevel::Info, kHostProgramTag, "Headless: %1 frames, screenshot of frame %2 to %3", run.frames,
                 run.screenshotFrame, run.screenshotPath);
        if (run.realTime)
            NX3::log(NX3::LogLevel::Info, kHostProgramTag, "Frames kept to real time");
        if (run.clockStart >= 0)
            NX3::log(NX3::LogLevel::Info, kHostProgramTag, "Clock set to %1, advancing with the frames", run.clockStart);
        else
            // today's date, but timers fall due on frames, not on how fast they ran
            run.clockStart = static_cast<int64_t>(std::floor(NX3::systemSeconds()));
        // Set before the platform starts. clockStart is now 0 or more in either case, which is
        // what makes the loop advance this clock by 1/60 s a frame.
        NX3::setSystemClock(static_cast<double>(run.clockStart));
    } else if (run.clockStart >= 0) {
        NX3::log(NX3::LogLevel::Warning, kHostProgramTag, "--clock applies to headless runs only; the system clock is used");
        run.clockStart = -1;
    }
    std::string script;
    // A script that cannot be read costs a warning only; the run goes on without it, and so with
    // the two script files below.
    if (!line.scriptPath.empty()) {
        if (NX3::Host::readWholeFile(line.scriptPath, script))
            run.script = parseHostScript(script);
        else
            NX3::log(NX3::LogLevel::Warning, kHostProgramTag, "Cannot read the script %1", line.scriptPath);
    }
    std::string adScript;
    if (!line.adScriptPath.empty()) {
        if (NX3::Host::readWholeFile(line.adScriptPath, adScript))
            loadAdScripts(adScript);
        else
            NX3::log(NX3::LogLevel::Warning, kHostProgramTag, "Cannot read the ad script %1", line.adScriptPath);
    }
    std::string webPlayerScript;
    if (!line.webPlayerScriptPath.empty()) {
        if (NX3::Host::readWholeFile(line.webPlayerScriptPath, webPlayerScript))
            NX3::Host::setWebPlayerScript(NX3::Host::parseWebPlayerScript(webPlayerScript));
        else
            NX3::log(NX3::LogLevel::Warning, kHostProgramTag, "Cannot read the web player script %1", line.webPlayerScriptPath);
    }
    const RunSeed seed = runSeedOf(line, run.headless);
    // a window's seed too, so a run that went wrong can be played again with it
    NX3::log(NX3::LogLevel::Info, kHostProgramTag, "Random seed %1", seed.value);
    // Handed over before the platform and the application start, so that random draws made there
    // can already depend on it.
    if (runSeedHandler())
        runSeedHandler()(seed);
    // The store goes first: it overwrites the after-frame hook, whereas the recorder wraps the one
    // it finds.
    installFakeStore(line.fakeStorePath, run);
    installSoundRecorder(line.soundRecordingPath, run);
    if (!line.trustedAuthoritiesPath.empty())
        NX3::Host::setTrustedAuthorityFile(line.trustedAuthoritiesPath);
    NX::startPlatform(earlyRegistration);
    StandInMoviePlayer::install();
    keepLaunchOptions(line);
    // The loop takes its own copy of the run, so changes made to it after this line would have no
    // effect.
    HostApplicationLoop loop(run);
    return loop.run();
}
