#include "tests/game/app/DemoScreenshot.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

/// The committed result-screen script through the real start-up path: the first level won, its free-to-play
/// result screen with the coins flying into the status bar, and its next button, one run in a fresh data folder.
class ResultScreenDemoTest : public DemoRunTest {
protected:
    void run(const std::vector<int>& frames) const { runDemoToFrames(folder, "result-screen", frames, folder / "run.log"); }

    Screenshot shotOfFrame(int frame) const { return shotOf(folder, frame); }

    std::string logOfFrame(int frame) const { return logUntilFrame(readLog(folder / "run.log"), frame); }
};

bool isCoinsTag(Rgb c)
{
    return near(c, kCoinsTag, 16);
}

/// The status bar's coin count: white digits at the top left.
int coinDigits(const Screenshot& shot)
{
    return shot.countInRect(kCoinsFigure[0], kCoinsFigure[1], kCoinsFigure[2], kCoinsFigure[3], isLight);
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
        EXPECT_GT(shown.countInRect(140, 440, 230, 530, [](Rgb c) { return near(c, kGoldMedal, 20); }), 3000)
            << "three stars earn the first medal";
        EXPECT_GT(shown.countInRect(250, 335, 390, 379, isCoinsTag), 2500) << "the coins tag";
        EXPECT_GT(shown.countInRect(300, 340, 380, 375, isLight), 40) << "the coins won on the tag";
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
