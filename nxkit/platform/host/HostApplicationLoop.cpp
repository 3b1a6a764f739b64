#include "nxkit/platform/host/HostApplicationLoop.h"

#include "nxkit/app/ApplicationFacade.h"
#include "nxkit/app/DesktopInputManager.h"
#include "nxkit/app/LaunchContext.h"
#include "nxkit/app/MovieMgr.h"
#include "nxkit/app/SessionHelper.h"
#include "nxkit/core/BackgroundWork.h"
#include "nxkit/core/Clock.h"
#include "nxkit/core/IosStuff.h"
#include "nxkit/core/Log.h"
#include "nxkit/core/Services.h"
#include "nxkit/core/TerminationRequest.h"
#include "nxkit/platform/host/AdOverlay.h"
#include "nxkit/platform/host/BetweenFrames.h"
#include "nxkit/platform/host/HeadlessGL.h"
#include "nxkit/platform/host/HostOrientation.h"
#include "nxkit/platform/host/HostQuit.h"
#include "nxkit/platform/host/PngWriter.h"
#include "nxkit/platform/host/StandInMoviePlayer.h"
#include "nxkit/platform/host/VolumeKeys.h"
#include "nxkit/platform/host/WebViewPlaceholder.h"
#include "nxkit/text/EditableText.h"
#include "nxkit/ui/GLES2State.h"
#include "nxkit/ui/ScreenSizeMgr.h"

#include <SDL.h>

#include <algorithm>
#include <thread>
#include <utility>

namespace {

const char kTag[] = "Host";
constexpr double kFrameSeconds = HostRunDef::kHeadlessFrameSeconds;
/// What a window's frame lasts at least, in SDL's whole milliseconds.
constexpr uint64_t kFrameMilliseconds = 16;
/// The mouse is one more finger, with a key no SDL finger id takes.
constexpr int64_t kMouseFinger = -1;

} // namespace

HostApplicationLoop::HostApplicationLoop(HostRunDef def)
    : def(std::move(def))
{
}

HostApplicationLoop::~HostApplicationLoop()
{
    if (ownsSessionHelper)
        NX::SessionHelper::setInstance(nullptr);
    // the loop stands for the root view controller, which goes with it
    if (const std::shared_ptr<NX3::IosStuff> stuff = NX3::Services::instance()->get<NX3::IosStuff>())
        stuff->setRootViewController(nullptr);
}

void HostApplicationLoop::storePlatformObjects()
{
    const std::shared_ptr<NX3::IosStuff> stuff = NX3::Services::instance()->get<NX3::IosStuff>();
    if (!stuff)
        return;
    // not owned: the loop outlives every frame that could read it
    stuff->setRootViewController(NX3::PlatformObject(this, [](void*) { }));
    stuff->setContentScale(context->contentScale());
}

double HostApplicationLoop::now() const
{
    return NX3::systemSeconds() + clockOffset;
}

bool HostApplicationLoop::makeContext()
{
    GLContextDef contextDef;
    contextDef.title = def.title.c_str();
    contextDef.width = def.width;
    contextDef.height = def.height;
    contextDef.hidden = def.headless;
    contextDef.fitDisplay = !def.sizeGiven;
    context = GLContext::create(contextDef);
    if (!context)
        return false;
    // a context made again after a loss keeps the shape the application last asked for
    NX3::Host::setSupportedOrientations(NX3::Host::supportedOrientations());
    // the element tree draws through this state, bound to the current context
    GLES2State::install();
    return true;
}

