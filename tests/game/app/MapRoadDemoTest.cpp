#include "tests/game/app/DemoScreenshot.h"
#include "tests/game/app/ScreenDigits.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <sstream>
#include <string>
#include <utility>

namespace {

/// The map's sample colours: the first pack's page, its main line, an open level's candy, a locked level, a won
/// medal and the character.
constexpr Rgb kPage{47, 94, 74};
constexpr Rgb kLine{255, 250, 146};
constexpr Rgb kOpenLevel{232, 87, 42};
constexpr Rgb kLockedLevel{126, 138, 168};
constexpr Rgb kMedal{255, 214, 51};
/// The start hub's panel and its play button.
constexpr Rgb kHubPanel{46, 127, 184};
constexpr Rgb kPlayButton{60, 154, 78};
/// The mission reward popup's paper and its OK button.
constexpr Rgb kRewardPopup{246, 235, 210};
constexpr Rgb kRewardOk{40, 114, 171};
/// A won medal on the result screen.
constexpr Rgb kResultMedal{242, 194, 48};
/// The start hub's notes card and the turned-up corner on it.
constexpr Rgb kHubCard{255, 248, 230};
constexpr Rgb kHubFold{217, 199, 160};
// the start hub's tab rail under its title: a corner and a point of its lit top
constexpr int kHubStripCorner[] = {40, 309};
constexpr int kHubStripTop[] = {320, 311};
// the turned-up corner of the hub's card: a point of the flap, and one past its fold where the card goes on
constexpr int kHubFlap[] = {537, 582};
constexpr int kHubPastTheFold[] = {570, 605};
// corners of the result screen's rays and of the hill under its character (left, top, right, bottom)
constexpr int kRaysCorner[] = {170, 80, 180, 90};
constexpr int kHillCorner[] = {150, 290, 160, 300};
/// Sky pixels at least in one such corner: half of its square.
constexpr int kCornerSky = 50;
/// The side branch's colour in the first pack, and the branch to the first cartoon beside gate 10 (left, top, right,
/// bottom) with a point on it.
constexpr Rgb kSideLine{70, 187, 73};
constexpr int kCartoonBranch[] = {270, 370, 390, 620};
constexpr int kCartoonBranchSpot[] = {360, 385};

// Places on the 640 × 960 map: levels 1-1, 1-2, 1-3 (its candy's middle) and 1-4 (its padlock's body), the line
// between 1-3 and 1-4, the medal socket of 1-1 and of 1-3, and a corner of 1-4's place, outside its padlock.
constexpr int kLevel12[] = {60, 712};
constexpr int kLevel13[] = {80, 642};
constexpr int kLevel14[] = {120, 480};
constexpr int kLineSpot[] = {100, 565};
constexpr int kMedalOf11[] = {40, 826};
constexpr int kMedalOf13[] = {80, 666};
constexpr int kCornerOf14[] = {97, 452};
// the first gate's number and the rectangle of level 1-6 before it (left, top, right, bottom)
constexpr int kGateNumber[] = {160, 196, 200, 236};
constexpr int kLevel16[] = {131, 291, 189, 349};
// the first cartoon's television: its episode's picture in the middle, its cabinet below (the screen's idle swell
// stays above that row)
constexpr int kCartoonPicture[] = {310, 500};
constexpr int kCartoonFrame[] = {310, 519};
constexpr Rgb kHelicopterEpisode{232, 150, 44};
constexpr Rgb kCartoonFrameColour{64, 72, 120};
// the status bar's medals and energy figures (the coins figure is shared)
constexpr int kMedalsFigure[] = {300, 0, 420, 45};
constexpr int kEnergyFigure[] = {580, 20, 640, 64};
// the energy figure's digits alone: from the gauge's right edge to the screen's
constexpr int kEnergyDigits[] = {572, 20, 640, 64};
/// The status bar draws its figures in the big font, prerendered at 40 px (and scaled by 0.85).
constexpr int kStatusPixels = 40;

/// The committed road and return scripts, run once by the demo script into a folder of the test's own.
class MapRoadDemoTest : public DemoRunTest {
protected:
    void SetUp() override
    {
        DemoRunTest::SetUp();
        const std::string command = std::string("NXAPP=") + NX_APP_PATH + " NXKIT_ASSETS=" + NX_BUNDLE_DIR + " " +
                                    NX_SOURCE_DIR + "/scripts/demo-map.sh " + folder.string() + " > /dev/null";
        ASSERT_EQ(std::system(command.c_str()), 0) << "the demo script failed";
    }

