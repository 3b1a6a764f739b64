/*
 * Plays one scripted session to three checkpoints and judges each by the colour of chosen pixels,
 * with fixed points for flat art and pixel counts over a rectangle for text and shapes. Each
 * checkpoint is a separate run that ends on its own frame, 345, 385 or 600, so a later block
 * doesn't depend on what an earlier one left on screen. The last block also reads the run's log,
 * which ties the picture to the events and the score behind it.
 */
#include "tests/game/shell/upper/DemoScreenshot.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

namespace {

/// The committed level-controller script through the real start-up path: the HUD, the pause screen after the
/// back key, and a swipe that wins the first level, each run in a fresh data folder.
class LevelControllerDemoTest : public DemoRunTest {
protected:
    Screenshot shotOfFrame(int frame) const
    {
        return runDemoToFrame(folder, "level-controller", frame, folder / ("run-" + std::to_string(frame) + ".log"));
    }

    // Reads the file that shotOfFrame wrote for the same frame, so that call has to come first. If
    // the file can't be opened the result is an empty string, and every expected count of 1 then
    // fails as 0.
    std::string logOfFrame(int frame) const
    {
        std::ifstream in(folder / ("run-" + std::to_string(frame) + ".log"));
        std::stringstream text;
        text << in.rdbuf();
        return text.str();
    }
};

// Counts matches that don't overlap: "aa" is found twice in "aaaa". The search moves on by the
// length of `what`, which therefore must not be empty.
size_t countOf(const std::string& text, const std::string& what)
{
    size_t count = 0;
    for (size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + what.size()))
        ++count;
    return count;
}

// the HUD's sample art: the pause and restart buttons' pictures, the power-up row
constexpr Rgb kPauseButton{216, 236, 196};
constexpr Rgb kRestartButton{150, 160, 230};
constexpr Rgb kPowerRow{216, 144, 220};
// the pause screen's sample art over the dimmed level
constexpr Rgb kPauseButtons{240, 164, 60};
constexpr Rgb kShopButton{170, 228, 204};
constexpr Rgb kMissionCard{226, 200, 200};

// Accepts a range instead of one colour: dark in all three channels, with green still above red.
// For example {60, 90, 50} passes, while {130, 150, 110} is too bright and {90, 60, 50} too red.
bool isDimmedBackground(Rgb c)
{
    return c.r < 120 && c.g < 140 && c.b < 120 && c.g > c.r;
}

} // namespace

TEST_F(LevelControllerDemoTest, TheHudThePauseScreenAndASwipeThatWinsTheFirstLevel)
{
    {
        SCOPED_TRACE("the HUD over the level: pause and restart buttons, the power-up row, the caption");
        const Screenshot hud = shotOfFrame(345);
        ASSERT_TRUE(hud.loaded());
        EXPECT_TRUE(near(hud.at(20, 500), kLevelBackground)) << hud.at(20, 500);
        EXPECT_TRUE(near(hud.at(600, 60), kPauseButton)) << hud.at(600, 60);
        EXPECT_TRUE(near(hud.at(520, 60), kRestartButton)) << hud.at(520, 60);
        EXPECT_TRUE(near(hud.at(90, 910), kPowerRow)) << hud.at(90, 910);
        // the caption fades in over the floor: lighter than the wood
        EXPECT_GT(hud.countInRect(530, 925, 630, 955, [](Rgb c) { return c.r > 150 && c.b > 190; }), 20)
            << "the level caption";
        EXPECT_GT(hud.countInRect(480, 480, 520, 520, [](Rgb c) { return near(c, kStar); }), 100) << "a star";
    }
    {
        SCOPED_TRACE("after the back key: the pause screen over the dimmed level");
        const Screenshot pause = shotOfFrame(385);
        ASSERT_TRUE(pause.loaded());
        EXPECT_TRUE(isDimmedBackground(pause.at(20, 500))) << pause.at(20, 500);
        EXPECT_TRUE(near(pause.at(320, 420), kPauseButtons)) << pause.at(320, 420);
        EXPECT_TRUE(near(pause.at(230, 720), kPauseButtons)) << pause.at(230, 720);
        EXPECT_TRUE(near(pause.at(326, 740), kShopButton)) << pause.at(326, 740);
        EXPECT_TRUE(near(pause.at(250, 300), kMissionCard)) << pause.at(250, 300);
    }
    {
        SCOPED_TRACE("the swipe wins: the result screen, the events, the score stored and sent to the board");
        const Screenshot won = shotOfFrame(600);
        ASSERT_TRUE(won.loaded());
        EXPECT_GT(won.countInRect(160, 420, 480, 470, isLight), 200) << "\"Level won\"";
        const std::string log = logOfFrame(600);
        EXPECT_EQ(countOf(log, "| LevelStarted"), 1u) << log;
        EXPECT_EQ(countOf(log, "| GameFirstFrameUpdated"), 1u);
        EXPECT_EQ(countOf(log, "| LevelCompleted {0, 0, 1}"), 1u);
        // The shorter text also matches the line counted just above, so a total of 1 means no
        // second completion was logged with other values.
        EXPECT_EQ(countOf(log, "| LevelCompleted"), 1u);
        EXPECT_EQ(countOf(log, "Best score "), 1u);
        EXPECT_EQ(countOf(log, ".forest_lb"), 1u) << "the pack's total goes to the pack's board";
    }
}
