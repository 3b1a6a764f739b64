#include "nxkit/app/Application.h"

#include "nxkit/app/ApplicationEvents.h"
#include "nxkit/app/SessionHelper.h"
#include "nxkit/core/EventBus.h"
#include "nxkit/core/EventBusScheduler.h"
#include "nxkit/core/Events.h"
#include "nxkit/core/LowMemoryListener.h"
#include "nxkit/core/Preferences.h"
#include "nxkit/core/Services.h"
#include "nxkit/core/ZAutoreleasePool.h"
#include "nxkit/core/ZString.h"
#include "nxkit/text/ApplicationRebindingStarted.h"
#include "nxkit/ui/RootViewProxy.h"
#include "nxkit/ui/ScreenSizeMgr.h"
#include "nxkit/ui/View.h"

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

template <typename E>
void post(const E& event)
{
    NX3::getEventBus()->post(event);
}

} // namespace

namespace NX {

Application* Application::instance()
{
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
    singleton = this;
}

Application::~Application()
{
    ZAutoreleasePool::drain();
    if (singleton == this)
        singleton = nullptr;
    delete rootViewProxy;
    if (rootController)
        rootController->release();
}

void Application::init(float width, float height)
{
    const std::shared_ptr<NX3::Services> services = NX3::Services::instance();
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
    // the resource manager is not part of the framework yet: nothing to create here
    delete rootViewProxy;
    rootViewProxy = createRootViewProxy();
    if (rootController)
        rootController->release();
    rootController = createRootController();
    if (rootViewProxy)
        rootViewProxy->setRootView(rootController);
    // sound and movie managers and the player cache storage are not built yet
    if (!SessionHelper::getInstance())
        SessionHelper::setInstance(std::make_unique<iOSSessionHelper>());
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
    post(NX3::Events::ApplicationWillTerminate{});
    if (rootViewProxy)
        rootViewProxy->setRootView(nullptr);
    if (rootController) {
        rootController->release();
        rootController = nullptr;
    }
    NX3::Services::instance()->releaseAll();
    delete rootViewProxy;
    rootViewProxy = nullptr;
}

void Application::resize(float width, float height)
{
    post(Events::ApplicationPhysicalSizeChanged{width, height});
}

void Application::willSuspend()
{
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
    return rebuild.isRebinding();
}

void Application::getDesignSize(float& width, float& height)
{
    width = 640.0f;
    height = 960.0f;
}

View* Application::createRootController()
{
    View* view = View::create();
    view->retain();
    return view;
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
    if (firstFrameAfterResume) {
        dt = 0.0f;
        firstFrameAfterResume = false;
    }
    dt = std::min(dt, kMaxFrameTime);
    if (!(dt > 0.0f))
        dt = 0.0f;
    if (shouldSkipFrame(dt)) {
        ZAutoreleasePool::drain();
        return;
    }
    if (isRebuilding() || !rootViewProxy)
        return;
    post(NX3::Events::ApplicationWillRunFrame{});
    timers.update();
    post(Events::ApplicationUpdate{dt});
    if (rootController)
        rootController->update(dt);
    ZAutoreleasePool::drain();
    post(NX3::Events::ApplicationDidRunFrame{dt});
}

void Application::draw()
{
    const bool wasRebuilding = isRebuilding();
    rebuild.runFrame([this] {
        onRebindingStarted();
        runRebindingCallbacks();
    });
    if (!shouldSkipDraw()) {
        beginFrame();
        if (!wasRebuilding && rootController)
            rootController->draw();
        endFrame();
    }
    if (wasRebuilding && !isRebuilding())
        post(NX3::Events::ApplicationRebindingFinished{});
    ZAutoreleasePool::drain();
}

void Application::beginFrame()
{
    if (!rootViewProxy)
        return;
    glClearColor(0.0f, 0.0f, 0.0f, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT);
    // the element tree draws premultiplied colours
    glEnable(GL_BLEND);
    glBlendFunc(GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    rootViewProxy->setViewport();
}

void Application::endFrame()
{
    if (rootViewProxy)
        glDisable(GL_BLEND);
}

void Application::runRebindingCallbacks()
{
    // a copy, so callbacks may add or remove entries while the run goes on
    std::vector<std::pair<ZObject*, std::function<void()>>> run;
    run.reserve(rebindingCallbacks.size());
    for (const auto& entry : rebindingCallbacks) {
        entry.first->retain();
        run.emplace_back(entry);
    }
    for (const auto& entry : run)
        entry.second();
    for (const auto& entry : run)
        entry.first->release();
}

void Application::addRebindingCallback(ZObject* owner, std::function<void()> callback)
{
    rebindingCallbacks[owner] = std::move(callback);
}

void Application::removeRebindingCallback(ZObject* owner)
{
    rebindingCallbacks.erase(owner);
}

void Application::onWillResignActive()
{
    willSuspend();
    if (rootController && rootController->isEnabled())
        rootController->setEnabled(false); // the sound manager would be suspended here
    if (Preferences::instance)
        Preferences::instance->savePreferences();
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
    if (rootController && !rootController->isEnabled())
        rootController->setEnabled(true); // the sound manager would resume first
    didResume();
}

void Application::onWillTerminate()
{
    terminate();
    if (Preferences::instance)
        Preferences::instance->synchronize();
}

void Application::resizeScreen(float width, float height)
{
    ScreenSizeMgr::setDrawableSize(static_cast<int32_t>(width), static_cast<int32_t>(height));
    resize(width, height);
}

std::string Application::getPreferredLanguage()
{
    for (const char* name : {"LANGUAGE", "LC_ALL", "LC_MESSAGES", "LANG"}) {
        const char* value = std::getenv(name);
        if (!value || !*value || std::string(value) == "C" || std::string(value) == "POSIX")
            continue;
        std::string language(value);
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
    if (languages.size() >= 2) {
        ZString* stored = Preferences::instance
            ? Preferences::instance->getStringForKey(Preferences::localeKey(), nullptr) : nullptr;
        if (stored && stored->length() > 0) {
            locale = stored->getUtf8String();
        } else {
            const std::string device = getPreferredLanguage();
            locale = device.substr(0, device.find('-'));
            if (locale == "zh" && contains(languages, "tzh") && device.find("hant") != std::string::npos)
                locale = "tzh";
        }
        if (locale == "pt")
            locale = "br";
        if (!contains(languages, locale))
            locale = languages.front();
    }
    if (Preferences::instance)
        Preferences::instance->setStringForKey(ZString::createWithStdString(locale), Preferences::localeKey(), false);
}

} // namespace NX
