// The first pack's sixth level won through the built program by its committed cuts: the result screen's start hub
// with a pictogram on each tab, and the missions tutorial, which points at the fruit challenge's tab, where a tap
// selects it, and then at the play button.
#include "tests/game/app/DemoScreenshot.h"
#include "tests/game/app/SeededHome.h"

#include <gtest/gtest.h>

#include <fstream>
#include <string>

namespace {

/// The map with 1-1 to 1-5 won: a tap on 1-6, its hub's play button, then the level's two cuts (as
/// tools/levelrunner/forest-06-cuts.txt, from the level's start at frame 802); the result screen is up by 1500.
const char* const kWinTheSixthLevel = "300 down 0 320 780\n302 up 0 320 780\n"
                                      "460 down 0 160 320\n462 up 0 160 320\n"
                                      "710 down 0 320 690\n712 up 0 320 690\n"
                                      "832 down 0 400 120\n833 move 0 460 120\n834 move 0 520 120\n835 up 0 520 120\n"
                                      "1002 down 0 60 200\n1003 move 0 140 200\n1004 move 0 220 200\n1005 up 0 220 200\n"
                                      "1500 screenshot result.png\n";

/// The hub's three tabs over the medals (left, top, right, bottom) on the 640 x 960 screen, and its play button.
constexpr int kTabs[3][4] = {{60, 380, 230, 424}, {235, 380, 405, 424}, {410, 380, 580, 424}};
constexpr int kPlayButton[] = {270, 750, 370, 860};

/// The sample art's tab pictograms: the star's gold, the fruit's red, the goal badge's blue.
bool isStarGold(Rgb c) { return near(c, {255, 214, 51}, 20); }
bool isFruitRed(Rgb c) { return near(c, {216, 67, 58}, 20); }
bool isBadgeBlue(Rgb c) { return near(c, {46, 90, 140}, 30); }
/// The hub's text colour, which its goal lines are drawn in.
bool isGoalText(Rgb c) { return near(c, {0, 87, 127}, 12); }
/// The tutorial finger's skin.
bool isFinger(Rgb c) { return near(c, {250, 215, 170}, 25); }

int countIn(const Screenshot& shot, const int (&r)[4], bool (*test)(Rgb))
{
    return shot.countInRect(r[0], r[1], r[2], r[3], test);
}

class SixthLevelResultDemoTest : public DemoRunTest {
protected:
    /// Wins 1-6 over a player's folder with 1-1 to 1-5 won, then plays `more`, up to `last`; with `tutorialDone`
    /// the missions tutorial has been played before.
    void play(const std::string& more, int last, bool tutorialDone)
    {
        const std::filesystem::path home = folder / "home";
        seedHome(home, "{}", [tutorialDone] {
            skipIntro();
            winFirstLevels(5);
            writePrefsBool(PREFS_FTP_MISSIONS_TUTORUAL_2ND_MEDAL_PLAYED, tutorialDone);
            writePrefsBool(PREFS_FTP_MISSIONS_TUTORUAL_3ND_MEDAL_PLAYED, tutorialDone);
        });
        const std::filesystem::path file = folder / "sixth.script";
        std::ofstream(file) << kWinTheSixthLevel << more;
        runProgramInFolder(folder, home, "--script " + file.string(), last, folder / "run.log");
        log = readLog(folder / "run.log");
    }

    /// A shot of the run; with NX_KEEP_SHOTS naming a folder it is kept there for a look.
    Screenshot shot(const std::string& name) const
    {
        const std::filesystem::path file = folder / (name + ".png");
        if (const char* kept = std::getenv("NX_KEEP_SHOTS"))
            std::filesystem::copy_file(file, std::filesystem::path(kept) / ("sixth-" + name + ".png"),
                                       std::filesystem::copy_options::overwrite_existing);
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
    EXPECT_EQ(selected.countInRect(60, 440, 580, 550, isGoalText), 0) << "no goal text over the medals or the card's edge";
    EXPECT_GT(selected.countInRect(60, 550, 580, 735, isGoalText), 300) << "both goals on the card";
    EXPECT_EQ(countOf(log, "[E]"), 0u) << log;
}
