#include "tests/core/StoreTestFolder.h"
#include "tests/game/app/DemoScreenshot.h"
#include "tests/game/app/SeededHome.h"
#include "tests/game/video/FakeFeeder.h"

#include "nxkit/core/ZString.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

namespace {

/// The popup's frame, the served sixth picture (img6) as the tile's vignette shades it, the caption's ink.
constexpr Rgb kNewVideoPopupFrame{246, 235, 210};
constexpr Rgb kSixthPicture{25, 169, 169};
/// The tile's middle and a point of the frame's top, on the 640 x 960 screen.
constexpr int kAnnouncedTileX = 260;
constexpr int kAnnouncedTileY = 455;
constexpr int kNewVideoFrameX = 60;
constexpr int kNewVideoFrameY = 300;
/// The web player is up (ready at 0.5 s), the cartoon has ended (3 s) and the back key (640) has led to the menu.
constexpr int kPlayerFrame = 450;
constexpr int kVideoScreenAgainFrame = 620;
constexpr int kMenuAgainFrame = 820;
/// The web player's layer: the page's grey and its close box in the top-right corner.
constexpr Rgb kPlayerPage{51, 51, 51};
constexpr Rgb kPlayerCloseBox{102, 102, 102};
constexpr Rgb kNewVideoMenuSky{116, 192, 205};

/// A returning player's data folder whose build settings name the fake feeder and who was shown the five
/// cartoons of an earlier reply; the feeder now serves a sixth.
class NewVideoDemoTest : public DemoRunTest {
protected:
    void SetUp() override
    {
        DemoRunTest::SetUp();
        feeder.serve("/feeder/vps", FakeFeeder::playlistReply(6));
        seedHome(home(), "{\"banner_feeder_host\": \"127.0.0.1:" + std::to_string(feeder.server.port())
                               + "\", \"video_site_host\": \"videos.example.test\"}", [] {
            skipIntro();
            Preferences::instance->setBooleanForKey(true, ZString::createWithUtf8("PREFS_NOT_FIRST_TIME_NEW_VIDEO_POPUP_KEY"),
                                                    false);
            for (int i = 1; i <= 5; ++i)
                Preferences::instance->setBooleanForKey(
                    true, ZString::createWithStdString("PREFS_NEW_VIDEO_POPUP_KEY_PREFIX_vid" + std::to_string(i)), false);
        });
    }

    std::filesystem::path home() const { return folder / "home"; }

    static std::string flags()
    {
        return "--clock 1700000000 --trusted-authorities " + TestHttpServer::certificateAuthorityFile();
    }

    static bool showsThePopup(const Screenshot& shot) { return near(shot.at(kNewVideoFrameX, kNewVideoFrameY), kNewVideoPopupFrame); }

    FakeFeeder feeder {(freshTestFolder() / "pack.zip").string()};
};

} // namespace

// The real program from its start-up path: the menu announces the sixth cartoon with its served picture; Watch
// leaves the cartoon for the video screen, which plays it in landscape; back leads to the menu. The next launch
// announces nothing.
TEST_F(NewVideoDemoTest, ASixthCartoonIsAnnouncedOnceAndWatchPlaysItOnTheVideoScreen)
{
    const std::filesystem::path first = folder / "first";
    std::filesystem::create_directories(first);
    runProgramToFrames(home(), demoScriptPath("new-video"), flags(),
                       {240, 330, kPlayerFrame, kVideoScreenAgainFrame, kMenuAgainFrame}, first, first / "run.log");
    {
        SCOPED_TRACE("the popup over the menu: its frame, the served picture, the title and Watch");
        const Screenshot popup = shotOf(first, 240);
        ASSERT_TRUE(popup.loaded());
        EXPECT_TRUE(showsThePopup(popup)) << popup.at(kNewVideoFrameX, kNewVideoFrameY);
        EXPECT_TRUE(near(popup.at(kAnnouncedTileX, kAnnouncedTileY), kSixthPicture, 20)) << popup.at(kAnnouncedTileX, kAnnouncedTileY);
        EXPECT_GT(popup.countInRect(200, 290, 440, 330, isDark), 300) << "\"New cartoon!\"";
        EXPECT_GT(popup.countInRect(250, 680, 390, 720, [](Rgb c) { return c.r > 230 && c.g > 230 && c.b > 230; }), 300)
            << "\"Watch\"";
    }
    // the loading screen on the way to the video screen
    const Screenshot after = shotOf(first, 330);
    ASSERT_TRUE(after.loaded());
    EXPECT_FALSE(showsThePopup(after)) << "the popup hid itself";
    const NX3::PropertyValue link = storedPreference(home(), "PREFS_PLAYER_POPUP_LINK_VIDEO");
    ASSERT_NE(link.stringValue(), nullptr) << "the cartoon left for the video screen";
    EXPECT_EQ(*link.stringValue(), "ep6");
    EXPECT_NE(after.at(kAnnouncedTileX, kAnnouncedTileY).r, 0) << "no black frame";
    {
        SCOPED_TRACE("the cartoon in landscape: the player's layer covers the turned screen");
        const Screenshot player = shotOf(first, kPlayerFrame);
        ASSERT_EQ(player.width(), 960);
        ASSERT_EQ(player.height(), 640);
        EXPECT_GT(player.countInRect(0, 100, 960, 640, [](Rgb c) { return near(c, kPlayerPage, 3); }),
                  960 * 540 * 99 / 100);
        EXPECT_TRUE(near(player.at(890, 70), kPlayerCloseBox, 3)) << "the close box at the right: " << player.at(890, 70);
    }
    const Screenshot screen = shotOf(first, kVideoScreenAgainFrame);
    ASSERT_TRUE(screen.loaded()) << "portrait again after the cartoon";
    EXPECT_FALSE(near(screen.at(480, 300), kPlayerPage, 3)) << "the player's layer is gone";
    EXPECT_EQ(storedPreference(home(), "PREFS_PLAYER_VIDEOS_WATCHED").int64Value(), 1) << "the cartoon played";
    const Screenshot menu = shotOf(first, kMenuAgainFrame);
    ASSERT_TRUE(menu.loaded());
    EXPECT_FALSE(showsThePopup(menu)) << "no popup over the menu";
    EXPECT_TRUE(near(menu.at(100, 400), kNewVideoMenuSky)) << "the menu's sky, not dimmed: " << menu.at(100, 400);

    const Screenshot again = runProgramToFrame(home(), flags(), 240, folder / "again.png", folder / "again.log");
    ASSERT_TRUE(again.loaded());
    EXPECT_FALSE(showsThePopup(again)) << "announced once";
    EXPECT_FALSE(near(again.at(kAnnouncedTileX, kAnnouncedTileY), kSixthPicture, 20));
}
