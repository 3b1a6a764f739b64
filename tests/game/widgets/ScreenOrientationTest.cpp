/*
 * Exercises setScreenOrientation together with isScreenOrientation and supportedOrientationMask,
 * and reads the resulting layout from the static fields of ScreenSizeMgr. The second argument is 0
 * in each call here. The mode outlives a test, so TearDown returns to 0, on which the first test's
 * opening expectations depend.
 */
#include "game/widgets/ScreenOrientation.h"

#include "nxkit/ui/ScreenSizeMgr.h"

#include <gtest/gtest.h>

class ScreenOrientationTest : public testing::Test {
protected:
    void SetUp() override
    {
        ScreenSizeMgr::setSafeAreaInsets(0.0f, 0.0f, 0.0f, 0.0f);
        ScreenSizeMgr::setScreenSize(640.0f, 960.0f);
        ScreenSizeMgr::setDrawableSize(1242, 2208);
    }
    void TearDown() override { setScreenOrientation(0, 0); }
};

TEST_F(ScreenOrientationTest, StartsPortraitAndTakesOnlyZeroOrOne)
{
    EXPECT_TRUE(isScreenOrientation(0));
    EXPECT_FALSE(isScreenOrientation(1));
    setScreenOrientation(1, 0);
    EXPECT_TRUE(isScreenOrientation(1));
    for (int32_t bad : {2, -1, 256}) {
        SCOPED_TRACE(bad);
        setScreenOrientation(bad, 0);
        EXPECT_TRUE(isScreenOrientation(1)) << "an unknown mode leaves the current one";
        // 960 is the width of the turned design, so a refused mode must not let the layout fall
        // back to 640.
        EXPECT_EQ(ScreenSizeMgr::designWidth, 960.0f) << "and the layout";
    }
}

TEST_F(ScreenOrientationTest, LandscapeTurnsTheDesignSizeAndLaysOutAgain)
{
    setScreenOrientation(1, 0);
    EXPECT_EQ(ScreenSizeMgr::designWidth, 960.0f);
    EXPECT_EQ(ScreenSizeMgr::designHeight, 640.0f);
    EXPECT_FLOAT_EQ(ScreenSizeMgr::scaleX, 1242.0f / 960.0f) << "the layout follows the turned design";
    EXPECT_EQ(ScreenSizeMgr::drawableWidth, 1242.0f);
    // A repeated call that turned the size again would bring 640 back, so this tells a real change
    // from a repeat.
    setScreenOrientation(1, 0);
    EXPECT_EQ(ScreenSizeMgr::designWidth, 960.0f) << "setting the same mode turns nothing";
    setScreenOrientation(0, 0);
    EXPECT_EQ(ScreenSizeMgr::designWidth, 640.0f);
    EXPECT_EQ(ScreenSizeMgr::designHeight, 960.0f);
    EXPECT_FLOAT_EQ(ScreenSizeMgr::scaleX, 1242.0f / 640.0f);
}

TEST_F(ScreenOrientationTest, SupportedOrientationsFollowTheModeAndTheDevice)
{
    struct Case {
        const char* name;
        int32_t mode;
        bool tablet;
        uint32_t mask;
    };
    const Case kCases[] = {
        {"portrait phone", 0, false, 2},
        {"portrait tablet", 0, true, 6},
        {"landscape phone", 1, false, 24},
        {"landscape tablet", 1, true, 24},
    };
    // Nothing is reset between the cases, so the mask must follow the mode set last: from the
    // second case to the third it goes from 6 to 24.
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.name);
        setScreenOrientation(c.mode, 0);
        EXPECT_EQ(supportedOrientationMask(c.tablet), c.mask);
    }
}
