// The map's start hub of a level whose fruit challenge was played: a change of tab leaves nothing of the tab before
// it, and the fruit challenge's two goals stay on the card, clear of the score bar under it.
#include "tests/game/app/DemoScreenshot.h"
#include "tests/game/app/HubColours.h"
#include "tests/game/app/SeededHome.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <string>

namespace {

/// The menu's play button, then 1-6 on the map; its hub is up by 640, opened on the normal mode's tab.
const char* const kOpenTheHub = "300 down 0 320 780\n302 up 0 320 780\n"
                                "460 down 0 160 320\n462 up 0 160 320\n"
                                "640 screenshot opened.png\n";

/// The hub's card and, on its back, the total's figure; the play plank under the card (left, top, right, bottom).
constexpr int kGoalCard[] = {60, 420, 580, 620};
constexpr int kGoalCardTotal[] = {380, 570, 500, 615};
constexpr int kPlankUnderCard[] = {60, 650, 260, 740};
/// The first two slots of the card's back, and the light frame behind a line of scores.
constexpr int kFirstScoreSlot[] = {72, 432, 568, 472};
constexpr int kSecondScoreSlot[] = {72, 480, 568, 518};
bool isScoreFrame(Rgb c) { return near(c, {202, 218, 224}, 6); }
class HubTabChangeDemoTest : public DemoRunTest {
protected:
    /// Opens 1-6's hub over a player's folder with 1-1 to 1-5 won and 1-6's fruit challenge played for `fruitScore`,
    /// then plays `more` up to `last`.
    void play(const std::string& more, int last)
    {
        const std::filesystem::path home = folder / "home";
        seedHome(home, "{}", [] {
            skipIntro();
            winFirstLevels(5);
            writePrefsBool(PREFS_FTP_MISSIONS_TUTORUAL_2ND_MEDAL_PLAYED, true);
            writePrefsBool(PREFS_FTP_MISSIONS_TUTORUAL_3ND_MEDAL_PLAYED, true);
            writePrefsBool(PREFS_FTP_2ND_3RD_MEDALS_INTRODUCED, true);
            setLevelScore(0, 5, 1, 2400);
        });
        const std::filesystem::path file = folder / "hub.script";
        std::ofstream(file) << kOpenTheHub << more;
        runProgramInFolder(folder, home, "--script " + file.string(), last, folder / "run.log");
        log = readLog(folder / "run.log");
    }

    /// A shot of the run; with NX_KEEP_SHOTS naming a folder it is kept there for a look.
    Screenshot shot(const std::string& name) const
    {
        const std::filesystem::path file = folder / (name + ".png");
        if (const char* kept = std::getenv("NX_KEEP_SHOTS"))
            std::filesystem::copy_file(file, std::filesystem::path(kept) / ("hub-" + name + ".png"),
                                       std::filesystem::copy_options::overwrite_existing);
        return Screenshot(file);
    }

    std::string log;
};

} // namespace

// Each tab change shows that tab's goals only, the fruit challenge's two of them on the card above the play plank; the
// card's folded corner turns it to the stored scores and their total, on the card too (the fruit score, the only one,
// in the first slot and its frame), and a tab change turns it back.
TEST_F(HubTabChangeDemoTest, EachTabShowsItsOwnGoalsOnTheCard)
{
    struct Step {
        const char* shot;
        bool star;    // a goal row with the star icon
        int badges;   // rows with the goal badge
        bool scores;  // the card's back: the stored scores and their total
    };
    const Step steps[] = {{"opened", true, 0, false},  {"fruit", false, 2, false},   {"challenge", true, 1, false},
                          {"normal", true, 0, false},  {"flipped", false, 0, true},  {"fruitAgain", false, 2, false}};
    play("700 down 0 320 287\n702 up 0 320 287\n800 screenshot fruit.png\n"
         "820 down 0 495 287\n822 up 0 495 287\n900 screenshot challenge.png\n"
         "920 down 0 145 287\n922 up 0 145 287\n1000 screenshot normal.png\n"
         "1020 down 0 555 597\n1022 up 0 555 597\n1100 screenshot flipped.png\n"
         "1120 down 0 320 287\n1122 up 0 320 287\n1200 screenshot fruitAgain.png\n",
         1210);
    auto count = [](const Screenshot& shot, const int (&r)[4], bool (*test)(Rgb)) {
        return shot.countInRect(r[0], r[1], r[2], r[3], test);
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.shot);
        const Screenshot hub = shot(step.shot);
        ASSERT_TRUE(hub.loaded()) << log;
        const int stars = count(hub, kGoalCard, isStarGold);
        const int badges = count(hub, kGoalCard, isBadgeBlue);
        EXPECT_EQ(stars > 0, step.star) << stars << " pixels of the star icon";
        // a row's badge is 600 to 1,000 pixels at the box's scale; the ink of a text's edges adds under 300
        EXPECT_GE(badges, step.badges * 600) << "a badge per row";
        EXPECT_LT(badges, step.badges * 1000 + 300) << "and no more";
        const int total = count(hub, kGoalCardTotal, isHubText);
        EXPECT_EQ(total > 0, step.scores) << total << " pixels of the total's figure on the card";
        EXPECT_EQ(count(hub, kPlankUnderCard, isHubText), 0) << "nothing of the card's text on the play plank";
        // the back's first line stands in its frame; the next slot is empty, frame and all
        EXPECT_EQ(count(hub, kFirstScoreSlot, isScoreFrame) > 1000, step.scores) << "the first line's frame";
        EXPECT_LT(count(hub, kSecondScoreSlot, isScoreFrame), 100) << "no frame behind an empty slot";
    }
    EXPECT_EQ(countOf(log, "[E]"), 0u) << log;
}
