// The first pack's sixth level won through the built program by its committed cuts: the result screen's start hub
// with a pictogram on each tab, and the missions tutorial, which points at the fruit challenge's tab, where a tap
// selects it, and then at the play button.
#include "tests/game/app/DemoScreenshot.h"
#include "tests/game/app/HubColours.h"
#include "tests/game/app/SeededHome.h"
#include "tests/game/app/WindowColumn.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <utility>
#include <string>

namespace {

/// The menu's play button, then 1-6 on the map with 1-1 to 1-5 won (the map keeps to the window's left edge).
std::string openTheSixthLevel(const Column& at)
{
    return at.tap(300, 320, 780) + Column::tapPixel(460, at.pxFromLeft(160), at.py(320));
}

/// Its hub's play button, then the level's two cuts (as tools/levelrunner/forest-06-cuts.txt, from the level's start
/// at frame 802); the result screen is up by 1500.
const char* const kWinTheSixthLevel = "710 down 0 320 690\n712 up 0 320 690\n"
                                      "832 down 0 400 120\n833 move 0 460 120\n834 move 0 520 120\n835 up 0 520 120\n"
                                      "1002 down 0 60 200\n1003 move 0 140 200\n1004 move 0 220 200\n1005 up 0 220 200\n"
                                      "1500 screenshot result.png\n";

/// The hub's three tabs over the medals (left, top, right, bottom) on the 640 x 960 screen, and its play button.
constexpr int kTabs[3][4] = {{60, 380, 230, 424}, {235, 380, 405, 424}, {410, 380, 580, 424}};
constexpr int kPlayButton[] = {270, 750, 370, 860};

/// The result card's total bar (left, top, right, bottom) and its pale ground.
constexpr int kTotalBar[] = {90, 684, 550, 732};
bool isTotalBar(Rgb c) { return near(c, {255, 221, 128}, 16); }
/// The tutorial finger's skin.
bool isFinger(Rgb c) { return near(c, {250, 215, 170}, 25); }

/// The pixels of a design rectangle (left, top, right, bottom) that pass `test`, in a window of the column's shape.
int countIn(const Screenshot& shot, const int (&r)[4], bool (*test)(Rgb), const Column& at = Column(kShapes[0]))
{
    return shot.countInRect(at.px(r[0]), at.py(r[1]), at.px(r[2]), at.py(r[3]), test);
}

class SixthLevelResultDemoTest : public DemoRunTest {
protected:
    /// Wins 1-6 over a player's folder with 1-1 to 1-5 won, then plays `more`, up to `last`, in a window of the
    /// column's shape (the script's touches given at the design shape); with `tutorialDone` the missions tutorial has
    /// been played before.
    void play(const std::string& more, int last, bool tutorialDone, const Column& at = Column(kShapes[0]))
    {
        const std::filesystem::path home = folder / "home";
        seedHome(home, "{}", [tutorialDone] {
            skipIntro();
            winFirstLevels(5);
            writePrefsBool(PREFS_FTP_MISSIONS_TUTORUAL_2ND_MEDAL_PLAYED, tutorialDone);
            writePrefsBool(PREFS_FTP_MISSIONS_TUTORUAL_3ND_MEDAL_PLAYED, tutorialDone);
        });
        const std::filesystem::path file = folder / "sixth.script";
        std::ofstream(file) << at.resize() << openTheSixthLevel(at) << at.placed(kWinTheSixthLevel + more);
        runProgramInFolder(folder, home, "--script " + file.string(), last, folder / "run.log");
        log = readLog(folder / "run.log");
    }

    /// A shot of the run; with NX_KEEP_SHOTS naming a folder it is kept there for a look.
    Screenshot shot(const std::string& name) const
    {
        const std::filesystem::path file = folder / (name + ".png");
        if (const char* kept = std::getenv("NX_KEEP_SHOTS")) {
            std::string own = testing::UnitTest::GetInstance()->current_test_info()->name();
            std::replace(own.begin(), own.end(), '/', '-');
            std::filesystem::copy_file(file, std::filesystem::path(kept) / ("sixth-" + own + "-" + name + ".png"),
                                       std::filesystem::copy_options::overwrite_existing);
        }
        return Screenshot(file);
    }

