/*
 * Checks which touches and keys the tutorial mask swallows and how it fades. The fixture focuses a
 * fresh mask on one rectangle, the hole, and leaves it hidden, so each test shows it when needed.
 * Touch and key answers are read without any update in between, so they follow show and hide at
 * once, while the dimming follows the time passed to update.
 */
#include "game/effects/TutorialMask.h"

#include "nxkit/core/ZAutoreleasePool.h"
#include "nxkit/ui/ScreenSizeMgr.h"

#include <gtest/gtest.h>

using mok2::visuals::TutorialMask;

namespace {

class TutorialMaskTest : public testing::Test {
protected:
    void SetUp() override
    {
        ScreenSizeMgr::setScreenSize(640, 960);
        ScreenSizeMgr::setDrawableSize(640, 960);
        mask = TutorialMask::create();
        // The fixture holds its own reference, which TearDown gives back before draining the pool.
        mask->retain();
        // The hole spans x from 100 to 180 and y from 200 to 260.
        mask->focusOnRect(Rect{100, 200, 80, 60});
    }

    void TearDown() override
    {
        mask->release();
        ZAutoreleasePool::drain();
    }

    static NX::Touch at(float x, float y)
    {
        NX::Touch touch;
        touch.x = x;
        touch.y = y;
        return touch;
    }

    TutorialMask* mask = nullptr;
};

} // namespace

TEST_F(TutorialMaskTest, ShownItPassesTouchesOnlyInsideTheHole)
{
    struct Case {
        const char* name;
        bool shown;
        bool blockAll;
        float x, y;
        bool swallowed;
    };
    // The point 140, 230 is the middle of the hole, and 100, 200 is its corner, which still counts
    // as inside. Blocking all touches overrides both the hole and the hidden state.
    const Case cases[] = {
        {"hidden, anywhere", false, false, 10, 10, false},
        {"shown, inside the hole", true, false, 140, 230, false},
        {"shown, on the hole's edge", true, false, 100, 200, false},
        {"shown, beside the hole", true, false, 90, 230, true},
        {"shown, far away", true, false, 600, 900, true},
        {"blocking all, hidden", false, true, 140, 230, true},
        {"blocking all, shown, inside the hole", true, true, 140, 230, true},
    };
    for (const Case& c : cases) {
        // One mask serves all the cases, so both settings are written each time and nothing
        // carries over from the case before.
        mask->setBlockAllTouches(c.blockAll);
        if (c.shown)
            mask->show();
        else
            mask->hide();
        EXPECT_EQ(mask->onTouchDown(at(c.x, c.y)), c.swallowed) << c.name;
        EXPECT_EQ(mask->onTouchUp(at(c.x, c.y)), c.swallowed) << c.name;
    }
}

TEST_F(TutorialMaskTest, BackKeyIsSwallowedOnlyWhileShown)
{
    EXPECT_FALSE(mask->onKeyDown(TutorialMask::kBackKey));
    mask->show();
    EXPECT_TRUE(mask->onKeyDown(TutorialMask::kBackKey));
    EXPECT_FALSE(mask->onKeyDown(TutorialMask::kBackKey + 1));
    mask->hide();
    // The key passes right after hide, without waiting for a fade.
    EXPECT_FALSE(mask->onKeyDown(TutorialMask::kBackKey));
}

TEST_F(TutorialMaskTest, FadesInAndOutOverThreeTenthsOfASecond)
{
    EXPECT_FALSE(mask->visible) << "hidden until shown, whatever its screen shows";
    mask->show();
    // Half of the 0.3 s fade, so half of the full dim.
    mask->update(0.15f);
    EXPECT_NEAR(mask->getDim(), TutorialMask::kDim / 2.0f, 1e-4f);
    // The total of 0.35 s runs past the end of the fade, and the dim must stop at its full value.
    mask->update(0.2f);
    EXPECT_NEAR(mask->getDim(), TutorialMask::kDim, 1e-4f);
    mask->hide();
    mask->update(0.15f);
    // The mask has to stay visible while it fades out, and turns invisible only when the dim
    // reaches zero.
    EXPECT_TRUE(mask->visible);
    mask->update(0.2f);
    EXPECT_FLOAT_EQ(mask->getDim(), 0.0f);
    EXPECT_FALSE(mask->visible);
}