int HostApplicationLoop::run()
{
    facade = NX::getApplicationFacade();
    if (!facade || !makeContext())
        return 1;
    // sessions measure suspensions on the clock scripted suspensions move
    if (!NX::SessionHelper::getInstance()) {
        NX::SessionHelper::setInstance(std::make_unique<NX::iOSSessionHelper>([this] { return now(); }));
        ownsSessionHelper = true;
    }
    storePlatformObjects();
    // typed text reaches a focused editable text only, so SDL's text input runs only then
    EditableText::textInputSwitch = [](bool on) { on ? SDL_StartTextInput() : SDL_StopTextInput(); };
    EditableText::textInputSwitch(EditableText::getFocused() != nullptr);
    // the sound device opens early in the init: a real-time run's frames count from there
    paceStart = std::chrono::steady_clock::now();
    facade->init(static_cast<float>(context->width()), static_cast<float>(context->height()));
    NX::iOS::LaunchContext::instance().finishLaunching(facade);
    becomeActive();
    lastTicks = SDL_GetTicks64();
    for (int32_t index = 0; !quit && (def.frames == 0 || index < def.frames); ++index) {
        runFrame(index);
        pace(index);
    }
    facade->applicationWillTerminate();
    EditableText::textInputSwitch = nullptr;
    // ended from outside: saved as any quit, and the caller learns the run was cut short, as from the signal itself
    if (const int signal = NX3::terminationSignal()) {
        NX3::log(NX3::LogLevel::Info, kTag, "Ended by signal %1 before frame %2; the data is saved", signal, lastFrame);
        return 128 + signal;
    }
    // a run asked for a picture delivers it or says it did not, unless the player left before its frame
    if (def.screenshotFrame >= 0 && !screenshotWritten && quitAskedAt >= 0 && quitAskedAt <= def.screenshotFrame) {
        NX3::log(NX3::LogLevel::Info, kTag, "The application quit at frame %1, before frame %2: no screenshot to %3",
            quitAskedAt, def.screenshotFrame, def.screenshotPath);
        return 0;
    }
    if (def.screenshotFrame >= 0 && !screenshotWritten) {
        NX3::log(NX3::LogLevel::Error, kTag, "No screenshot written to %1: frame %2 was not drawn or could not be saved",
            def.screenshotPath, def.screenshotFrame);
        return 1;
    }
    return 0;
}

void HostApplicationLoop::runFrame(int32_t index)
{
    const uint64_t start = SDL_GetTicks64();
    stepFrame(index);
    // a window sleeps out the rest of the frame, minimised as well as shown; only a headless run goes flat out
    if (!def.headless) {
        const uint64_t spent = SDL_GetTicks64() - start;
        if (spent < kFrameMilliseconds)
            SDL_Delay(static_cast<Uint32>(kFrameMilliseconds - spent));
    }
}

void HostApplicationLoop::stepFrame(int32_t index)
{
    if (def.headless)
        settle(index);
    pollEvents();
    runScript(index);
    lastFrame = index;
    // only the application's own quit is the player's way out; a signal or a lost window only ends the run
    if (NX3::Host::takeQuitRequest()) {
        quit = true;
        quitAskedAt = index;
    }
    if (NX3::terminationSignal() != 0 || GLContext::windowGone())
        quit = true;
    if (minimised || quit)
        return;
    reportSize();
    const uint64_t ticks = SDL_GetTicks64();
    const double dt = def.headless ? kFrameSeconds : static_cast<double>(ticks - lastTicks) / 1000.0;
    lastTicks = ticks;
    const float scale = context->contentScale();
    AdOverlay::update(static_cast<float>(dt),
        AdRootView {{0.0f, 0.0f, screenWidth / scale, screenHeight / scale}, def.insetBottom / scale});
    if (def.headless && def.clockStart >= 0)
        NX3::advanceSystemClock(dt);
    facade->update(static_cast<float>(dt));
    if (drawsFrame(index))
        drawFrame(index);
    if (def.afterFrame)
        def.afterFrame();
    NX3::Host::runBetweenFramesTasks();
    if (def.reportFrames)
        NX3::log(NX3::LogLevel::Info, kTag, "Frame %1 done", index);
}

void HostApplicationLoop::pace(int32_t index) const
{
    if (!def.headless || !def.realTime)
        return;
    // from the start, not from the last frame: a frame that ran late is caught up by the next ones
    const auto due = paceStart + std::chrono::duration_cast<std::chrono::steady_clock::duration>(
        std::chrono::duration<double>(kFrameSeconds * (index + 1)));
    std::this_thread::sleep_until(due);
}

void HostApplicationLoop::settle(int32_t index)
{
    if (!NX3::BackgroundWork::waitUntilIdle(NX3::BackgroundWork::kFrameWaitSeconds))
        NX3::log(NX3::LogLevel::Warning, kTag, "Frame %1 starts with work off the main thread still running after %2 s",
            index, NX3::BackgroundWork::kFrameWaitSeconds);
}

bool HostApplicationLoop::drawsFrame(int32_t index) const
{
    if (!def.headless || def.drawEvery <= 1 || index % def.drawEvery == 0 || index == def.screenshotFrame ||
        index + 1 == def.frames)
        return true;
    return std::any_of(def.script.begin(), def.script.end(),
        [index](const ScriptedEvent& event) { return event.frame == index || event.frame == index + 1; });
}

