#include "tests/game/app/DemoScreenshot.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

/// The committed result-screen script through the real start-up path: the first level won, its free-to-play
/// result screen with the coins flying into the status bar, and its next button, one run in a fresh data folder.
class ResultScreenDemoTest : public DemoRunTest {
protected:
    void run(const std::vector<int>& frames, const std::string& script = "result-screen") const
    {
        runDemoToFrames(folder, script, frames, folder / "run.log");
    }

    Screenshot shotOfFrame(int frame) const { return shotOf(folder, frame); }

    std::string logOfFrame(int frame) const { return logUntilFrame(readLog(folder / "run.log"), frame); }
};

bool isCoinsTag(Rgb c)
{
    return near(c, kCoinsTag, 16);
}

bool isGold(Rgb c)
{
    return near(c, kGoldMedal, 20);
}

/// The hub's tab header.
bool isTabRail(Rgb c)
{
    return near(c, Rgb{46, 127, 184}, 30);
}

bool isWhite(Rgb c)
{
    return c.r > 235 && c.g > 235 && c.b > 235;
}

/// The status bar's coin count: dark digits at the top left (no plate stands behind them off the map).
int coinDigits(const Screenshot& shot)
{
    return shot.countInRect(kCoinsFigure[0], kCoinsFigure[1], kCoinsFigure[2], kCoinsFigure[3], isDark);
}

/// The start hub's text colour.
constexpr Rgb kHubText{0, 87, 127};

/// Pixels of the hub's text in the rectangle (left, top, right, bottom).
int hubTextIn(const Screenshot& shot, int left, int top, int right, int bottom)
{
    return shot.countInRect(left, top, right, bottom, [](Rgb c) { return near(c, kHubText, 40); });
}

} // namespace

TEST_F(ResultScreenDemoTest, AWinShowsTheResultScreenWhoseCoinsArriveAndWhoseNextButtonGoesOn)
{
    run({660, 720, 900});
    int digitsBefore = 0;
    {
        SCOPED_TRACE("the result screen: the character, the first medal earned and the coins tag");
        const Screenshot shown = shotOfFrame(660);
        ASSERT_TRUE(shown.loaded());
        expectResultScreen(shown);
        EXPECT_GT(shown.countInRect(140, 440, 230, 530, isGold), 1000) << "three stars earn the first medal";
        EXPECT_TRUE(near(shown.at(145, 445), kResultBackground)) << "a round medal on its ribbon, not a square "
                                                                 << shown.at(145, 445);
        EXPECT_GT(shown.countInRect(250, 335, 390, 379, isCoinsTag), 2500) << "the coins tag";
        EXPECT_GT(shown.countInRect(256, 342, 286, 372, isGold), 300) << "a gold coin on the tag";
        EXPECT_GT(shown.countInRect(470, 775, 530, 835, isWhite), 200) << "the next button's arrow while it bounces";
        EXPECT_GT(shown.countInRect(300, 340, 380, 375, isDark), 40) << "the coins won on the tag, dark on its yellow";
        // one tab offered: the header is the rail the medal hangs from, no empty box between the hill and the medal
        EXPECT_LT(shown.countInRect(40, 385, 600, 420, isTabRail), 200) << "no empty strip under the coins tag";
        EXPECT_GT(shown.countInRect(40, 424, 600, 440, isTabRail), 4000) << "the rail over the medal's ribbon";
        digitsBefore = coinDigits(shown);
    }
    {
        SCOPED_TRACE("after the coins' flight the status bar counts them in");
        const Screenshot counted = shotOfFrame(720);
        ASSERT_TRUE(counted.loaded());
        EXPECT_GT(coinDigits(counted), digitsBefore + 20) << "a two-digit count where a 0 stood";
    }
    {
        SCOPED_TRACE("next leaves the result screen for the map");
        const Screenshot next = shotOfFrame(900);
        ASSERT_TRUE(next.loaded());
        EXPECT_EQ(next.countInRect(0, 880, 640, 960, [](Rgb c) { return near(c, kResultBackground); }), 0);
        const std::string log = logOfFrame(900);
        EXPECT_NE(log.find("Event: GameplayResultClosed."), std::string::npos) << log;
        EXPECT_EQ(log.find("LevelStarted"), log.rfind("LevelStarted")) << "no level starts: the map comes next";
    }
}

TEST_F(ResultScreenDemoTest, TheCardTurnedOverShowsTheScoreLineOverItsFrame)
{
    run({700, 800, 1000}, "result-card");
    struct Side {
        int frame;
        const char* name;
        bool line;
    };
    const Side sides[] = {
        {700, "the goals side: the played tab's goal over the total", false},
        {800, "turned over: the line counts the time points", true},
        {1000, "the count done: the stars score", true},
    };
    for (const Side& side : sides) {
        SCOPED_TRACE(side.name);
        const Screenshot shot = shotOfFrame(side.frame);
        ASSERT_TRUE(shot.loaded());
        EXPECT_GT(hubTextIn(shot, 190, 690, 490, 730), 150) << "the total";
        // the goal's line stands a little lower than a score line
        const int goal = hubTextIn(shot, 230, 586, 470, 600);
        if (side.line) {
            EXPECT_GT(hubTextIn(shot, 95, 550, 300, 585), 100) << "the line's label";
            EXPECT_GT(hubTextIn(shot, 440, 550, 545, 585), 60) << "the line's value";
            EXPECT_EQ(goal, 0) << "the goal hides while the scores show";
        } else {
            EXPECT_EQ(hubTextIn(shot, 95, 550, 300, 575) + hubTextIn(shot, 440, 550, 545, 575), 0) << "no score line";
            EXPECT_GT(goal, 100) << "the goal of the tab";
        }
    }
}
