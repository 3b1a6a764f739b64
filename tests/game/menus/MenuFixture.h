#pragma once

// The menu's elements over the generated bundle on the headless 640 × 960 screen: the level overlays' fixture with
// the menu's art, animations and strings loaded as well.

#include "tests/game/level/hud/HudFixture.h"

#include "nxbuild_generated/ResourceDefinitions.h"
#include "nxkit/ui/Touch.h"

class MenuTest : public HudTest {
protected:
    void SetUp() override
    {
        HudTest::SetUp();
        for (int64_t resource :
             {IMG_MAIN_MENU_BUTTONS, IMG_MENU_GUBBO_BGR, IMG_MAIN_MENU_GUBBO, IMG_MENU_SETTINGS, IMG_MENU_GENERAL_BGR,
              IMG_VIGNETTE, FL_MENU_GUBBO, FL_MENU_TUTOR, FL_MENU_BUTTON_PLAY, FL_MENU_BUTTON_SETTINGS,
              FL_MENU_BUTTON_CARTOON, FL_MENU_BUTTON_CUSTOMIZE, FL_MENU_BUTTON_FACEBOOK, FL_MENU_ABOUT_BUSHES,
              IMG_MENU_BUTTON_GOOGLE, FL_MENU_BUTTON_GOOGLE})
            ASSERT_NE(manager->loadResource(resource, true), nullptr) << resource;
    }

    static NX::Touch touchAt(float x, float y)
    {
        NX::Touch touch;
        touch.x = x;
        touch.y = y;
        return touch;
    }

    /// Lets the view transitions run their course.
    void settle()
    {
        for (int i = 0; i < 3; ++i) {
            advance(1.0f / 60.0f);
            drawFrame();
        }
    }

    /// A press and release at the point, through the root's touch handling.
    void tap(float x, float y)
    {
        root->onTouchDown(touchAt(x, y));
        root->onTouchUp(touchAt(x, y));
    }
};