void HostApplicationLoop::drawFrame(int32_t index)
{
    facade->draw();
    // the ad and web views lie over the GL view, as native views would
    AdOverlay::draw(screenWidth, screenHeight, context->contentScale());
    NX3::Host::drawWebViewPlaceholders(context->width(), context->height());
    if (index == def.screenshotFrame)
        screenshotWritten = saveScreenshot();
    saveScriptedScreenshots(index);
    context->swap();
}

void HostApplicationLoop::reportSize()
{
    const auto width = static_cast<float>(context->width());
    const auto height = static_cast<float>(context->height());
    if (width == screenWidth && height == screenHeight)
        return;
    ScreenSizeMgr::setSafeAreaInsets(def.insetTop, def.insetBottom, 0.0f, 0.0f);
    screenWidth = width;
    screenHeight = height;
    NX3::Host::resizeWebViews(context->width(), context->height());
    facade->resize(width, height);
}

void HostApplicationLoop::pollEvents()
{
    SDL_Event event;
    while (SDL_PollEvent(&event)) {
        switch (event.type) {
        case SDL_QUIT:
            quit = true;
            break;
        case SDL_SYSWMEVENT:
            quit = quit || GLContext::isWindowDestroyedEvent(event);
            break;
        case SDL_WINDOWEVENT:
            if (event.window.event == SDL_WINDOWEVENT_MINIMIZED)
                minimise();
            else if (event.window.event == SDL_WINDOWEVENT_RESTORED)
                restore();
            else if (event.window.event == SDL_WINDOWEVENT_FOCUS_LOST && !minimised)
                resignActive();
            else if (event.window.event == SDL_WINDOWEVENT_FOCUS_GAINED && !minimised)
                becomeActive();
            break;
        case SDL_KEYDOWN:
            if (event.key.keysym.sym == SDLK_ESCAPE || event.key.keysym.sym == SDLK_AC_BACK)
                facade->sendBackKey();
            else if (event.key.keysym.sym == SDLK_VOLUMEUP || event.key.keysym.sym == SDLK_VOLUMEDOWN)
                NX3::Host::postVolumeKey(event.key.keysym.sym == SDLK_VOLUMEUP);
            else if (event.key.keysym.sym == SDLK_BACKSPACE)
                EditableText::receiveBackspace();
            break;
        case SDL_TEXTINPUT:
            EditableText::receiveText(event.text.text);
            break;
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP:
        case SDL_MOUSEMOTION: {
            // touches arrive as fingers too; their mouse copies are dropped
            if (event.button.which == SDL_TOUCH_MOUSEID)
                break;
            if (event.type == SDL_MOUSEMOTION && !(event.motion.state & SDL_BUTTON_LMASK))
                break;
            if (event.type != SDL_MOUSEMOTION && event.button.button != SDL_BUTTON_LEFT)
                break;
            int windowWidth = 1;
            int windowHeight = 1;
            SDL_GetWindowSize(SDL_GetWindowFromID(event.button.windowID), &windowWidth, &windowHeight);
            const float sx = screenWidth / static_cast<float>(windowWidth > 0 ? windowWidth : 1);
            const float sy = screenHeight / static_cast<float>(windowHeight > 0 ? windowHeight : 1);
            const int x = event.type == SDL_MOUSEMOTION ? event.motion.x : event.button.x;
            const int y = event.type == SDL_MOUSEMOTION ? event.motion.y : event.button.y;
            const ScriptedEvent::Kind kind = event.type == SDL_MOUSEBUTTONDOWN ? ScriptedEvent::Kind::Down
                : event.type == SDL_MOUSEBUTTONUP                              ? ScriptedEvent::Kind::Up
                                                                               : ScriptedEvent::Kind::Move;
            pointer(kind, kMouseFinger, static_cast<float>(x) * sx, static_cast<float>(y) * sy);
            break;
        }
        case SDL_FINGERDOWN:
        case SDL_FINGERUP:
        case SDL_FINGERMOTION: {
            const ScriptedEvent::Kind kind = event.type == SDL_FINGERDOWN ? ScriptedEvent::Kind::Down
                : event.type == SDL_FINGERUP                              ? ScriptedEvent::Kind::Up
                                                                          : ScriptedEvent::Kind::Move;
            pointer(kind, static_cast<int64_t>(event.tfinger.fingerId) & 0x7FFFFFFFFFFFFFFF,
                event.tfinger.x * screenWidth, event.tfinger.y * screenHeight);
            break;
        }
        default:
            break;
        }
    }
}