    Screenshot shot(const char* name) const { return Screenshot(folder / (std::string(name) + ".png")); }

    /// The result screen's first medal: its round face in the medal's colour over a fifth of its inner square, since
    /// the confetti falling over the screen may cover any one pixel of it.
    static void expectFirstMedal(const Screenshot& result)
    {
        const int medal = result.countInRect(150, 450, 220, 520, [](Rgb c) { return near(c, kResultMedal); });
        EXPECT_GT(medal, 70 * 70 / 5) << "the medal's colour at its centre " << result.at(185, 485);
    }

    /// The map as the road leaves it: 1-3 open, medal on 1-1, the character on 1-2.
    static void expectMapAfterTheRoad(const Screenshot& map)
    {
        ASSERT_TRUE(map.loaded());
        EXPECT_TRUE(near(map.at(600, 200), kPage)) << map.at(600, 200);
        EXPECT_TRUE(near(map.at(kLevel13[0], kLevel13[1]), kOpenLevel)) << "1-3 open " << map.at(kLevel13[0], kLevel13[1]);
        EXPECT_TRUE(near(map.at(kLevel14[0], kLevel14[1]), kLockedLevel)) << "1-4 locked";
        EXPECT_TRUE(near(map.at(kMedalOf11[0], kMedalOf11[1]), kMedal)) << "the medal of 1-1";
        // a won level and an open one differ by their medal; a locked level is a padlock, not a tile
        const Rgb socket = map.at(kMedalOf13[0], kMedalOf13[1]);
        EXPECT_FALSE(near(socket, kMedal)) << "1-3 not won yet " << socket;
        const Rgb corner = map.at(kCornerOf14[0], kCornerOf14[1]);
        EXPECT_FALSE(near(corner, kLockedLevel)) << "1-4's corner " << corner;
        EXPECT_TRUE(near(map.at(10, 745), kCharacter)) << "the character on 1-2 " << map.at(10, 745);
        const Rgb picture = map.at(kCartoonPicture[0], kCartoonPicture[1]);
        EXPECT_TRUE(near(picture, kHelicopterEpisode)) << "the cartoon's episode " << picture;
        const Rgb frame = map.at(kCartoonFrame[0], kCartoonFrame[1]);
        EXPECT_TRUE(near(frame, kCartoonFrameColour)) << "the cartoon's frame " << frame;
    }
};

} // namespace