    std::string log;
};

} // namespace

// The tutorial's finger stands on the fruit challenge's tab, not on the medal below it (which takes no tap); a tap
// where it points selects that tab, and the finger moves on to the play button.
TEST_F(SixthLevelResultDemoTest, TheTutorialFingerPointsWhereATapSelectsTheFruitTab)
{
    play("1520 down 0 320 402\n1522 up 0 320 402\n1600 screenshot selected.png\n", 1610, false);
    EXPECT_NE(log.find("LevelCompleted {0, 0,"), std::string::npos) << log;
    const Screenshot result = shot("result");
    const Screenshot selected = shot("selected");
    ASSERT_TRUE(result.loaded() && selected.loaded());
    EXPECT_GT(countIn(result, kTabs[1], isFinger), 300) << "the finger on the fruit tab";
    EXPECT_EQ(result.countInRect(290, 480, 350, 528, isFinger), 0) << "not on the medal below it";
    EXPECT_GT(countIn(selected, kTabs[1], isFruitRed), 300) << "the fruit tab selected: its pictogram unshaded";
    EXPECT_EQ(countIn(selected, kTabs[1], isFinger), 0) << "the finger gone from the tab";
    EXPECT_GT(countIn(selected, kPlayButton, isFinger), 300) << "and on the play button";
    EXPECT_EQ(selected.countInRect(0, 0, 640, 300, isFinger), 0) << "nowhere near the screen's top";
    EXPECT_EQ(countOf(log, "[E]"), 0u) << log;
}

// Past the tutorial every tab is offered: each carries its mode's pictogram, the played one and the shaded ones alike.
TEST_F(SixthLevelResultDemoTest, EachTabCarriesItsModesPictogram)
{
    play("", 1510, true);
    const Screenshot result = shot("result");
    ASSERT_TRUE(result.loaded());
    EXPECT_GT(countIn(result, kTabs[0], isStarGold), 150) << "the normal mode's star";
    EXPECT_GT(countIn(result, kTabs[1], isFruitRed), 150) << "the fruit challenge's fruit";
    EXPECT_GT(countIn(result, kTabs[2], isBadgeBlue), 150) << "the challenge's goal badge";
    EXPECT_EQ(countIn(result, kTabs[0], isFruitRed) + countIn(result, kTabs[2], isStarGold), 0) << "each in its own tab";
    EXPECT_EQ(countOf(log, "[E]"), 0u) << log;
}

// Past the tutorial a tap on the fruit tab shows its two goals on the card, the box grown down from its top: none of its
// text rises above the card's edge onto the medals.
TEST_F(SixthLevelResultDemoTest, ATwoGoalBoxStaysOnTheCardBelowTheMedals)
{
    play("1520 down 0 320 402\n1522 up 0 320 402\n1600 screenshot selected.png\n", 1610, true);
    const Screenshot selected = shot("selected");
    ASSERT_TRUE(selected.loaded());
    EXPECT_GT(countIn(selected, kTabs[1], isFruitRed), 150) << "the fruit tab selected";
    EXPECT_EQ(selected.countInRect(60, 440, 580, 550, isHubText), 0) << "no goal text over the medals or the card's edge";
    EXPECT_GT(selected.countInRect(60, 550, 580, 735, isHubText), 300) << "both goals on the card";
    EXPECT_EQ(countOf(log, "[E]"), 0u) << log;
}

