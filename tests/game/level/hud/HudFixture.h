#pragma once

// The level's overlays built from the generated sample bundle on a 640 × 960 headless screen: a fresh
// user-defaults file per test, the bundle's art, fonts and strings loaded, a root element to hang them on,
// frames drawn and pixels probed.

#include "game/scene/GameState.h"
#include "game/scene/LevelChallenge.h"
#include "game/shell/GameProgress.h"
#include "game/shell/Mok2Preferences.h"
#include "game/widgets/ButtonLock.h"
#include "nxkit/core/PropertyStore.h"
#include "nxkit/core/Services.h"
#include "nxkit/core/ZAutoreleasePool.h"
#include "nxkit/platform/host/HeadlessGL.h"
#include "nxkit/platform/host/PngWriter.h"
#include "nxkit/ui/GLES2State.h"
#include "nxkit/ui/ScreenSizeMgr.h"
#include "nxkit/ui/Texture2D.h"
#include "nxkit/ui/TextureRebindingTracker.h"
#include "nxkit/ui/TransformStack.h"
#include "tests/app/SampleBundleResources.h"
#include "tests/core/StoreTestFolder.h"
#include "tests/ui/render/RenderTest.h"

#include <GLES2/gl2.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

inline constexpr int32_t kScreenWidth = 640;
inline constexpr int32_t kScreenHeight = 960;

class HudTest : public testing::Test {
protected:
    static std::unique_ptr<GLContext>& context()
    {
        static std::unique_ptr<GLContext> slot;
        return slot;
    }

    static void SetUpTestSuite()
    {
        if (!context()) {
            context() = createHeadlessGLContext(kScreenWidth, kScreenHeight);
            if (context())
                GLES2State::install();
        }
    }

    void SetUp() override
    {
        ASSERT_NE(context(), nullptr) << "no GL context";
        // a whole-application test of the same binary may have made its own context current
        context()->makeCurrent();
        GLES2State::install();
        NX3::PropertyStore::setStandard(std::make_shared<NX3::PropertyStore>(path));
        prefs = (new Mok2Preferences())->init();
        tracker = std::make_shared<TextureRebindingTracker>();
        NX3::Services::instance()->set<TextureRebindingTracker>(tracker);
        Texture2D::setNearestFilterDefault();
        glViewport(0, 0, kScreenWidth, kScreenHeight);
        ScreenSizeMgr::setScreenSize(kScreenWidth, kScreenHeight);
        ScreenSizeMgr::setDrawableSize(kScreenWidth, kScreenHeight);
        glDisable(GL_SCISSOR_TEST);
        glDisable(GL_STENCIL_TEST);
        glEnable(GL_BLEND);
        glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
        manager = openSampleBundle(NX_BUNDLE_DIR);
        // the pictures first: the animations' layers find their textures when they are read
        for (int64_t resource :
             {IMG_HUD, IMG_COUNTER, IMG_PROMO, IMG_MENU_BUTTON_ROUND, IMG_MENU_BUTTON_SHORT, IMG_MENU_BUTTON_LONG,
              IMG_MISSION_SHEET, IMG_MISSION_INFO, IMG_POPUP, IMG_STORE_F2P, IMG_POWERUP, IMG_TUTOR, STR_MENU,
              FNT_BIG_FONT, FNT_SMALL_FONT, FL_HUD, FL_HUD_PAUSE, FL_TUTOR, FL_MENU_BUTTON_ROUND,
              FL_MENU_BUTTON_SHORT, FL_MENU_BUTTON_LONG, FL_POPUP, FL_STORE_ANIMATIONS_F2P, FL_POWERUP})
            ASSERT_NE(manager->loadResource(resource, true), nullptr) << resource;
        ButtonLock::instance().locked = false;
        // as a launch finds it: no start-at-once flag a hub's button left
        GameState::instance()->setMedalTutorialPending(false);
        GameState::instance()->setGameMode(0);
        for (LevelChallenge* challenge : {&LevelChallenge::defaultInstance(), &LevelChallenge::challengeInstance(),
                                          &LevelChallenge::fruitChallengeInstance()})
            challenge->reset();
        setCurrentPackAndLevel({1, 3});
        root = BaseElement::createWithSize(kScreenWidth, kScreenHeight);
        root->retain();
        root->setAnchors(BaseElement::LEFT | BaseElement::TOP, BaseElement::LEFT | BaseElement::TOP);
    }

    void TearDown() override
    {
        root->release();
        ZAutoreleasePool::drain();
        closeSampleBundle(manager);
        prefs->release();
        NX3::PropertyStore::setStandard(nullptr);
        NX3::Services::instance()->set<TextureRebindingTracker>(nullptr);
        ZAutoreleasePool::drain();
    }

    void drawFrame(float r = 0.0f, float g = 0.0f, float b = 0.0f)
    {
        glClearColor(r, g, b, 1.0f);
        glClear(GL_COLOR_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);
        TransformStack::instance.reset();
        root->draw();
    }

    /// Frames of 1/60 s.
    void advance(float seconds)
    {
        for (float t = 0.0f; t < seconds - 1e-4f; t += 1.0f / 60.0f)
            root->update(1.0f / 60.0f);
    }

    /// With NX_HUD_SCREENSHOTS naming a folder, the frame is kept there for a look.
    void keepScreenshot(const std::string& name)
    {
        if (const char* folder = std::getenv("NX_HUD_SCREENSHOTS"))
            writeFramebufferPng(std::string(folder) + "/" + name + ".png", kScreenWidth, kScreenHeight);
    }

    std::string path = (freshTestFolder() / "userdefaults.nxps").string();
    Mok2Preferences* prefs = nullptr;
    std::shared_ptr<TextureRebindingTracker> tracker;
    ResourceMgr* manager = nullptr;
    BaseElement* root = nullptr;
};
