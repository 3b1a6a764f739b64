/*
 * Runs the application's life: init builds services, managers and the root view in a fixed order,
 * update and draw run each frame, and terminate takes everything down again. The on... methods are
 * the entry points for platform changes; they do the fixed work, such as sound, preferences and
 * GL, and call the overridable hooks that post events. Two flags, contextLost and rebinding, link
 * the frame methods: while either is set, update runs no logic and draw restores GL objects
 * instead of drawing the tree.
 */
#include "nxkit/app/Application.h"

#include "nxkit/app/ApplicationEvents.h"
#include "nxkit/app/MovieMgr.h"
#include "nxkit/app/ResourceHooks.h"
#include "nxkit/app/ResourceMgr.h"
#include "nxkit/app/SessionHelper.h"
#include "nxkit/app/SoundMgr.h"
#include "nxkit/app/VideoPlayerStack.h"
#include "nxkit/core/EventBus.h"
#include "nxkit/core/EventBusScheduler.h"
#include "nxkit/core/Events.h"
#include "nxkit/core/IosStuff.h"
#include "nxkit/core/LowMemoryListener.h"
#include "nxkit/core/Preferences.h"
#include "nxkit/core/RunMode.h"
#include "nxkit/core/Services.h"
#include "nxkit/core/ZAutoreleasePool.h"
#include "nxkit/core/ZString.h"
#include "nxkit/text/ApplicationRebindingStarted.h"
#include "nxkit/app/RootViewProxy.h"
#include "nxkit/ui/ScreenSizeMgr.h"
#include "nxkit/ui/Shader.h"
#include "nxkit/ui/TextureRebindingTracker.h"
#include "nxkit/ui/TextureWarmUp.h"
#include "nxkit/ui/View.h"
#include "nxkit/ui/WidgetHooks.h"

#include <GLES2/gl2.h>

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <utility>

namespace {

NX::Application* singleton = nullptr;

/// The longest frame the tree ever sees, so a stall does not jump the game.
constexpr float kMaxFrameTime = 0.1f;

bool contains(const std::vector<std::string>& list, const std::string& value)
{
    return std::find(list.begin(), list.end(), value) != list.end();
}

// Dereferences whatever getEventBus returns, so the bus has to be registered before the first
// event and still be there for the last one.
template <typename E>
void post(const E& event)
{
    NX3::getEventBus()->post(event);
}

} // namespace

