#include "tests/game/app/DemoScreenshot.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

namespace {

/// The committed intro script through the real start-up path: one run in a fresh data folder.
class IntroDemoTest : public DemoRunTest {
protected:
    void run(const std::vector<int>& frames) const { runDemoToFrames(folder, "intro", frames, folder / "run.log"); }

    Screenshot shotOfFrame(int frame) const { return shotOf(folder, frame); }

    /// How often `line` was logged up to the end of `frame`.
    size_t countInLog(int frame, const std::string& line) const
    {
        return countOf(logUntilFrame(readLog(folder / "run.log"), frame), line);
    }
};

// the sample pictures of the intro: the logo, the balloon's envelope, the sky behind them
constexpr Rgb kLogo{247, 197, 49};
constexpr Rgb kEnvelope{229, 72, 61};
constexpr Rgb kIntroSky{140, 203, 240};

bool isText(Rgb c)
{
    return c.r < 120 && c.g < 100 && c.b < 100;
}

// the game's name over the sign's plate
bool isTitle(Rgb c)
{
    return near(c, Rgb{142, 63, 200}, 30);
}

bool isHand(Rgb c)
{
    return near(c, Rgb{242, 201, 160}, 30);
}

// the spider hanging under the basket: its body's purple
bool isSpider(Rgb c)
{
    return near(c, Rgb{68, 34, 102}, 14);
}

// a flat light grey: what a cloud's opaque rectangle showed before the clouds were drawn over their sky
bool isGreyBlock(Rgb c)
{
    return std::abs(c.r - c.b) < 12 && std::abs(c.r - c.g) < 12 && c.r >= 200 && c.r <= 240;
}

} // namespace

TEST_F(IntroDemoTest, TheIntroShowsItsLogoAndBalloonAndASwipeEndsIt)
{
    run({560, 645, 800});
    {
        SCOPED_TRACE("the logo has settled and its line popped up, over the balloon and the sky");
        const Screenshot settled = shotOfFrame(560);
        ASSERT_TRUE(settled.loaded());
        EXPECT_GT(settled.countInRect(100, 10, 540, 75, isTitle), 500) << "the game's name over the sign";
        EXPECT_GT(settled.countInRect(40, 75, 600, 135, isText), 500) << "the line under the logo";
        // the line stands in the plate's middle (rows 80 to 150), not on its bottom edge
        int top = -1, bottom = -1;
        for (int y = 76; y < 156; ++y)
            if (settled.countInRect(40, y, 600, y + 1, isText) > 0) {
                top = top < 0 ? y : top;
                bottom = y;
            }
        EXPECT_NEAR((top + bottom) / 2, 115, 8) << "the line's rows " << top << " to " << bottom;
        EXPECT_FALSE(near(settled.at(30, 72), kLogo)) << "the plate starts under the name " << settled.at(30, 72);
        EXPECT_TRUE(near(settled.at(30, 125), kLogo)) << "the plate under the line " << settled.at(30, 125);
        // the line is 576 wide at most: the sign holds it, its yellow left and right of the line's ends
        for (int x : {30, 610})
            EXPECT_TRUE(near(settled.at(x, 100), kLogo))
                << "the sign beside the line at " << x << " " << settled.at(x, 100);
        EXPECT_GT(settled.countInRect(300, 570, 380, 630, isSpider), 100) << "a spider, not a pair of eyes alone";
        EXPECT_LT(settled.countInRect(0, 0, 640, 960, isGreyBlock), 1000) << "round white clouds, no grey blocks";
        EXPECT_TRUE(near(settled.at(265, 200), kEnvelope)) << "the balloon " << settled.at(265, 200);
        EXPECT_TRUE(near(settled.at(100, 600), kIntroSky)) << settled.at(100, 600);
        EXPECT_EQ(settled.countInRect(300, 540, 500, 730, isHand), 0) << "no hand before 5 s";
    }
    {
        SCOPED_TRACE("the hand shows the swipe at 5 s; the back key before it changed nothing");
        const Screenshot hint = shotOfFrame(645);
        ASSERT_TRUE(hint.loaded());
        EXPECT_GT(hint.countInRect(360, 580, 500, 730, isHand), 600) << "the hand";
        // a hand pointing up and left, not a block: its finger's tip on the spot, nothing beside the finger
        EXPECT_GT(hint.countInRect(405, 620, 440, 650, isHand), 30) << "the finger's tip";
        EXPECT_EQ(hint.countInRect(455, 600, 500, 650, isHand), 0) << "beside the finger";
        EXPECT_TRUE(near(hint.at(30, 100), kLogo)) << "still the intro " << hint.at(30, 100);
        EXPECT_EQ(countInLog(645, "Intro finished"), 0u);
    }
    {
        SCOPED_TRACE("the swipe split the rope: the character fell, the intro ended once and the level shows");
        const Screenshot after = shotOfFrame(800);
        ASSERT_TRUE(after.loaded());
        EXPECT_TRUE(near(after.at(20, 20), kLevelBackground)) << after.at(20, 20);
        EXPECT_TRUE(near(after.at(500, 840), kCharacter)) << after.at(500, 840);
        EXPECT_EQ(countInLog(800, "Intro finished"), 1u);
    }
}