TEST_F(MapRoadDemoTest, TwoLevelsThroughTheMapAndBackAfterARestart)
{
    {
        SCOPED_TRACE("the first level, then its result screen with its won medal");
        const Screenshot level = shot("04-first-level");
        const Screenshot result = shot("05-first-result");
        ASSERT_TRUE(level.loaded() && result.loaded());
        EXPECT_TRUE(near(level.at(500, 840), kCharacter)) << level.at(500, 840);
        expectFirstMedal(result);
        // the rays and the hill behind the character are shapes, not boxes: the sky shows at their quads' corners;
        // a box would leave none of it there, while a confetti piece (random in the program) may cover a quarter
        for (const int* corner : {kRaysCorner, kHillCorner})
            EXPECT_GT(result.countInRect(corner[0], corner[1], corner[2], corner[3],
                                         [](Rgb c) { return near(c, kResultBackground); }),
                      kCornerSky)
                << "the sky at " << corner[0] << ", " << corner[1] << ": " << result.at(corner[0], corner[1]);
    }
    {
        SCOPED_TRACE("the map comes with the first mission's reward, 1-2 breaking open under it; then 1-2 is open "
                     "and 1-4 stays locked");
        const Screenshot opening = shot("06-map-1-2-opening");
        const Screenshot open = shot("07-map-1-2-open");
        ASSERT_TRUE(opening.loaded() && open.loaded());
        for (const auto& [x, y] : {std::pair{100, 300}, {600, 200}, {320, 160}})
            EXPECT_TRUE(near(opening.at(x, y), kRewardPopup)) << x << ", " << y << ": " << opening.at(x, y);
        EXPECT_TRUE(near(opening.at(320, 745), kRewardOk)) << "its OK " << opening.at(320, 745);
        EXPECT_TRUE(near(open.at(kLevel12[0], kLevel12[1]), kOpenLevel)) << open.at(kLevel12[0], kLevel12[1]);
        EXPECT_TRUE(near(open.at(kLevel14[0], kLevel14[1]), kLockedLevel)) << open.at(kLevel14[0], kLevel14[1]);
        EXPECT_TRUE(near(open.at(kLineSpot[0], kLineSpot[1]), kLine)) << open.at(kLineSpot[0], kLineSpot[1]);
        EXPECT_TRUE(near(open.at(10, 825), kCharacter)) << "the character still on 1-1 " << open.at(10, 825);
    }
    {
        SCOPED_TRACE("the first gate's number stands clear of the locked level before it");
        const Screenshot open = shot("07-map-1-2-open");
        ASSERT_TRUE(open.loaded());
        EXPECT_GT(open.countInRect(kGateNumber[0], kGateNumber[1], kGateNumber[2], kGateNumber[3], isLight), 40)
            << "the number on the gate";
        EXPECT_EQ(open.countInRect(kLevel16[0], kLevel16[1], kLevel16[2], kLevel16[3], isLight), 0)
            << "nothing of it over 1-6";
        EXPECT_TRUE(near(open.at(kLevel16[0] + 29, kLevel16[1] + 29), kLockedLevel));
    }
    {
        SCOPED_TRACE("the character hops from 1-1 to 1-2 above both, and lands on 1-2");
        const Screenshot jump = shot("08-map-jump");
        const Screenshot landed = shot("09-map-landed");
        ASSERT_TRUE(jump.loaded() && landed.loaded());
        EXPECT_TRUE(near(jump.at(100, 680), kCharacter)) << "in the air above 1-2 " << jump.at(100, 680);
        EXPECT_TRUE(near(jump.at(kLevel12[0], kLevel12[1]), kOpenLevel)) << "1-2 still free below it";
        EXPECT_TRUE(near(landed.at(kLevel12[0], kLevel12[1] - 7), kCharacter)) << landed.at(kLevel12[0], kLevel12[1] - 7);
    }
    {
        SCOPED_TRACE("the branch to the first cartoon leaves from a level and takes its pack's colour");
        const Screenshot landed = shot("09-map-landed");
        const Rgb spot = landed.at(kCartoonBranchSpot[0], kCartoonBranchSpot[1]);
        EXPECT_TRUE(near(spot, kSideLine)) << spot;
        EXPECT_EQ(landed.countInRect(kCartoonBranch[0], kCartoonBranch[1], kCartoonBranch[2], kCartoonBranch[3],
                                     [](Rgb c) { return c.r + c.g + c.b < 40; }),
                  0)
            << "a black band by gate 10";
    }
    {
        SCOPED_TRACE("the start hub over the dimmed map");
        const Screenshot hub = shot("10-hub");
        ASSERT_TRUE(hub.loaded());
        EXPECT_TRUE(near(hub.at(100, 690), kHubPanel)) << hub.at(100, 690);
        EXPECT_TRUE(near(hub.at(320, 690), kPlayButton)) << hub.at(320, 690);
        EXPECT_TRUE(isDark(hub.at(20, 400))) << hub.at(20, 400);
        // its plates are rounded and lit from above, its card has a corner turned up
        EXPECT_TRUE(isDark(hub.at(kHubStripCorner[0], kHubStripCorner[1]))) << hub.at(kHubStripCorner[0], kHubStripCorner[1]);
        const Rgb top = hub.at(kHubStripTop[0], kHubStripTop[1]);
        EXPECT_TRUE(top.r > kHubPanel.r + 20 && top.g > kHubPanel.g + 20 && top.b > kHubPanel.b + 10) << top;
        EXPECT_TRUE(near(hub.at(kHubFlap[0], kHubFlap[1]), kHubFold)) << hub.at(kHubFlap[0], kHubFlap[1]);
        EXPECT_TRUE(near(hub.at(kHubPastTheFold[0], kHubPastTheFold[1]), kHubCard))
            << hub.at(kHubPastTheFold[0], kHubPastTheFold[1]);
    }
    {
        SCOPED_TRACE("level 1-2, won with all three stars: its result screen's first medal");
        const Screenshot level = shot("11-second-level");
        const Screenshot result = shot("12-second-result");
        ASSERT_TRUE(level.loaded() && result.loaded());
        EXPECT_TRUE(near(level.at(20, 400), kLevelBackground)) << level.at(20, 400);
        EXPECT_TRUE(near(level.at(480, 290), kCandy)) << level.at(480, 290);
        EXPECT_FALSE(near(result.at(20, 600), kLevelBackground)) << result.at(20, 600);
        expectFirstMedal(result);
    }
    {
        SCOPED_TRACE("back on the map: 1-3 opened, the character on 1-2, the bar's figures changed (a second medal)");
        const Screenshot before = shot("07-map-1-2-open");
        const Screenshot after = shot("13-map-1-3-open");
        expectMapAfterTheRoad(after);
        auto figure = [](const Screenshot& s, const int* r) { return s.countInRect(r[0], r[1], r[2], r[3], isLight); };
        EXPECT_NE(figure(before, kEnergyFigure), figure(after, kEnergyFigure)) << "one unit of energy spent";
        EXPECT_NE(figure(before, kCoinsFigure), figure(after, kCoinsFigure)) << "the second level's coins";
        EXPECT_NE(figure(before, kMedalsFigure), figure(after, kMedalsFigure)) << "1-2's medal";
        // each figure whole: no gauge, plate or label over a digit
        EXPECT_EQ(readDigits(before, kEnergyDigits, isLight, kStatusPixels), "50");
        EXPECT_EQ(readDigits(after, kEnergyDigits, isLight, kStatusPixels), "49");
        for (const Screenshot* map : {&before, &after}) {
            const std::string coins = readDigits(*map, kCoinsFigure, isLight, kStatusPixels);
            EXPECT_TRUE(!coins.empty() && coins.find_first_not_of("0123456789") == std::string::npos) << coins;
            EXPECT_EQ(map->countInRect(kCoinsFigure[0], kCoinsFigure[1], kCoinsFigure[2], kCoinsFigure[3],
                                       [](Rgb c) { return c.r + c.g + c.b < 60; }),
                      0)
                << "a picture's black label by the coins";
        }
    }
    {
        SCOPED_TRACE("a second run comes back through the menu to the same map and figures");
        const Screenshot menu = shot("20-menu");
        const Screenshot last = shot("13-map-1-3-open");
        const Screenshot again = shot("21-map-after-restart");
        ASSERT_TRUE(menu.loaded());
        EXPECT_FALSE(near(menu.at(20, 300), kPage)) << menu.at(20, 300);
        expectMapAfterTheRoad(again);
        for (const int* r : {kEnergyFigure, kCoinsFigure, kMedalsFigure})
            EXPECT_EQ(again.countInRect(r[0], r[1], r[2], r[3], isLight), last.countInRect(r[0], r[1], r[2], r[3], isLight));
    }
}

// A first start and a return through the menu are normal runs: nothing in their logs is an error or a warning.
TEST_F(MapRoadDemoTest, TheRoadLogsNoErrorAndNoWarning)
{
    for (const char* run : {"map-road", "map-return"}) {
        std::istringstream log(readLog(folder / (std::string(run) + ".log")));
        int lines = 0;
        std::string faults;
        for (std::string line; std::getline(log, line); ++lines) {
            if (line.rfind("[E]", 0) == 0 || line.rfind("[W]", 0) == 0)
                faults += line + "\n";
        }
        EXPECT_GT(lines, 50) << run << " has a log";
        EXPECT_EQ(faults, "") << run;
    }
}
