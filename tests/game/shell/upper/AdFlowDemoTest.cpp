/*
 * Plays a scripted level restart in the built program and checks the ad shown in between, by
 * screenshot colours, log lines and the requests that reached a fake feeder. A test first sets the
 * feeder's answers, then runs the program twice: up to a frame where the ad covers the level, and
 * up to frame 560, after its close box was used. Both runs start from a freshly seeded data
 * folder, so the second repeats the whole script and does not resume the first.
 */
#include "tests/game/shell/upper/DemoScreenshot.h"

#include "game/shell/GameProgress.h"
#include "game/shell/PlayerSettings.h"
#include "nxkit/core/Preferences.h"
#include "nxkit/core/PropertyStore.h"
#include "nxkit/platform/host/PngWriter.h"
#include "tests/core/StoreTestFolder.h"
#include "tests/game/shell/upper/PlayablePack.h"
#include "tests/game/shell/upper/SeededHome.h"
#include "tests/support/TestHttpServer.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

namespace {

/// The feeder's answer with the rhythm's values and the given banners.
std::string feederReply(const std::string& parameters, const std::string& banners = "")
{
    return "<remotedata><response>change</response><hash>h1</hash>" + parameters + banners + "</remotedata>";
}

// Values for the feeder's three ad frequencies. The tests set one to 1 and the others to 0, which
// decides the kind of ad after the restart: `statics` brings the ad network's interstitial,
// `crossPromo` the feeder's own banner.
std::string rhythm(int video, int statics, int crossPromo)
{
    return "<bms_game_parameter_video_frequency>" + std::to_string(video) +
           "</bms_game_parameter_video_frequency><bms_game_parameter_interstitial_frequency>" +
           std::to_string(statics) +
           "</bms_game_parameter_interstitial_frequency><bms_game_parameter_show_cross_promo_interval>" +
           std::to_string(crossPromo) + "</bms_game_parameter_show_cross_promo_interval>";
}

/// The banner picture's colour.
constexpr Rgb kPicture{40, 120, 200};
/// The fake SDK's interstitial.
constexpr Rgb kFakeInterstitial{128, 128, 128};
/// The web view stand-in's dark grey.
constexpr Rgb kPlayablePlaceholder{51, 51, 51};

/// The built program over a data folder a player leaves after three won levels, with build settings naming
/// the fake feeder (loopback TLS in this process) and the ad network whose units the committed ad script fills.
class AdFlowDemoTest : public DemoRunTest {
protected:
    void SetUp() override
    {
        DemoRunTest::SetUp();
        feeder.route("/feeder/events", {TestHttpServer::response(200, "")});
    }

    /// The fake feeder's configuration for every run of the test.
    void feederAnswers(const std::string& reply) { feeder.route("/feeder/csp", {TestHttpServer::response(200, reply)}); }

    /// A run of the committed restart script up to `frame`, in a data folder of its own; with a committed ad
    /// script the fake SDK fills what it names.
    Screenshot shot(int frame, const std::string& adScript = "")
    {
        // The frame number names the data folder, the screenshot and the log, so two runs within a
        // test need different frames.
        const std::filesystem::path home = folder / ("home-" + std::to_string(frame));
        seedHome(home);
        // The feeder speaks TLS with a certificate from the test authority, which the program has
        // to be told to accept.
        std::string flags = demoScriptFlag("ads-restart") + " --trusted-authorities " +
                            TestHttpServer::certificateAuthorityFile();
        if (!adScript.empty())
            flags += std::string(" --ad-script ") + NX_SOURCE_DIR + "/demo/" + adScript + ".json";
        return runProgramToFrame(home, flags, frame, folder / (std::to_string(frame) + ".png"), logPath(frame));
    }

    /// The first line of every request the fake feeder received.
    std::string requestLines() const
    {
        // A request line ends at the first carriage return; headers are dropped so that a match
        // can only come from the method, path and query.
        std::string lines;
        for (const std::string& request : feeder.requests())
            lines += request.substr(0, request.find('\r')) + "\n";
        return lines;
    }

    std::filesystem::path logPath(int frame) const { return folder / ("run-" + std::to_string(frame) + ".log"); }

    std::string logOf(int frame) const { return readLog(logPath(frame)); }

