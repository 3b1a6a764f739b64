#pragma once

#include "nxkit/platform/host/GLContext.h"
#include "nxkit/platform/host/HostScript.h"

#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace NX {
class ApplicationFacade;
}

/// How the application runs on the desktop.
struct HostRunDef {
    /// What each headless frame advances.
    static constexpr double kHeadlessFrameSeconds = 1.0 / 60.0;
    /// No window on screen, a fixed 1/60 s frame, no pacing unless `realTime`: the same pixels every run.
    bool headless = false;
    /// The window's title, the program's name.
    std::string title = "nxkit";
    /// Window size in pixels.
    int32_t width = 640;
    int32_t height = 960;
    /// The size was asked for (`--size`): a shown window keeps it instead of filling the display.
    bool sizeGiven = false;
    /// Frames to run; 0 runs until the window is closed.
    int32_t frames = 0;
    /// After the draw of this frame the screen goes to `screenshotPath`; -1 for none.
    /// When that frame is not drawn (minimised, closed before) the run fails.
    int32_t screenshotFrame = -1;
    std::string screenshotPath;
    std::vector<ScriptedEvent> script;
    /// Safe-area insets in pixels, to emulate a notch; 0 on a desktop.
    float insetTop = 0.0f;
    float insetBottom = 0.0f;
    /// Unix second the wall clock was set to (`NX3::setSystemClock`); it then moves by each
    /// headless frame's 1/60 s. -1: the system's clock.
    int64_t clockStart = -1;
    /// A headless run draws one frame in this many, and every frame a screenshot needs or a scripted
    /// event lands on or just after (touches hit what the last draw placed). Every frame updates.
    int32_t drawEvery = 1;
    /// Logs "Frame N done" after each frame, for a watcher that acts at a frame of the run.
    bool reportFrames = false;
    /// Headless: frame N ends no earlier than (N + 1) / 60 s after the application's init began, so what runs on the
    /// wall clock (the sound device, opened in the init, writing its output) keeps step with the frames; frames
    /// that fell behind (a slow init, a long load) run unpaced until they catch up. Each frame still advances 1/60 s.
    bool realTime = false;
    /// Runs after each frame, as the platform's main queue would between frames.
    std::function<void()> afterFrame;
};

/// The desktop stand-in for the GL view and the application delegate: makes the
/// window and context, inits the application through the facade, runs the frames
/// (resize, update, draw, swap, pace) and turns window, mouse, finger and key
/// events, or the scripted ones, into facade calls. Needs `NX::startPlatform` first.
class HostApplicationLoop {
public:
    explicit HostApplicationLoop(HostRunDef def);
    ~HostApplicationLoop();

    /// The process exit code: 0, or 1 when no context could be made or the asked
    /// screenshot was not written (its frame minimised or never reached, or the write failed), or 128 + the signal
    /// when a termination request (`NX3::requestTermination`) ended the run at the next frame. A run the
    /// application itself ended (`NX3::Host::requestQuit`, the player's own way out) before that frame ends with 0.
    int run();

private:
    bool makeContext();
    /// What the GL view stores at start-up: itself as the root view
    /// controller and the content scale, before the application's init.
    void storePlatformObjects();
    /// One frame, then, in a window, a sleep for the rest of the frame time.
    void runFrame(int32_t index);
    void stepFrame(int32_t index);
    /// A real-time run waits for the end of the frame's 1/60 s.
    void pace(int32_t index) const;
    /// Headless: waits until the transfers and threads started so far have handed their results to the main
    /// queue, so they land on this frame however busy the machine is.
    void settle(int32_t index);
    bool drawsFrame(int32_t index) const;
    void drawFrame(int32_t index);
    void reportSize();
    void pollEvents();
    void runScript(int32_t index);
    /// A scripted command, through the program's handler.
    void runCommand(const std::string& command);
    void pointer(ScriptedEvent::Kind kind, int64_t finger, float x, float y);
    void resignActive();
    void becomeActive();
    void minimise();
    void restore();
    void loseContext();
    bool saveScreenshot();
    /// The script's "screenshot" lines of the frame, after its draw.
    void saveScriptedScreenshots(int32_t index);
    double now() const;

    HostRunDef def;
    NX::ApplicationFacade* facade = nullptr;
    std::unique_ptr<GLContext> context;
    float screenWidth = 0.0f;
    float screenHeight = 0.0f;
    bool active = false;
    bool minimised = false;
    bool quit = false;
    /// The frame at which the application asked to quit; -1 while it has not.
    int32_t quitAskedAt = -1;
    /// The frame being run, for the log of a run ended from outside.
    int32_t lastFrame = 0;
    bool screenshotWritten = false;
    bool ownsSessionHelper = false;
    /// Seconds scripted suspensions add to the wall clock.
    double clockOffset = 0.0;
    uint64_t lastTicks = 0;
    /// When the application's init began, for a real-time run's pace.
    std::chrono::steady_clock::time_point paceStart{};
};
