/*
 * Checks the switch between the two orientation modes, 0 and 1, through its effect on the layout
 * that ScreenSizeMgr holds. Both the mode and the layout are global state, so the fixture lays out
 * a fixed portrait screen before each test and puts mode 0 back after it.
 */
#include "game/widgets/OrientationMode.h"

#include "nxkit/ui/ScreenSizeMgr.h"

#include <gtest/gtest.h>

class OrientationModeTest : public testing::Test {
protected:
    void SetUp() override
    {
        ScreenSizeMgr::setSafeAreaInsets(0.0f, 0.0f, 0.0f, 0.0f);
        ScreenSizeMgr::setScreenSize(640.0f, 960.0f);
        ScreenSizeMgr::setDrawableSize(1242, 2208);
    }
    void TearDown() override { setOrientationMode(0); }
};

TEST_F(OrientationModeTest, StartsPortraitAndTakesOnlyZeroOrOne)
{
    EXPECT_TRUE(isCurrentOrientationMode(0));
    EXPECT_FALSE(isCurrentOrientationMode(1));
    setOrientationMode(1);
    EXPECT_TRUE(isCurrentOrientationMode(1));
    // 256 has a zero low byte, so a check made after narrowing to eight bits would take it for
    // mode 0 and fail here.
    for (int32_t bad : {2, -1, 256}) {
        SCOPED_TRACE(bad);
        setOrientationMode(bad);
        EXPECT_TRUE(isCurrentOrientationMode(1)) << "an unknown mode leaves the current one";
    }
}

TEST_F(OrientationModeTest, LandscapeTurnsTheDesignSizeAndLaysOutAgain)
{
    setOrientationMode(1);
    EXPECT_EQ(ScreenSizeMgr::designWidth, 960.0f);
    EXPECT_EQ(ScreenSizeMgr::designHeight, 640.0f);
    // Only the design size turns. The drawable stays 1242 wide, so scaleX drops from 1242 / 640,
    // about 1.94, to 1242 / 960, about 1.29.
    EXPECT_FLOAT_EQ(ScreenSizeMgr::scaleX, 1242.0f / 960.0f) << "the layout follows the turned design";
    EXPECT_EQ(ScreenSizeMgr::drawableWidth, 1242.0f);
    setOrientationMode(1);
    EXPECT_EQ(ScreenSizeMgr::designWidth, 960.0f) << "setting the same mode turns nothing";
    setOrientationMode(0);
    EXPECT_EQ(ScreenSizeMgr::designWidth, 640.0f);
    EXPECT_EQ(ScreenSizeMgr::designHeight, 960.0f);
    EXPECT_FLOAT_EQ(ScreenSizeMgr::scaleX, 1242.0f / 640.0f);
}

TEST_F(OrientationModeTest, SupportedOrientationsFollowTheModeAndTheDevice)
{
    struct Case {
        const char* name;
        int32_t mode;
        bool tablet;
        uint32_t mask;
    };
    // A tablet adds bit 4 to the portrait mask, 2 + 4 = 6, while in mode 1 the device makes no
    // difference.
    const Case kCases[] = {
        {"portrait phone", 0, false, 2},
        {"portrait tablet", 0, true, 6},
        {"landscape phone", 1, false, 24},
        {"landscape tablet", 1, true, 24},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.name);
        setOrientationMode(c.mode);
        EXPECT_EQ(supportedOrientationMask(c.tablet), c.mask);
    }
}