    /// An age stored, the first three levels won and the fourth open; the build settings.
    void seedHome(const std::filesystem::path& home)
    {
        ::seedHome(home,
                   "{\"banner_feeder_host\": \"127.0.0.1:" + std::to_string(feeder.port()) +
                       "\", \"ad_network_code\": \"42\"}",
                   [] { winFirstLevels(3); });
    }

    /// A PNG of one colour, as the feeder serves banner pictures.
    std::string picture()
    {
        const std::filesystem::path path = freshTestFolder() / "picture.png";
        std::vector<uint8_t> rgba;
        // Four bytes a pixel, fully opaque: 320 x 480 pixels make 614,400 bytes.
        for (int i = 0; i < 320 * 480; ++i)
            rgba.insert(rgba.end(), {uint8_t(kPicture.r), uint8_t(kPicture.g), uint8_t(kPicture.b), 255});
        EXPECT_TRUE(writePng(path.string(), 320, 480, rgba));
        return readFileBytes(path);
    }

    // Its port goes into the build settings of each seeded home, so the server must exist before
    // the program runs.
    TestHttpServer feeder{true};
};

// The program asks for the picture by `image_id`, while `id` is the name that appears in its log.
std::string staticBanner()
{
    return "<banner id=\"sb1\" type=\"interstitial\" kind=\"cross_promo\" image_id=\"img1\" "
           "locations=\"between_levels\" weight=\"1\"><url>lk:map</url><text><en>Try it</en></text></banner>";
}

// Here `pack_id` takes the place of `image_id`: the program fetches a pack of files, not a
// picture.
std::string playableBanner()
{
    return "<banner id=\"pb1\" type=\"play_canvas\" kind=\"cross_promo\" pack_id=\"pk1\" "
           "locations=\"between_levels\" weight=\"1\"><url>https://example.invalid/pb1</url></banner>";
}

bool isPicture(Rgb c)
{
    return near(c, kPicture, 6);
}

/// The close boxes' red in the sample art.
bool isCloseRed(Rgb c)
{
    // Red must be high and the other two low: white fails on green, and the banner picture (40,
    // 120, 200) fails on red.
    return c.r > 180 && c.g < 110 && c.b < 110;
}

} // namespace

TEST_F(AdFlowDemoTest, ARestartShowsTheFakeSdkInterstitialWhoseCloseBoxRestartsTheLevel)
{
    feederAnswers(feederReply(rhythm(0, 1, 0)));
    {
        SCOPED_TRACE("the restart from the pause screen launches the scripted static interstitial over the level");
        const Screenshot ad = shot(470, "ads-static");
        ASSERT_TRUE(ad.loaded());
        // These points lie outside the letters' and the close box's rectangles checked below, so
        // they see plain background.
        for (const auto& [x, y] : {std::pair{100, 300}, {320, 800}, {20, 940}})
            EXPECT_TRUE(near(ad.at(x, y), kFakeInterstitial)) << x << ", " << y << ": " << ad.at(x, y);
        // The rectangle is 280 x 200, about 56,000 pixels, so more than a quarter must be dark.
        // The close box below needs 600 of about 1,600.
        EXPECT_GT(ad.countInRect(180, 350, 460, 550, isDark), 15000) << "the creative's letters";
        EXPECT_GT(ad.countInRect(592, 8, 632, 48, isDark), 600) << "the close box";
        const std::string log = logOf(470);
        // The game event is logged before the ad appears; the level's own LevelRestarted line
        // comes only once the ad is closed.
        EXPECT_EQ(countOf(log, "Game event: GameRestarted [#1]"), 1u) << log;
        EXPECT_EQ(countOf(log, "Showing static interstitial ad..."), 1u);
        EXPECT_EQ(countOf(log, "| LevelRestarted"), 0u) << "the restart waits for the ad";
    }
    {
        SCOPED_TRACE("its close box runs the continuation: the level restarts");
        const Screenshot level = shot(560, "ads-static");
        ASSERT_TRUE(level.loaded());
        EXPECT_TRUE(near(level.at(100, 300), kLevelBackground)) << level.at(100, 300);
        const std::string log = logOf(560);
        EXPECT_EQ(countOf(log, "| LevelRestarted"), 1u) << log;
        // One start from opening the level and one from the restart.
        EXPECT_EQ(countOf(log, "| LevelStarted"), 2u);
    }
    // A lower bound, one request for each of the two runs; a run may ask more than once.
    EXPECT_GE(countOf(requestLines(), "GET /feeder/csp?"), 2u) << "each run asked the fake feeder";
}