namespace NX {

Application* Application::instance()
{
    // Neither branch assigns singleton; the Application constructor does. An installed
    // createApplication therefore has to construct an Application, or this returns null.
    if (!singleton) {
        if (createApplication)
            createApplication();
        else
            new Application();
    }
    return singleton;
}

Application::Application()
{
    // Set in the base constructor, so a derived class that calls instance() while it is being
    // constructed gets this object instead of starting a second creation.
    singleton = this;
}

Application::~Application()
{
    // Drained while the singleton is still set: an object that dies here and asks for instance()
    // gets this application, not a newly made one.
    ZAutoreleasePool::drain();
    // A later application may have taken the singleton over; its pointer must survive the death of
    // this one.
    if (singleton == this)
        singleton = nullptr;
    delete rootViewProxy;
    if (rootController)
        rootController->release();
    zReleaseHeld(resourceMgr);
}

void Application::init(float width, float height)
{
    const std::shared_ptr<NX3::Services> services = NX3::Services::instance();
    // Preferences come first because the service registrations may read them and chooseLocale
    // below does. The pointer carries one owned reference, which the deleter gives back when the
    // service goes.
    Preferences* preferences = createPreferences();
    services->set<Preferences>(std::shared_ptr<Preferences>(preferences, [](Preferences* p) { p->release(); }));
    registerFrameworkServices(services);
    registerProductServices(services);
    float designWidth = 0.0f;
    float designHeight = 0.0f;
    getDesignSize(designWidth, designHeight);
    ScreenSizeMgr::setScreenSize(designWidth, designHeight);
    ScreenSizeMgr::setDrawableSize(static_cast<int32_t>(width), static_cast<int32_t>(height));
    ScreenSizeMgr::setSafeAreaMode(ScreenSizeMgr::SAFE_AREA_FIT);
    chooseLocale();
    // before anything loads: a sound gets its buffer from the sound manager's backend as it loads, and the root
    // controller loads the start-up sounds as it is made. The movie manager first: the sound state writes its mute flag
    services->set<MovieMgr>(std::shared_ptr<MovieMgr>(createMovieMgr(), [](MovieMgr* m) { zReleaseHeld(m); }));
    services->set<SoundMgr>(std::shared_ptr<SoundMgr>(createSoundMgr(), [](SoundMgr* m) { zReleaseHeld(m); }));
    zReleaseAndSet(resourceMgr, createResourceMgr());
    if (resourceMgr) {
        if (const auto stuff = services->get<NX3::IosStuff>())
            resourceMgr->fontScale = stuff->getContentScale();
        // the host registers how the run keeps time before it makes the application
        if (const auto mode = services->get<NX3::RunMode>())
            resourceMgr->runMode = *mode;
        // Hooks, font scale and run mode are in place before createRootController, since the root
        // controller may load resources as it is made.
        installResourceHooks(resourceMgr);
    }
    delete rootViewProxy;
    rootViewProxy = createRootViewProxy();
    if (rootController)
        rootController->release();
    // Takes over the one reference that createRootController returns; terminate or the destructor
    // releases it.
    rootController = createRootController();
    if (rootViewProxy)
        rootViewProxy->setRootView(rootController);
    // popups shown without a parent go to the screen shown now
    WidgetHooks::rootView = [this] { return rootViewProxy ? rootViewProxy->getRootView() : nullptr; };
    videoPlayerStack = createPlayerCacheStorage();
    // A helper installed before init is kept, and ownsSessionHelper stays false so that terminate
    // leaves it alone.
    if (!SessionHelper::getInstance()) {
        SessionHelper::setInstance(std::make_unique<iOSSessionHelper>());
        ownsSessionHelper = true;
    }
    // Posted once managers, root view and session helper exist, so handlers can use them. The root
    // controller is activated after the handlers were notified.
    post(NX3::Events::ApplicationDidFinishLaunching{});
    if (rootController)
        rootController->activate();
}

void Application::registerFrameworkServices(const std::shared_ptr<NX3::Services>& services)
{
    NX2::initScheduler(services);
    NX3::initLowMemoryListener(services);
}

void Application::terminate()
{
    // Goes out first, while the tree, the resources and the services are all still there for its
    // handlers.
    post(NX3::Events::ApplicationWillTerminate{});
    // The hook captured this application, so it is cleared before the view proxy it asks is
    // deleted.
    WidgetHooks::rootView = nullptr;
    // The proxy lets go of the root view before the application drops its own reference to it.
    if (rootViewProxy)
        rootViewProxy->setRootView(nullptr);
    if (rootController) {
        rootController->release();
        rootController = nullptr;
    }
    zReleaseAndSet(resourceMgr, static_cast<ResourceMgr*>(nullptr));
    videoPlayerStack.reset();
    NX3::Services::instance()->releaseAll();
    delete rootViewProxy;
    rootViewProxy = nullptr;
    // it listens to the bus just released: an application launched after this one counts its sessions anew
    if (ownsSessionHelper) {
        SessionHelper::setInstance(nullptr);
        ownsSessionHelper = false;
    }
}

void Application::resize(float width, float height)
{
    post(Events::ApplicationPhysicalSizeChanged{width, height});
}

void Application::willSuspend()
{
    // The pause must not count as game time. The flag is set here and again in didResume, so a
    // frame that runs between the two cannot use up the zero step meant for the return.
    firstFrameAfterResume = true;
    post(NX3::Events::ApplicationWillSuspend{});
}

void Application::didEnterBackground()
{
    post(NX3::Events::ApplicationDidEnterBackground{});
}

void Application::willEnterForeground()
{
    post(NX3::Events::ApplicationWillEnterForeground{});
}

void Application::didResume()
{
    firstFrameAfterResume = true;
    post(NX3::Events::ApplicationDidResume{});
}

void Application::handleShortcut(const std::string& type)
{
    post(NX3::Events::ApplicationDidPerformShortcut{type});
}

void Application::onPlatformNotificationA()
{
    post(NX3::Events::ApplicationPlatformNotificationA{});
}

void Application::onPlatformNotificationB()
{
    post(NX3::Events::ApplicationPlatformNotificationB{});
}

void Application::significantTimeChange()
{
    post(NX3::Events::ApplicationSignificantTimeChange{});
}

void Application::onRebindingStarted()
{
    post(NX3::Events::ApplicationRebindingStarted{});
}

bool Application::isRebinding()
{
    return TextureRebinding::rebindNext();
}

void Application::getDesignSize(float& width, float& height)
{
    width = 640.0f;
    height = 960.0f;
}

View* Application::createRootController()
{
    // The retain gives the caller a reference of its own, which init stores and terminate
    // releases.
    View* view = View::create();
    view->retain();
    return view;
}

SoundMgr* Application::createSoundMgr()
{
    return (new SoundMgr())->init();
}

MovieMgr* Application::createMovieMgr()
{
    return (new MovieMgr())->init();
}

ResourceMgr* Application::createResourceMgr()
{
    return (new ResourceMgr())->init();
}

RootViewProxy* Application::createRootViewProxy()
{
    return new RootViewProxy();
}

Preferences* Application::createPreferences()
{
    return (new Preferences())->init();
}

void Application::update(float dt)
{
    // Also true for the very first frame, since the flag starts out set. It is cleared even if
    // shouldSkipFrame then drops this frame.
    if (firstFrameAfterResume) {
        dt = 0.0f;
        firstFrameAfterResume = false;
    }
    dt = std::min(dt, kMaxFrameTime);
    // Written as a negated comparison so that NaN ends up as 0 too, as negative times do. For
    // example 0.5 becomes 0.1, -0.2 becomes 0, and 0.016 passes unchanged.
    if (!(dt > 0.0f))
        dt = 0.0f;
    if (shouldSkipFrame(dt)) {
        ZAutoreleasePool::drain();
        return;
    }
    // No timers, frame events or tree updates run while GL objects are being restored.
    if (isRebuilding() || !rootViewProxy)
        return;
    post(NX3::Events::ApplicationWillRunFrame{});
    // The timers are given no frame time, so the clamp above does not reach them.
    timers.update();
    post(Events::ApplicationUpdate{dt});
    rootViewProxy->update(dt);
    TextureWarmUp::shared().step();
    ZAutoreleasePool::drain();
    // Comes after the drain, so handlers must not count on objects that were pooled during the
    // frame.
    post(NX3::Events::ApplicationDidRunFrame{dt});
}

void Application::draw()
{
    // contextLost stays set when the rebuild fails, so each later draw tries again.
    if (contextLost && !rebuildLostContext()) {
        ZAutoreleasePool::drain();
        return;
    }
    if (!shouldSkipDraw()) {
        if (rootViewProxy)
            rootViewProxy->beginFrame();
        // One isRebinding call per draw spreads the texture reloads over many frames. A draw
        // skipped by shouldSkipDraw reloads nothing, so it also holds up the end of the rebinding.
        if (rebinding) {
            // the tree comes back only from the frame after the last texture
            if (!isRebinding()) {
                rebinding = false;
                post(NX3::Events::ApplicationRebindingFinished{});
            }
        } else if (rootViewProxy) {
            rootViewProxy->draw();
        }
        if (rootViewProxy)
            rootViewProxy->endFrame();
    }
    ZAutoreleasePool::drain();
}

bool Application::rebuildLostContext()
{
    // glCreateProgram returns 0 when it cannot make a program, which shows that the context is not
    // usable yet. The probe is deleted at once.
    const GLuint probe = glCreateProgram();
    if (probe == 0)
        return false;
    glDeleteProgram(probe);
    contextLost = false;
    // Set together with clearing contextLost, so isRebuilding stays true without a gap and update
    // remains paused.
    rebinding = true;
    Shader::relinkAll();
    TextureRebinding::invalidateAll();
    // after the names are forgotten: a texture only the queue held goes without touching the new context
    TextureWarmUp::shared().clear();
    // text elements forget their buffers on the event this posts: the text library lies below this one
    onRebindingStarted();
    return true;
}

void Application::onWillResignActive()
{
    willSuspend();
    // The enabled state doubles as the record of suspension: a second resign without an activation
    // between them does not suspend the sounds twice.
    if (rootController && rootController->isEnabled()) {
        rootController->setEnabled(false);
        if (SoundMgr* sounds = SoundMgr::instance())
            sounds->suspend();
    }
    // Saved now because the system may end a process in the background without calling it again.
    if (Preferences::instance)
        Preferences::instance->savePreferences();
    // Waits until all issued GL commands are done; iOS does not allow GL work from an app in the
    // background.
    glFinish();
}

void Application::onDidEnterBackground()
{
    didEnterBackground();
    glFinish();
}

void Application::onWillEnterForeground()
{
    willEnterForeground();
}

void Application::onDidBecomeActive()
{
    // Undoes onWillResignActive, and does nothing to sounds or tree if the root is still enabled.
    // The resume event follows, so its handlers find the tree enabled again.
    if (rootController && !rootController->isEnabled()) {
        if (SoundMgr* sounds = SoundMgr::instance())
            sounds->resume();
        rootController->setEnabled(true);
    }
    didResume();
}

void Application::onWillTerminate()
{
    // values set without saving live in the preferences' cache only, and the services' release below may take the
    // preferences with it: they are written out first, and again for what the release itself wrote
    if (Preferences::instance)
        Preferences::instance->savePreferences();
    terminate();
    if (Preferences::instance)
        Preferences::instance->savePreferences();
}

void Application::resizeScreen(float width, float height)
{
    // Stored before resize posts its event, so handlers that ask ScreenSizeMgr get the new size.
    // Fractions are cut off: 1079.6 becomes 1079.
    ScreenSizeMgr::setDrawableSize(static_cast<int32_t>(width), static_cast<int32_t>(height));
    resize(width, height);
}

std::string Application::getPreferredLanguage()
{
    for (const char* name : {"LANGUAGE", "LC_ALL", "LC_MESSAGES", "LANG"}) {
        const char* value = std::getenv(name);
        // "C" and "POSIX" name no language, so the search goes on to the next variable.
        if (!value || !*value || std::string(value) == "C" || std::string(value) == "POSIX")
            continue;
        std::string language(value);
        // Keeps the first entry without encoding or modifier: "de:en" gives "de", and
        // "en_US.UTF-8" gives "en_US", which the loop below turns into "en-us".
        language = language.substr(0, language.find_first_of(":.@"));
        for (char& c : language)
            c = c == '_' ? '-' : static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        return language;
    }
    return {};
}

void Application::chooseLocale()
{
    const std::vector<std::string> languages = getSupportedLanguages();
    std::string locale = languages.empty() ? std::string("en") : languages.front();
    // With fewer than two languages there is nothing to choose, so neither the stored value nor
    // the device is asked. An empty list gives "en".
    if (languages.size() >= 2) {
        ZString* stored = Preferences::instance
            ? Preferences::instance->getStringForKey(Preferences::localeKey(), nullptr) : nullptr;
        if (stored && stored->length() > 0) {
            locale = stored->getUtf8String();
        } else {
            // "zh_Hant_TW" arrives as "zh-hant-tw", is cut to "zh" and becomes "tzh" if that is
            // supported. An unknown device language is empty and falls through to the first
            // supported one.
            const std::string device = getPreferredLanguage();
            locale = device.substr(0, device.find('-'));
            if (locale == "zh" && contains(languages, "tzh") && device.find("hant") != std::string::npos)
                locale = "tzh";
        }
        // Applies to stored and device values alike: "pt-pt" and "pt-br" are both cut to "pt" and
        // end as "br".
        if (locale == "pt")
            locale = "br";
        if (!contains(languages, locale))
            locale = languages.front();
    }
    // The result is written back, so a stored locale that is no longer supported is replaced by
    // the one chosen here.
    if (Preferences::instance)
        Preferences::instance->setStringForKey(ZString::createWithStdString(locale), Preferences::localeKey(), false);
}

} // namespace NX
