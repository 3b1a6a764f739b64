#include "tests/game/app/DemoScreenshot.h"
#include "tests/game/app/SeededHome.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

namespace {

/// The first cartoon on the map: its episode's picture and its frame; the popups' panel and a caption button's green.
constexpr Rgb kCartoonEpisode{232, 150, 44};
constexpr Rgb kCartoonScreenFrame{64, 72, 120};
constexpr Rgb kCartoonPopupPanel{246, 235, 210};
constexpr Rgb kCartoonYesButton{38, 125, 48};
/// The web player's layer: the page's grey and its close box in the top-right corner.
constexpr Rgb kCartoonPlayerPage{51, 51, 51};
constexpr Rgb kCartoonPlayerCloseBox{102, 102, 102};
/// The map as it shows, the question over it, the page playing, the map again after the episode, its coins given.
constexpr int kMapFrame = 440;
constexpr int kQuestionFrame = 500;
constexpr int kPlayingFrame = 560;
constexpr int kBackOnTheMapFrame = 715;
constexpr int kCoinsFrame = 800;

/// A returning player (the intro played) whose build settings name the video site.
class MapCartoonDemoTest : public DemoRunTest {
protected:
    void SetUp() override
    {
        DemoRunTest::SetUp();
        seedHome(home(), "{\"video_site_host\": \"videos.example.test\"}", [] { skipIntro(); });
    }

    std::filesystem::path home() const { return folder / "home"; }
};

} // namespace

// The real program from its start-up path: a tap on the map's first cartoon asks; Yes plays its episode in place over
// the map, in landscape, on the map's own web player; once it has ended the map is back in portrait and gives the
// cartoon's coins.
TEST_F(MapCartoonDemoTest, TheCartoonPlaysInPlaceOverTheMapAndItsCoinsFollow)
{
    const std::filesystem::path shots = folder / "shots";
    std::filesystem::create_directories(shots);
    runProgramToFrames(home(), demoScriptPath("map-cartoon"), "--clock 1700000000",
                       {kMapFrame, kQuestionFrame, kPlayingFrame, kBackOnTheMapFrame, kCoinsFrame}, shots, shots / "run.log");
    const Screenshot map = shotOf(shots, kMapFrame);
    ASSERT_TRUE(map.loaded());
    EXPECT_TRUE(near(map.at(310, 500), kCartoonEpisode)) << "the episode's picture " << map.at(310, 500);
    EXPECT_TRUE(near(map.at(310, 519), kCartoonScreenFrame)) << "the television below its screen " << map.at(310, 519);
    {
        SCOPED_TRACE("the question over the map");
        const Screenshot question = shotOf(shots, kQuestionFrame);
        ASSERT_TRUE(question.loaded());
        EXPECT_TRUE(near(question.at(100, 420), kCartoonPopupPanel)) << question.at(100, 420);
        EXPECT_TRUE(near(question.at(120, 610), kCartoonYesButton)) << question.at(120, 610);
        EXPECT_GT(question.countInRect(110, 430, 530, 500, isDark), 300) << "the question's text";
    }
    {
        SCOPED_TRACE("the episode in landscape: the player's layer covers the turned screen");
        const Screenshot player = shotOf(shots, kPlayingFrame);
        ASSERT_EQ(player.width(), 960);
        ASSERT_EQ(player.height(), 640);
        EXPECT_GT(player.countInRect(0, 100, 960, 640, [](Rgb c) { return near(c, kCartoonPlayerPage, 3); }),
                  960 * 540 * 99 / 100);
        EXPECT_TRUE(near(player.at(890, 70), kCartoonPlayerCloseBox, 3)) << player.at(890, 70);
    }
    const Screenshot back = shotOf(shots, kBackOnTheMapFrame);
    ASSERT_TRUE(back.loaded()) << "portrait again after the episode";
    EXPECT_TRUE(near(back.at(310, 500), kCartoonEpisode)) << "the map, no popup yet " << back.at(310, 500);
    const Screenshot coins = shotOf(shots, kCoinsFrame);
    ASSERT_TRUE(coins.loaded());
    EXPECT_TRUE(near(coins.at(100, 300), kCartoonPopupPanel)) << "the coins' gift popup " << coins.at(100, 300);
    EXPECT_EQ(storedPreference(home(), "PREFS_PLAYER_VIDEOS_WATCHED").int64Value(), 1) << "the episode played";
    EXPECT_TRUE(storedPreference(home(), "PREFS_PLAYER_REWARDED__1").boolValue()) << "the cartoon's coins given";
}
