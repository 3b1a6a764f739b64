#include "tests/game/app/DemoScreenshot.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

/// The committed first-level script through the real start-up path: one run in a fresh data folder.
class FirstLevelDemoTest : public DemoRunTest {
protected:
    void run(const std::vector<int>& frames) const { runDemoToFrames(folder, "first-level", frames, folder / "run.log"); }

    Screenshot shotOfFrame(int frame) const { return shotOf(folder, frame); }
};

bool isRope(Rgb c)
{
    return near(c, kRope);
}

// a spark: the sample's flat star yellow over the level
bool isSpark(Rgb c)
{
    return c.r > 200 && c.g > 170 && c.b < 160;
}

// the wood fill of the floor and the ramp, the dark seam where its 256-pixel tile repeats, and the plank's light wood
constexpr Rgb kWood{110, 77, 50};
constexpr Rgb kWoodSeam{14, 11, 7};
constexpr Rgb kPlank{187, 119, 68};

// the red badge of a power-up's count
bool isBadge(Rgb c)
{
    return near(c, Rgb{204, 51, 68}, 20);
}

bool isNotSky(Rgb c)
{
    return !near(c, kLevelBackground, 6);
}

} // namespace

TEST_F(FirstLevelDemoTest, ASwipeAcrossTheRopeWinsTheFirstLevel)
{
    run({499, 516, 610, 660, 700});
    {
        SCOPED_TRACE("before the swipe: the candy hangs on the rope over the stars and the character");
        const Screenshot before = shotOfFrame(499);
        ASSERT_TRUE(before.loaded());
        EXPECT_TRUE(near(before.at(20, 20), kLevelBackground)) << before.at(20, 20);
        EXPECT_GT(before.countInRect(490, 40, 510, 200, isRope), 300) << "the rope strip";
        EXPECT_TRUE(near(before.at(515, 255), kCandy)) << before.at(515, 255);
        EXPECT_TRUE(near(before.at(500, 440), kStar)) << before.at(500, 440);
        EXPECT_TRUE(near(before.at(500, 840), kCharacter)) << before.at(500, 840);
        EXPECT_TRUE(near(before.at(200, 910), kWood)) << "the floor beside the power-up row " << before.at(200, 910);
        EXPECT_TRUE(near(before.at(400, 910), kWood)) << "the floor " << before.at(400, 910);
        EXPECT_TRUE(near(before.at(256, 910), kWoodSeam)) << "the floor's repeated tile " << before.at(256, 910);
        // the power-ups' tray behind the buttons is a light shelf: no dark box between them
        for (int x : {100, 175})
            EXPECT_GT(before.at(x, 900).g, 150) << "the tray at " << x << " " << before.at(x, 900);
        EXPECT_TRUE(near(before.at(512, 910), kWoodSeam)) << "the floor's repeated tile " << before.at(512, 910);
        // the ramp is a triangle from its top-left corner (40, 600) down to (160, 640): wood under the slope only
        EXPECT_TRUE(near(before.at(60, 630), kWood)) << "under the ramp's slope " << before.at(60, 630);
        EXPECT_TRUE(near(before.at(140, 610), kLevelBackground)) << "over the ramp's slope " << before.at(140, 610);
        EXPECT_TRUE(near(before.at(230, 868), kPlank)) << "the plank resting on the floor " << before.at(230, 868);
        // the collapsed power-up row lies beyond the left edge, its count badges with it
        EXPECT_EQ(before.countInRect(0, 850, 4, 960, isBadge), 0) << "a badge at the screen's left edge";
        // the anchor is a ring over the rope's knot: sky beside it where a flat bar stood
        for (int y : {14, 26})
            EXPECT_TRUE(near(before.at(458, y), kLevelBackground)) << "beside the anchor " << before.at(458, y);
        EXPECT_EQ(before.countInRect(530, 82, 625, 110, isNotSky), 0) << "a disc behind the top right buttons";
        for (int x : {488, 516})
            EXPECT_TRUE(near(before.at(x, 430), kLevelBackground))
                << "a round glow about the star, no box " << before.at(x, 430);
    }
    {
        SCOPED_TRACE("falling: the first star burst into sparks, the cut pieces fade");
        const Screenshot falling = shotOfFrame(516);
        ASSERT_TRUE(falling.loaded());
        EXPECT_GT(falling.countInRect(400, 240, 600, 420, isSpark), 40) << "the first star's sparks";
        EXPECT_FALSE(near(falling.at(500, 320), kStar)) << "the first star itself is gone";
        EXPECT_EQ(falling.countInRect(490, 60, 510, 180, isRope), 0) << "the anchor's piece fades";
        EXPECT_TRUE(near(falling.at(500, 440), kStar)) << "the third star waits";
    }
    {
        SCOPED_TRACE("after the win: the level holds, stars gone, the character stays");
        const Screenshot after = shotOfFrame(610);
        ASSERT_TRUE(after.loaded());
        EXPECT_EQ(after.countInRect(490, 40, 510, 200, isRope), 0) << "the rope strip";
        EXPECT_TRUE(near(after.at(500, 240), kLevelBackground)) << after.at(500, 240);
        EXPECT_TRUE(near(after.at(500, 320), kLevelBackground)) << after.at(500, 320);
        EXPECT_TRUE(near(after.at(500, 840), kCharacter)) << after.at(500, 840);
    }
    {
        SCOPED_TRACE("then the result screen covers it");
        const Screenshot result = shotOfFrame(660);
        ASSERT_TRUE(result.loaded());
        expectResultScreen(result);
    }
    {
        SCOPED_TRACE("the win completed the first mission: its banner stands over the bottom edge for 3 s");
        const Screenshot banner = shotOfFrame(700);
        ASSERT_TRUE(banner.loaded());
        EXPECT_TRUE(near(banner.at(480, 952), kMissionBanner)) << banner.at(480, 952);
    }
}