TEST_F(AdFlowDemoTest, ARestartShowsTheFeedersStaticBannerWithItsPictureAndButtons)
{
    feederAnswers(feederReply(rhythm(0, 0, 1), staticBanner()));
    // Routed before the first run, since the banner names a picture the program has to download.
    feeder.route("/feeder/images", {TestHttpServer::response(200, picture())});
    {
        SCOPED_TRACE("the game draws the banner: its picture, its caption button and the close box");
        // No ad script is passed, so the picture on screen has to come from the feeder.
        const Screenshot ad = shot(495);
        ASSERT_TRUE(ad.loaded());
        for (const auto& [x, y] : {std::pair{100, 300}, {320, 480}, {540, 700}})
            EXPECT_TRUE(isPicture(ad.at(x, y))) << x << ", " << y << ": " << ad.at(x, y);
        EXPECT_GT(ad.countInRect(150, 820, 490, 910, isLight), 300) << "the caption \"Try it\"";
        // This point lies inside the caption rectangle, where the button must cover the picture.
        EXPECT_FALSE(isPicture(ad.at(180, 860))) << "the caption button's face";
        // More than 1,500 of about 3,025 pixels, roughly half of the box, must be red.
        EXPECT_GT(ad.countInRect(570, 15, 625, 70, isCloseRed), 1500) << "the close box";
        const std::string log = logOf(495);
        EXPECT_EQ(countOf(log, "BMS interstitial ad (ID=sb1) has been marked as shown"), 1u) << log;
        EXPECT_EQ(countOf(log, "| LevelRestarted"), 0u);
    }
    {
        SCOPED_TRACE("closing it continues: the level restarts");
        const Screenshot level = shot(560);
        ASSERT_TRUE(level.loaded());
        EXPECT_TRUE(near(level.at(100, 300), kLevelBackground)) << level.at(100, 300);
        EXPECT_EQ(countOf(logOf(560), "| LevelRestarted"), 1u);
    }
    // The space after the id ends the request target, so an id such as img10 would not match. Each
    // run has its own data folder and must fetch the picture itself.
    EXPECT_GE(countOf(requestLines(), "GET /feeder/images?id=img1 "), 2u);
}

TEST_F(AdFlowDemoTest, ARestartShowsTheFeedersPlayableFromItsLocalServer)
{
    feederAnswers(feederReply(rhythm(0, 0, 1), playableBanner()));
    // The answer is the pack that the program then serves to its web view from a local server.
    feeder.route("/feeder/packs", {TestHttpServer::response(200, playableTestPack())});
    {
        SCOPED_TRACE("the web view's stand-in over the game once the playable's server gave it index.html");
        const Screenshot ad = shot(495);
        ASSERT_TRUE(ad.loaded());
        for (const auto& [x, y] : {std::pair{20, 300}, {320, 800}, {20, 940}})
            EXPECT_TRUE(near(ad.at(x, y), kPlayablePlaceholder, 4)) << x << ", " << y << ": " << ad.at(x, y);
        // The box is a lighter grey than the placeholder's 51, and a tolerance of 4 keeps the two
        // apart.
        EXPECT_TRUE(near(ad.at(570, 8), Rgb{102, 102, 102}, 4)) << "the close box " << ad.at(570, 8);
        // The placeholder's red is 51, far below 150, so only the brighter text can be counted.
        EXPECT_GT(ad.countInRect(0, 460, 640, 500, [](Rgb c) { return c.r > 150; }), 200) << "the page's address";
        const std::string log = logOf(495);
        EXPECT_EQ(countOf(log, "Loaded http://localhost:5001/index.html: HTTP 200"), 1u) << log;
        EXPECT_EQ(countOf(log, "| LevelRestarted"), 0u);
    }
    {
        SCOPED_TRACE("its close box continues: the level restarts and the playable goes");
        const Screenshot level = shot(560);
        ASSERT_TRUE(level.loaded());
        EXPECT_TRUE(near(level.at(100, 300), kLevelBackground)) << level.at(100, 300);
        const std::string log = logOf(560);
        EXPECT_EQ(countOf(log, "| LevelRestarted"), 1u) << log;
        // Closing must also end the playable's instance, exactly once, not merely uncover the
        // level.
        EXPECT_EQ(countOf(log, "Playcanvas  | Application instance destroyed"), 1u);
    }
    EXPECT_GE(countOf(requestLines(), "GET /feeder/packs?id=pk1 "), 2u);
}
