#pragma once

#include "nxkit/app/ApplicationFacade.h"
#include "nxkit/platform/host/HostApplicationLoop.h"

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

/// What a run's random draws start from.
struct RunSeed {
    uint32_t value = 0;
    /// Given by `--seed` or a headless run's fixed default: the same seed on every such run, so what is drawn from
    /// it (even identifiers) repeats. False: drawn from the system's entropy for this run alone.
    bool repeatable = false;
};

/// The program's random source, seeded once before the platform starts; the program's own wiring fills it.
std::function<void(const RunSeed&)>& runSeedHandler();

/// What the command line asks for: the run, and the notification the launch came from.
struct HostCommandLine {
    HostRunDef run;
    bool headlessAsked = false;
    std::string scriptPath;
    /// The scripted ad clients' answers (`loadAdScripts`); without one no ad ever fills.
    std::string adScriptPath;
    /// The fake store's catalogue (`FakeStore`); without one there is no store.
    std::string fakeStorePath;
    /// A PEM file of authorities the HTTPS clients trust instead of the system's, for runs against
    /// local test servers.
    std::string trustedAuthoritiesPath;
    int32_t notificationId = 0;
    std::string customData;
    /// The home-screen shortcut the launch came from; performed after init.
    std::string shortcutType;
    /// The URL the process is asked to open; posted after init.
    std::string openUrl;
    /// What the video player's page does (`WebPlayerScript`); without one the committed default.
    std::string webPlayerScriptPath;
    /// `--seed N`; without it a headless run takes `kHeadlessSeed` and a window the system's entropy.
    std::optional<uint32_t> seed;
    /// The WAV file a headless run's sound is recorded into, frame by frame.
    std::string soundRecordingPath;
};

/// A headless run's seed when none is given, so two runs with the same flags draw the same numbers.
constexpr uint32_t kHeadlessSeed = 1;

/// The seed the run's random source starts from (`--seed`, else headless `kHeadlessSeed`, else entropy).
RunSeed runSeedOf(const HostCommandLine& line, bool headless);

/// Mixes the sound of the time just run (seconds) into the recording.
using FrameSoundRecorder = std::function<void(double seconds)>;
/// Makes the recorder `--record-sound FILE` asks for, before the platform starts; filled by the program's wiring, as
/// the sound backend lies above this layer. Unset, the flag is ignored with a log line.
std::function<FrameSoundRecorder(const std::string& path)>& soundRecorderFactory();

/// Flags: --headless, --frames N, --size WxH, --screenshot PATH, --screenshot-frame N, --draw-every N (headless: one
/// frame in N drawn, and those the screenshots and script need),
/// --report-frames (a log line at the end of each frame), --real-time (headless: frames kept to the wall clock's
/// 1/60 s), --script FILE, --ad-script FILE, --fake-store FILE, --trusted-authorities FILE, --inset-top PX, --inset-bottom PX,
/// --clock SECONDS (a headless run's wall clock starts at that Unix second and moves with the frames), --seed N (the
/// random source's seed, 0 to 4294967295), --notification-id N (a local
/// notification), --custom-data TEXT (a remote one), --shortcut TYPE (printable
/// ASCII), --open-url URL (absolute), --web-player-script FILE, --record-sound FILE (headless: each frame's 1/60 s of
/// sound mixed into a WAV file after the frame). A bad flag is logged and ignored.
HostCommandLine parseHostCommandLine(const std::vector<std::string>& args);

/// Keeps how the process was opened where the platform services read it: the
/// session helper's launch push, the launch context and, when registered,
/// `NX3::IosStuff`. After `NX::startPlatform`, before the application starts.
void keepLaunchOptions(const HostCommandLine& line);

/// The process entry: parses the flags, runs headless (SDL's offscreen driver,
/// 120 frames, a screenshot of the last one to "nxapp-screenshot.png", resources
/// loaded on the main thread so every run draws the same frames) when asked
/// or when there is no display, seeds the random source (`runSeedHandler`),
/// starts the platform (with the product's early registration when given)
/// and runs the application, in a window of that title when shown.
int program_main(int argc, char** argv, const NX::EarlyRegistration& earlyRegistration = {},
                 const char* windowTitle = "nxkit");
