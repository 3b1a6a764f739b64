#pragma once

#include "nxkit/ui/Touch.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

namespace NX3 {
class Services;
}

namespace NX {

/// What the platform layer calls, one operation per platform callback; it
/// never reaches the application object directly. Main thread only.
class ApplicationFacade {
public:
    virtual ~ApplicationFacade() = default;

    virtual void update(float frameTime) = 0;
    virtual void draw() = 0;
    /// Drawable pixels.
    virtual void resize(float width, float height) = 0;
    virtual void init(float width, float height) = 0;
    virtual void applicationWillTerminate() = 0;
    virtual void applicationWillResignActive() = 0;
    virtual void applicationDidEnterBackground() = 0;
    virtual void applicationWillEnterForeground() = 0;
    virtual void applicationDidBecomeActive() = 0;
    virtual void performShortcut(const std::string& type) = 0;
    virtual void onPlatformNotificationA() = 0;
    virtual void onPlatformNotificationB() = 0;
    virtual void significantTimeChange() = 0;
    /// Touch points in drawable pixels.
    virtual void touchesBegan(const Touch& touch) = 0;
    virtual void touchesMoved(const Touch& touch) = 0;
    virtual void touchesEnded(const Touch& touch) = 0;
    virtual void touchesCancelled(const Touch& touch) = 0;
    virtual void accelerate(float x, float y, float z) = 0;
    /// True when the element tree handled the input.
    virtual bool sendKeyOne() = 0;
    virtual bool sendBackKey() = 0;
    virtual bool keyDown(int32_t platformCode) = 0;
    virtual bool keyUp(int32_t platformCode) = 0;
    virtual bool axisMoved(int32_t platformCode, float value) = 0;
    virtual void onContextLost() = 0;
};

/// Forwards to `Application::instance` and to the desktop input manager.
class DefaultApplicationFacade : public ApplicationFacade {
public:
    void update(float frameTime) override;
    void draw() override;
    void resize(float width, float height) override;
    void init(float width, float height) override;
    void applicationWillTerminate() override;
    void applicationWillResignActive() override;
    void applicationDidEnterBackground() override;
    void applicationWillEnterForeground() override;
    void applicationDidBecomeActive() override;
    void performShortcut(const std::string& type) override;
    void onPlatformNotificationA() override;
    void onPlatformNotificationB() override;
    void significantTimeChange() override;
    void touchesBegan(const Touch& touch) override;
    void touchesMoved(const Touch& touch) override;
    void touchesEnded(const Touch& touch) override;
    void touchesCancelled(const Touch& touch) override;
    void accelerate(float x, float y, float z) override;
    bool sendKeyOne() override;
    bool sendBackKey() override;
    bool keyDown(int32_t platformCode) override;
    bool keyUp(int32_t platformCode) override;
    bool axisMoved(int32_t platformCode, float value) override;
    void onContextLost() override;
};

/// Stores the process-wide facade, releasing the one held before.
void setApplicationFacade(std::shared_ptr<ApplicationFacade> facade);
/// The process-wide facade; null before `startPlatform`.
ApplicationFacade* getApplicationFacade();
/// Installs a `DefaultApplicationFacade` and registers the early services
/// (the platform object holder `NX3::IosStuff` unless one is registered, the
/// event bus, preferences module, file system); before any platform callback.
/// The product's early registration, run by `startPlatform` in place of the framework's own.
using EarlyRegistration = std::function<void(const std::shared_ptr<NX3::Services>&)>;
void startPlatform(const EarlyRegistration& earlyRegistration = {});

} // namespace NX