void HostApplicationLoop::pointer(ScriptedEvent::Kind kind, int64_t finger, float x, float y)
{
    NX::TouchIdTable& ids = NX::DesktopInputManager::instance().touchIds;
    switch (kind) {
    case ScriptedEvent::Kind::Down:
        // a web view or a movie on screen takes the touch; the finger's later moves and lift find no id
        if (NX3::Host::catchWebViewTouch(x, y) || StandInMoviePlayer::catchTouch(MovieMgr::instance()))
            break;
        if (AdOverlay::catchTouch(x, y, context->contentScale()))
            break;
        facade->touchesBegan({ids.began(finger), x, y});
        break;
    case ScriptedEvent::Kind::Move: {
        const int32_t id = ids.find(finger);
        if (id >= 0)
            facade->touchesMoved({id, x, y});
        break;
    }
    default: {
        const int32_t id = ids.ended(finger);
        if (id >= 0)
            facade->touchesEnded({id, x, y});
        break;
    }
    }
}

void HostApplicationLoop::runScript(int32_t index)
{
    for (const ScriptedEvent& event : def.script) {
        if (event.frame != index)
            continue;
        switch (event.kind) {
        case ScriptedEvent::Kind::Down:
        case ScriptedEvent::Kind::Move:
        case ScriptedEvent::Kind::Up:
            pointer(event.kind, event.finger, event.x, event.y);
            break;
        case ScriptedEvent::Kind::Back:
            facade->sendBackKey();
            break;
        case ScriptedEvent::Kind::VolumeUp:
        case ScriptedEvent::Kind::VolumeDown:
            NX3::Host::postVolumeKey(event.kind == ScriptedEvent::Kind::VolumeUp);
            break;
        case ScriptedEvent::Kind::Suspend:
            minimise();
            clockOffset += event.seconds;
            restore();
            break;
        case ScriptedEvent::Kind::LoseContext:
            loseContext();
            break;
        case ScriptedEvent::Kind::Minimise:
            minimise();
            break;
        case ScriptedEvent::Kind::Resize:
            // as a player drags the window's frame: the frame after lays the game out again
            context->resize(static_cast<int32_t>(event.x), static_cast<int32_t>(event.y));
            break;
        case ScriptedEvent::Kind::Restore:
            restore();
            break;
        case ScriptedEvent::Kind::Command:
            runCommand(event.command);
            break;
        case ScriptedEvent::Kind::Page:
            NX3::Host::postPageMessage(event.message);
            break;
        case ScriptedEvent::Kind::Screenshot:
            // written once the frame is drawn
            break;
        }
    }
}

void HostApplicationLoop::runCommand(const std::string& command)
{
    if (scriptedCommandHandler())
        scriptedCommandHandler()(command);
    else
        NX3::log(NX3::LogLevel::Warning, "HostScript", "No handler for the scripted command %1", command);
}

void HostApplicationLoop::resignActive()
{
    if (!active)
        return;
    active = false;
    facade->applicationWillResignActive();
}

void HostApplicationLoop::becomeActive()
{
    if (active)
        return;
    active = true;
    facade->applicationDidBecomeActive();
}

void HostApplicationLoop::minimise()
{
    if (minimised)
        return;
    resignActive();
    minimised = true;
    facade->applicationDidEnterBackground();
}

void HostApplicationLoop::restore()
{
    if (!minimised)
        return;
    minimised = false;
    // a return to the foreground is not the notification that opened the process
    NX::LaunchPush& push = NX::iOSSessionHelper::launchPush();
    push.pushType = 0;
    push.pushId = 0;
    facade->applicationWillEnterForeground();
    becomeActive();
}

void HostApplicationLoop::loseContext()
{
    // a new context has none of the old programs and textures: a real loss
    context.reset();
    if (!makeContext()) {
        NX3::log(NX3::LogLevel::Error, kTag, "Cannot recreate the GL context");
        quit = true;
        return;
    }
    facade->onContextLost();
}

void HostApplicationLoop::saveScriptedScreenshots(int32_t index)
{
    for (const ScriptedEvent& event : def.script) {
        if (event.frame != index || event.kind != ScriptedEvent::Kind::Screenshot)
            continue;
        // the line marks where the frame's output ends in the log, for readers of one long run
        if (writeFramebufferPng(event.file, context->width(), context->height()))
            NX3::log(NX3::LogLevel::Info, kTag, "Screenshot of frame %1 written to %2", index, event.file);
        else
            NX3::log(NX3::LogLevel::Error, kTag, "No screenshot written to %1 at frame %2", event.file, index);
    }
}

bool HostApplicationLoop::saveScreenshot()
{
    return writeFramebufferPng(def.screenshotPath, context->width(), context->height());
}
