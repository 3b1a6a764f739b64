#pragma once

#include "nxkit/core/Timer.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

class MovieMgr;
class Preferences;
class ResourceMgr;
class SoundMgr;
class View;
class ZObject;

namespace NX3 {
class Services;
}

namespace NX {

class RootViewProxy;
class VideoPlayerStack;

/// The one application object: registers the services at start-up, runs the
/// frame (timers, frame events, element tree) and turns every life-cycle change
/// into an event. The product derives from it; the platform layer reaches it
/// only through the application facade. Main thread only.
///
/// The GL path after a lost context: once a program can be made again, every
/// shader is relinked, every texture marked unbound, the rebinding event is
/// posted, and then `isRebinding` reloads one texture per drawn frame.
class Application {
public:
    /// The singleton; when none exists, `createApplication` makes it.
    static Application* instance();
    /// Makes the product's application; the default makes a plain `Application`.
    /// A program installs its own before the first `instance` call.
    static inline std::function<void()> createApplication;

    Application();
    virtual ~Application();
    Application(const Application&) = delete;
    Application& operator=(const Application&) = delete;

    /// Drawable pixels; once, when the GL view exists.
    virtual void init(float width, float height);
    virtual void terminate();
    virtual void resize(float width, float height);
    virtual void willSuspend();
    virtual void didEnterBackground();
    virtual void willEnterForeground();
    virtual void didResume();
    virtual void handleShortcut(const std::string& type);
    virtual void onPlatformNotificationA();
    virtual void onPlatformNotificationB();
    virtual void significantTimeChange();
    virtual void onRebindingStarted();
    /// Re-uploads the next texture; true while more remain.
    virtual bool isRebinding();
    virtual void draw();
    /// 0 portrait, 1 landscape.
    virtual int32_t getOrientationMode() { return 0; }
    virtual bool getBuildSettingA() { return false; }
    virtual std::vector<std::string> getSupportedLanguages() { return {"en"}; }
    virtual void getDesignSize(float& width, float& height);
    virtual int32_t getBuildSettingB() { return 0; }
    virtual int32_t getBuildSettingC() { return 0; }
    virtual int32_t getBuildSettingD() { return 0; }
    virtual int32_t getBuildSettingE() { return 0; }
    /// One owned reference.
    virtual View* createRootController();
    virtual RootViewProxy* createRootViewProxy();
    /// One owned reference, already initialised.
    virtual ResourceMgr* createResourceMgr();
    /// One owned reference, already initialised; handed to the service locator.
    virtual SoundMgr* createSoundMgr();
    /// One owned reference, already initialised; handed to the service locator.
    virtual MovieMgr* createMovieMgr();
    /// One owned reference, already initialised.
    virtual Preferences* createPreferences();
    /// The video channel's stack, kept by the application; none in the framework.
    virtual std::shared_ptr<VideoPlayerStack> createPlayerCacheStorage() { return nullptr; }
    /// The framework's services; the product replaces it with its full
    /// registration (which also registers the session watcher).
    virtual void registerFrameworkServices(const std::shared_ptr<NX3::Services>& services);
    /// The product's modules; none in the framework.
    virtual void registerProductServices(const std::shared_ptr<NX3::Services>&) { }
    /// True skips the frame's logic.
    virtual bool shouldSkipFrame(float) { return false; }
    virtual bool shouldSkipDraw() { return false; }
    virtual void chooseLocale();
    /// The device's preferred language, lower case ("en-us"); empty when unknown.
    virtual std::string getPreferredLanguage();

    /// The frame: frame events, timers, the element tree.
    void update(float dt);
    void onWillResignActive();
    void onDidEnterBackground();
    void onWillEnterForeground();
    void onDidBecomeActive();
    void onWillTerminate();
    void resizeScreen(float width, float height);
    /// Set by the facade; the next draw rebuilds the GL objects.
    void onContextLost() { contextLost = true; }

    bool isContextLost() const { return contextLost; }
    /// Lost or rebinding: no frame logic runs and input is dropped.
    bool isRebuilding() const { return contextLost || rebinding; }
    View* getRootController() const { return rootController; }
    RootViewProxy* getRootViewProxy() const { return rootViewProxy; }
    ResourceMgr* getResourceMgr() const { return resourceMgr; }
    VideoPlayerStack* getVideoPlayerStack() const { return videoPlayerStack.get(); }

    /// First-generation timers, ticked once a frame.
    Timer timers;

private:
    /// False while GL cannot make a program yet; the next draw tries again.
    bool rebuildLostContext();

    View* rootController = nullptr;
    RootViewProxy* rootViewProxy = nullptr;
    ResourceMgr* resourceMgr = nullptr;
    std::shared_ptr<VideoPlayerStack> videoPlayerStack;
    bool contextLost = false;
    bool rebinding = false;
    bool firstFrameAfterResume = true;
    /// The session helper was made by `init`, not installed by the embedder: `terminate` drops it.
    bool ownsSessionHelper = false;
};

} // namespace NX
