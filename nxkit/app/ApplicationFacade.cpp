/*
 * Connects the platform layer to the application: the default facade forwards frame, life-cycle
 * and shortcut calls to the Application singleton, and touches, keys and acceleration to the input
 * manager. startPlatform has to run first; it installs the facade and registers the basic
 * services, but makes no application. That happens on the first facade call that reaches app(), so
 * a product sets Application::createApplication before then.
 */
#include "nxkit/app/ApplicationFacade.h"

#include "nxkit/app/Application.h"
#include "nxkit/app/DesktopInputManager.h"
#include "nxkit/core/EventBus.h"
#include "nxkit/core/IosStuff.h"
#include "nxkit/core/LinuxFileSystem.h"
#include "nxkit/core/PreferencesModule.h"
#include "nxkit/core/Services.h"

#include <utility>

namespace {

// A static inside a function is made on first use, so the holder does not depend on the order in
// which global objects are initialised.
std::shared_ptr<NX::ApplicationFacade>& facadeHolder()
{
    static std::shared_ptr<NX::ApplicationFacade> facade;
    return facade;
}

NX::Application& app()
{
    return *NX::Application::instance();
}

NX::InputManager& input()
{
    return NX::DesktopInputManager::instance();
}

} // namespace

namespace NX {

void DefaultApplicationFacade::update(float frameTime) { app().update(frameTime); }
void DefaultApplicationFacade::draw() { app().draw(); }
// Goes to resizeScreen, not to resize, so the stored drawable size changes before the event is
// posted.
void DefaultApplicationFacade::resize(float width, float height) { app().resizeScreen(width, height); }
void DefaultApplicationFacade::init(float width, float height) { app().init(width, height); }
void DefaultApplicationFacade::applicationWillTerminate() { app().onWillTerminate(); }
void DefaultApplicationFacade::applicationWillResignActive() { app().onWillResignActive(); }
void DefaultApplicationFacade::applicationDidEnterBackground() { app().onDidEnterBackground(); }
void DefaultApplicationFacade::applicationWillEnterForeground() { app().onWillEnterForeground(); }

void DefaultApplicationFacade::applicationDidBecomeActive()
{
    app().onDidBecomeActive();
    // The result is unused; the call is made for its effect of creating the manager before the
    // first touch or key.
    input(); // exists from the first activation on
}

void DefaultApplicationFacade::performShortcut(const std::string& type) { app().handleShortcut(type); }
void DefaultApplicationFacade::onPlatformNotificationA() { app().onPlatformNotificationA(); }
void DefaultApplicationFacade::onPlatformNotificationB() { app().onPlatformNotificationB(); }
void DefaultApplicationFacade::significantTimeChange() { app().significantTimeChange(); }
void DefaultApplicationFacade::touchesBegan(const Touch& touch) { input().touchBegan(touch); }
void DefaultApplicationFacade::touchesMoved(const Touch& touch) { input().touchMoved(touch); }
void DefaultApplicationFacade::touchesEnded(const Touch& touch) { input().touchEnded(touch); }
void DefaultApplicationFacade::touchesCancelled(const Touch& touch) { input().touchCancelled(touch); }

void DefaultApplicationFacade::accelerate(float x, float y, float z)
{
    // Each sample overwrites the last one; readers see the latest values and no history.
    input().accelerationX = x;
    input().accelerationY = y;
    input().accelerationZ = z;
}

bool DefaultApplicationFacade::sendKeyOne() { return input().sendKeyOne(); }
bool DefaultApplicationFacade::sendBackKey() { return input().sendBackKey(); }
bool DefaultApplicationFacade::keyDown(int32_t platformCode) { return input().keyDown(platformCode); }
bool DefaultApplicationFacade::keyUp(int32_t platformCode) { return input().keyUp(platformCode); }
bool DefaultApplicationFacade::axisMoved(int32_t platformCode, float value) { return input().axisMoved(platformCode, value); }
// Sets a flag and does no GL work; the rebuild waits for the next draw.
void DefaultApplicationFacade::onContextLost() { app().onContextLost(); }

void setApplicationFacade(std::shared_ptr<ApplicationFacade> facade)
{
    facadeHolder() = std::move(facade);
}

ApplicationFacade* getApplicationFacade()
{
    // Null until a facade is set. The pointer is borrowed: setting another facade can destroy this
    // one.
    return facadeHolder().get();
}

void startPlatform(const EarlyRegistration& earlyRegistration)
{
    setApplicationFacade(std::make_shared<DefaultApplicationFacade>());
    const std::shared_ptr<NX3::Services> services = NX3::Services::instance();
    // An early registration replaces all the default registrations below, so it has to provide the
    // event bus, the preferences and the file system itself.
    if (earlyRegistration) {
        earlyRegistration(services);
        return;
    }
    // first, so the GL view can store its scale before the application's init
    if (!services->get<NX3::IosStuff>())
        services->set<NX3::IosStuff>(std::make_shared<NX3::IosStuff>());
    NX3::registerEventBus(services);
    NX3::PreferencesModule::init(services);
    NX3::initFileSystem(services);
}

} // namespace NX
