/*
 * Plays one scripted level run and checks it through pictures taken at chosen frames and through
 * the run's log. The fixture's run has to come first, since the later helpers only read what it
 * left in the folder. Pixel predicates and counts over small rectangles then stand in for a
 * comparison of whole pictures.
 */
#include "tests/game/app/DemoScreenshot.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

/// The committed level-controller script through the real start-up path: the HUD, the pause screen after the
/// back key, and a swipe that wins the first level, one run in a fresh data folder.
class LevelControllerDemoTest : public DemoRunTest {
protected:
    void run(const std::vector<int>& frames) const
    {
        runDemoToFrames(folder, "level-controller", frames, folder / "run.log");
    }

    Screenshot shotOfFrame(int frame) const { return shotOf(folder, frame); }

    std::string logOfFrame(int frame) const { return logUntilFrame(readLog(folder / "run.log"), frame); }
};

// the pause screen's round buttons in the sample art
constexpr Rgb kPauseButtons{240, 164, 60};

bool isDimmedBackground(Rgb c)
{
    // The last condition tells the dimmed green from dark browns: the floor's 110, 77, 50 passes
    // the three limits but fails here, as 77 is not above 110.
    return c.r < 120 && c.g < 140 && c.b < 120 && c.g > c.r;
}

/// Some art of the HUD: neither the level's background nor its floor.
bool isArt(Rgb c)
{
    return !near(c, kLevelBackground, 20) && !near(c, Rgb{110, 77, 50}, 20);
}

} // namespace

TEST_F(LevelControllerDemoTest, TheHudThePauseScreenAndASwipeThatWinsTheFirstLevel)
{
    // Each frame read below has to be in this list; one run serves all three blocks, so they look
    // at the same game.
    run({445, 485, 700});
    {
        SCOPED_TRACE("the HUD over the level: the three star slots, pause and restart buttons, the power-up row");
        const Screenshot hud = shotOfFrame(445);
        ASSERT_TRUE(hud.loaded());
        EXPECT_TRUE(near(hud.at(20, 500), kLevelBackground)) << hud.at(20, 500);
        // The slot at 48 is searched from x 38 to 58, about 400 pixels, so a quarter of them is
        // enough for an outline.
        for (int x : {48, 118, 188})
            EXPECT_GT(hud.countInRect(x - 10, 38, x + 10, 58, isArt), 100) << "star slot at " << x << " (an empty star is an outline)";
        // The box holds about 1600 pixels, so the button has to fill nearly all of it.
        EXPECT_GT(hud.countInRect(572, 28, 612, 68, isArt), 1500) << "pause button";
        EXPECT_GT(hud.countInRect(502, 28, 542, 68, isArt), 1500) << "restart button";
        EXPECT_GT(hud.countInRect(20, 870, 80, 930, isArt), 3000) << "the power-up row";
        EXPECT_GT(hud.countInRect(480, 420, 520, 460, [](Rgb c) { return near(c, kStar); }), 100) << "the lowest star";
    }
    {
        SCOPED_TRACE("after the back key: the pause screen over the dimmed level");
        const Screenshot pause = shotOfFrame(485);
        ASSERT_TRUE(pause.loaded());
        EXPECT_TRUE(isDimmedBackground(pause.at(20, 500))) << pause.at(20, 500);
        for (int y : {230, 380, 530})
            EXPECT_TRUE(near(pause.at(280, y), kPauseButtons)) << "a round button's face " << pause.at(280, y);
        EXPECT_TRUE(near(pause.at(195, 690), kPauseButtons)) << "the bottom row " << pause.at(195, 690);
        EXPECT_EQ(pause.countInRect(60, 180, 100, 280, [](Rgb c) { return c.r > 220 && c.g > 220 && c.b > 190; }),
                  0)
            << "no mission card on the first levels of the map";
    }
    {
        SCOPED_TRACE("the swipe wins: the result screen, the events, the score stored and sent to the board");
        const Screenshot won = shotOfFrame(700);
        ASSERT_TRUE(won.loaded());
        expectResultScreen(won);
        const std::string log = logOfFrame(700);
        EXPECT_EQ(countOf(log, "| LevelStarted"), 1u) << log;
        EXPECT_EQ(countOf(log, "| GameFirstFrameUpdated"), 1u);
        // Together with the next count this allows a single completion, with exactly these values:
        // a second one with other values would pass here and fail there.
        EXPECT_EQ(countOf(log, "| LevelCompleted {0, 0, 1}"), 1u);
        EXPECT_EQ(countOf(log, "| LevelCompleted"), 1u);
        EXPECT_EQ(countOf(log, "Best score "), 1u);
        EXPECT_EQ(countOf(log, ".forest_lb"), 1u) << "the pack's total goes to the pack's board";
    }
}