// Past the tutorial the fruit challenge played from the result screen (its tab, the play button, the same two cuts from
// the level's start at frame 1634) and won: its result card shows both goals and, under them, the total bar; no goal
// reaches down onto the bar, and the medal it earns flares without a square of light.
TEST_F(SixthLevelResultDemoTest, AWonFruitChallengeShowsBothGoalsAboveItsTotal)
{
    play("1520 down 0 320 402\n1522 up 0 320 402\n1620 down 0 320 805\n1622 up 0 320 805\n"
         "1664 down 0 400 120\n1665 move 0 460 120\n1666 move 0 520 120\n1667 up 0 520 120\n"
         "1834 down 0 60 200\n1835 move 0 140 200\n1836 move 0 220 200\n1837 up 0 220 200\n"
         "2500 screenshot fruit.png\n",
         2510, true);
    EXPECT_EQ(countOf(log, "LevelCompleted {0, 0,"), 2u) << log;
    const Screenshot fruit = shot("fruit");
    ASSERT_TRUE(fruit.loaded());
    EXPECT_GT(fruit.countInRect(kTotalBar[0], kTotalBar[1], kTotalBar[2], kTotalBar[3], isTotalBar), 12000)
        << "the total bar on the card";
    EXPECT_GT(fruit.countInRect(100, 540, 320, kTotalBar[1], isBadgeBlue), 1100) << "both goals' badges above it";
    // the bar is drawn over the card's goals: one that reaches it is cut at its edge, its ink right above it
    EXPECT_EQ(fruit.countInRect(kTotalBar[0], kTotalBar[1] - 6, kTotalBar[2], kTotalBar[1],
                                [](Rgb c) { return isHubText(c) || isBadgeBlue(c); }),
              0)
        << "a clear line between the goals and the bar";
    // the medal just earned flares in a round glow: its box's corners keep the sky
    for (const auto& [x, y] : {std::pair{288, 453}, std::pair{352, 517}})
        EXPECT_TRUE(near(fruit.at(x, y), kResultBackground)) << "the sky at " << x << ", " << y << ": " << fruit.at(x, y);
    EXPECT_EQ(countOf(log, "[E]"), 0u) << log;
}

// The same screen in windows of the other shapes: the finger on the fruit tab, each tab's pictogram, and the fruit
// challenge's two goals on the card below the medals, all where the game's column puts them.
class SixthLevelResultShapesTest : public SixthLevelResultDemoTest, public testing::WithParamInterface<Shape> {};

TEST_P(SixthLevelResultShapesTest, TheFingerThePictogramsAndTheGoalBoxKeepToTheColumn)
{
    const Column at(GetParam());
    play("1520 down 0 320 402\n1522 up 0 320 402\n1600 screenshot selected.png\n", 1610, false, at);
    const Screenshot result = shot("result");
    const Screenshot selected = shot("selected");
    ASSERT_EQ(result.width(), at.width) << log;
    ASSERT_EQ(selected.width(), at.width) << log;
    const int area = at.len(10) * at.len(10);
    EXPECT_GT(countIn(result, kTabs[1], isFinger, at), 3 * area) << "the finger on the fruit tab";
    EXPECT_EQ(result.countInRect(at.px(290), at.py(480), at.px(350), at.py(528), isFinger), 0) << "not on the medal";
    EXPECT_GT(countIn(result, kTabs[0], isStarGold, at), area) << "the normal mode's star";
    EXPECT_GT(countIn(selected, kTabs[1], isFruitRed, at), 3 * area) << "the fruit tab selected, its fruit unshaded";
    EXPECT_GT(countIn(selected, kTabs[2], isBadgeBlue, at), area) << "the challenge's goal badge";
    EXPECT_GT(countIn(selected, kPlayButton, isFinger, at), 3 * area) << "the finger moved on to the play button";
    EXPECT_EQ(selected.countInRect(at.px(60), at.py(440), at.px(580), at.py(550), isHubText), 0)
        << "no goal text over the medals";
    EXPECT_GT(selected.countInRect(at.px(60), at.py(550), at.px(580), at.py(735), isHubText), 3 * area)
        << "both goals on the card";
    EXPECT_EQ(countOf(log, "[E]"), 0u) << log;
}

INSTANTIATE_TEST_SUITE_P(Shapes, SixthLevelResultShapesTest, testing::ValuesIn(kShapes),
                         [](const testing::TestParamInfo<Shape>& info) { return std::string(info.param.name); });
