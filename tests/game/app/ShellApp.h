#pragma once

#include "game/ads/SharedAds.h"
#include "game/analytics/AnalyticsSupervisor.h"
#include "game/scene/GameState.h"
#include "game/scene/IntroController.h"
#include "game/shell/EarlyServices.h"
#include "game/app/Mok2Application.h"
#include "game/app/Mok2RootController.h"
#include "game/shell/ScreenIndex.h"
#include "tests/game/shell/ShellTestSupport.h"
#include "nxkit/app/DesktopInputManager.h"
#include "nxkit/core/ApplicationDataFolder.h"
#include "nxkit/core/BackgroundWork.h"
#include "nxkit/core/Preferences.h"
#include "nxkit/core/PropertyStore.h"
#include "nxkit/core/RunMode.h"
#include "nxkit/core/Services.h"
#include "nxkit/core/ZAutoreleasePool.h"
#include "nxkit/platform/host/AnalyticsEventLog.h"
#include "nxkit/platform/host/HeadlessGL.h"
#include "nxkit/ui/GLES2State.h"
#include "nxkit/ui/View.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <memory>

inline bool nearPixel(const Pixel& a, const Pixel& b)
{
    return std::abs(a.r - b.r) <= 6 && std::abs(a.g - b.g) <= 6 && std::abs(a.b - b.b) <= 6;
}

#define EXPECT_PIXEL_NEAR(actual, expected)                                                                        \
    do {                                                                                                           \
        const Pixel got = (actual);                                                                                \
        EXPECT_TRUE(nearPixel(got, (expected))) << "got " << int(got.r) << ", " << int(got.g) << ", " << int(got.b); \
    } while (false)

/// The whole product application in the test process, over a 640 x 960 headless context, the
/// generated bundle and an empty data folder; the run is paced by its frames, as the headless program's, and every
/// frame is 1/60 s. Tests adjust the hooks and preferences they need before `launch`.
class ShellAppTest : public testing::Test {
protected:
    static constexpr float kFrame = 1.0f / 60.0f;

    void SetUp() override
    {
        setenv("NXKIT_ASSETS", NX_BUNDLE_DIR, 1);
        std::filesystem::remove_all(NX3::applicationDataFolder());
        // the logs an earlier test opened point at files just removed
        NX3::Host::closeAnalyticsEventLogs();
        forgetServerConfig();
        NX3::PropertyStore::setStandard(std::make_shared<NX3::PropertyStore>(NX3::PropertyStore::defaultPath()));
        // one context for the fixture's tests, current again after a test that drew into its own
        if (!context()) {
            context() = createHeadlessGLContext(640, 960).release();
            ASSERT_NE(context(), nullptr) << "no GL context";
        }
        ASSERT_TRUE(context()->makeCurrent());
        GLES2State::install();
        // the supervisor listens to the bus of the services it was made over
        AnalyticsSupervisor::reset();
        NX3::Services::instance()->releaseAll();
        startServices();
        // the ad systems read the build table on first use: an earlier test may have made them
        SharedAds::reset();
        // a process's game state outlives a test's application: the start-at-once flag a hub's button left
        GameState::instance()->setMedalTutorialPending(false);
    }

    void TearDown() override
    {
        if (app) {
            app->terminate();
            delete app;
            app = nullptr;
        }
        NX3::Services::instance()->releaseAll();
        ZAutoreleasePool::drain();
    }

    void launch()
    {
        app = new Mok2Application();
        app->init(640.0f, 960.0f);
        app->resizeScreen(640.0f, 960.0f);
    }

    /// Leaves as the platform would (the preferences are written on the way out), then launches again
    /// over the same data folder.
    void relaunch()
    {
        app->onWillResignActive();
        if (Preferences::instance)
            Preferences::instance->savePreferences();
        app->terminate();
        delete app;
        NX3::Services::instance()->releaseAll();
        ZAutoreleasePool::drain();
        NX3::PropertyStore::setStandard(std::make_shared<NX3::PropertyStore>(NX3::PropertyStore::defaultPath()));
        startServices();
        launch();
    }

    /// Ends the application as the platform does, then registers what the next launch in this process finds.
    void endTheApplication()
    {
        app->terminate();
        delete app;
        app = nullptr;
        startServices();
    }

    /// What the headless program registers before it makes the application: its run mode, then the early services.
    /// The application's end releases them all.
    static void startServices()
    {
        NX3::Services::instance()->set<NX3::RunMode>(std::make_shared<NX3::RunMode>(NX3::RunMode{true}));
        NX2::initEarlyServices(NX3::Services::instance());
    }

    /// Frames as a headless run makes them: each starts once the transfers and threads started before it are done.
    void frames(int count)
    {
        for (int i = 0; i < count; ++i) {
            NX3::BackgroundWork::waitUntilIdle(NX3::BackgroundWork::kFrameWaitSeconds);
            app->update(kFrame);
            app->draw();
        }
    }

    /// Frames until the condition holds, for at most a minute of wall-clock time.
    bool runUntil(const std::function<bool()>& condition)
    {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::minutes(1);
        while (!condition()) {
            if (std::chrono::steady_clock::now() > deadline)
                return false;
            frames(1);
        }
        return true;
    }

    /// A press and release at a point of the window, a frame apart.
    void pressAndRelease(float x, float y)
    {
        NX::Touch touch;
        touch.x = x;
        touch.y = y;
        NX::DesktopInputManager::instance().touchBegan(touch);
        frames(1);
        NX::DesktopInputManager::instance().touchEnded(touch);
    }

    Mok2RootController* root() const { return dynamic_cast<Mok2RootController*>(app->getRootController()); }
    int32_t activeChild() const { return root()->getActiveChildIndex(); }

    /// Runs frames until the root shows the child, at most the given number; false when it never does.
    bool runUntilChild(int32_t index, int limit = 600)
    {
        for (int i = 0; i < limit; ++i) {
            if (activeChild() == index && !root()->isTransitionActive())
                return true;
            frames(1);
        }
        return false;
    }

    /// Loses the GL context as the host does: the old one goes, a new one with none of its programs and textures
    /// becomes current, and the application rebuilds over the next frames.
    void loseContext()
    {
        delete context();
        context() = createHeadlessGLContext(640, 960).release();
        ASSERT_NE(context(), nullptr) << "no GL context";
        GLES2State::install();
        app->onContextLost();
    }

    /// A first start opens the level behind the intro: ended as a swipe would end it, the level shows. False when
    /// the level screen still shows something else after the given frames.
    bool passIntro(int limit = 120)
    {
        View* level = root()->getChildView(ScreenIndex::Level);
        if (!level)
            return false;
        if (auto* intro = dynamic_cast<IntroController*>(level->getActiveChildView()))
            intro->introFinished();
        for (int i = 0; i < limit; ++i) {
            frames(1);
            // the frame just drawn shows the level
            if (!level->getActiveChildView() && !level->isTransitionActive())
                return true;
        }
        return false;
    }

    /// Never destroyed: Mesa's teardown of a context that drew a whole game takes seconds at exit, which frees
    /// it anyway.
    static GLContext*& context()
    {
        static GLContext* slot = nullptr;
        return slot;
    }

    Mok2Application* app = nullptr;
};
