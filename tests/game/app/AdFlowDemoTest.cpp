/*
 * Plays whole advertising flows in the built program against a fake feeder that runs inside the
 * test process. Each test first sets the feeder's answers, then runs a committed input script to
 * chosen frames, and only then reads the screenshots, the log up to a frame and the requests the
 * feeder received. The feeder's parameters decide which kind of ad is due, and the banner or the
 * ad script supplies its content. The three restart tests check the same contract: the level does
 * not restart while the ad is up, and restarts once when its close box is pressed. The last test
 * follows a promotion that opens over a result screen instead.
 */
#include "tests/game/app/DemoScreenshot.h"

#include "game/shell/GameProgress.h"
#include "game/shell/PlayerSettings.h"
#include "nxkit/core/Preferences.h"
#include "nxkit/core/PropertyStore.h"
#include "nxkit/platform/host/PngWriter.h"
#include "tests/core/StoreTestFolder.h"
#include "tests/game/app/PlayablePack.h"
#include "tests/game/app/SeededHome.h"
#include "tests/support/TestHttpServer.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

namespace {

/// The feeder's answer with the rhythm's values and the given banners.
std::string feederReply(const std::string& parameters, const std::string& banners = "")
{
    // With no banners the reply carries the parameters alone, which is enough for ads that the
    // fake SDK fills.
    return "<remotedata><response>change</response><hash>h1</hash>" + parameters + banners + "</remotedata>";
}

// A test raises at most one of the three values: rhythm(0, 1, 0) is used for the SDK's static ad
// and rhythm(0, 0, 1) for the feeder's own banners, while rhythm(0, 0, 0) leaves all three at zero
// for the promotion, which has parameters of its own.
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
        // The event reports the program sends get an empty success answer, so a test has to route
        // only what its own flow asks for.
        feeder.route("/feeder/events", {TestHttpServer::response(200, "")});
    }

    /// The fake feeder's configuration for every run of the test.
    void feederAnswers(const std::string& reply) { feeder.route("/feeder/csp", {TestHttpServer::response(200, reply)}); }

    /// One run of the committed restart script shooting `frames` (ascending), in a seeded data folder; with a
    /// committed ad script the fake SDK fills what it names.
    void run(const std::vector<int>& frames, const std::string& adScript = "", const std::string& script = "ads-restart")
    {
        // The feeder's routes have to be set before this call, because the program makes its
        // requests during the run. The data folder is seeded first, as the program reads the
        // feeder's address from it at start.
        const std::filesystem::path home = folder / "home";
        seedHome(home);
        // The feeder speaks TLS with a certificate from the test's own authority, so the program
        // is told to accept that authority; otherwise the connection would be refused.
        std::string flags = "--trusted-authorities " + TestHttpServer::certificateAuthorityFile();
        // Without an ad script the flag is left out altogether, as in the tests whose ads come
        // from the feeder.
        if (!adScript.empty())
            flags += std::string(" --ad-script ") + NX_SOURCE_DIR + "/demo/" + adScript + ".json";
        runProgramToFrames(home, demoScriptPath(script), flags, frames, folder, folder / "run.log");
    }

    // The frame must be one of those given to run, since pictures are taken only for these.
    Screenshot shot(int frame) const { return shotOf(folder, frame); }

    /// The first line of every request the fake feeder received.
    std::string requestLines() const
    {
        std::string lines;
        // A request line ends at its first carriage return, so "GET /feeder/csp?... HTTP/1.1" is
        // kept and the headers are dropped. The space before "HTTP" is what lets a test match the
        // end of a query exactly.
        for (const std::string& request : feeder.requests())
            lines += request.substr(0, request.find('\r')) + "\n";
        return lines;
    }

    /// What the run logged up to the end of `frame`.
    std::string logOf(int frame) const { return logUntilFrame(readLog(folder / "run.log"), frame); }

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
        // One pixel is four bytes, red, green, blue and an opaque alpha, so the buffer ends at 320
        // * 480 * 4 = 614400 bytes.
        for (int i = 0; i < 320 * 480; ++i)
            rgba.insert(rgba.end(), {uint8_t(kPicture.r), uint8_t(kPicture.g), uint8_t(kPicture.b), 255});
        // A fatal assertion can't be used in a function that returns a value, so a failed write is
        // recorded and the code goes on to read the file.
        EXPECT_TRUE(writePng(path.string(), 320, 480, rgba));
        return readFileBytes(path);
    }

    // Built with the fixture, so its port is known when the data folder is seeded, and it outlives
    // the run, so its requests can still be read afterwards.
    TestHttpServer feeder{true};
};

std::string staticBanner()
{
    // The identifiers tie the test together: "sb1" comes back in the log line that marks the
    // banner as shown, and "img1" in the request for its picture.
    return "<banner id=\"sb1\" type=\"interstitial\" kind=\"cross_promo\" image_id=\"img1\" "
           "locations=\"between_levels\" weight=\"1\"><url>lk:map</url><text><en>Try it</en></text></banner>";
}

std::string playableBanner()
{
    // The pack's identifier "pk1" comes back in the request for the pack, which holds the page the
    // playable opens.
    return "<banner id=\"pb1\" type=\"play_canvas\" kind=\"cross_promo\" pack_id=\"pk1\" "
           "locations=\"between_levels\" weight=\"1\"><url>https://example.invalid/pb1</url></banner>";
}

/// The sibling game's banner and the five parameters of its rhythm: shown after three completed levels.
std::string ironfrayBanner()
{
    // The code "ironfray" is also the word inside the parameter names below, and the identifier 77
    // comes back in the analytics record of the showing.
    return "<banner id=\"77\" type=\"no_media\" code=\"ironfray\"><url>https://ironfray.example.test/</url></banner>";
}

std::string ironfrayParameters()
{
    // The seeded data folder already has three won levels, which meets the 3 required here, so the
    // next win can open the promotion. The limit of 1 a session fits the single showing the test
    // counts.
    return "<bms_game_parameter_ironfray_required_levels>3</bms_game_parameter_ironfray_required_levels>"
           "<bms_game_parameter_ironfray_levels_between_impressions>5</bms_game_parameter_ironfray_levels_between_impressions>"
           "<bms_game_parameter_ironfray_max_impressions_per_session>1</bms_game_parameter_ironfray_max_impressions_per_session>"
           "<bms_game_parameter_ironfray_max_impressions_per_day>2</bms_game_parameter_ironfray_max_impressions_per_day>"
           "<bms_game_parameter_ironfray_max_impressions_per_lifetime>1000</bms_game_parameter_ironfray_max_impressions_per_lifetime>";
}

/// The promotion's sample art: its background, the first layers, the long buttons and the final layer.
constexpr Rgb kPromoBackground{30, 42, 72};
// The layer and button colours must stay apart from the background by more than the comparison's
// tolerance, as the test also checks that a button is not there yet.
constexpr Rgb kPromoLayer{62, 90, 136};
constexpr Rgb kPromoButton{40, 114, 171};
constexpr Rgb kFinalLayer{255, 224, 64};

bool isPicture(Rgb c)
{
    return near(c, kPicture, 6);
}

/// The close boxes' red in the sample art.
bool isCloseRed(Rgb c)
{
    // A loose range takes in the shaded and blended edges: (200, 60, 60) passes, while white fails
    // on green and blue, and the banner picture's (40, 120, 200) fails on red.
    return c.r > 180 && c.g < 110 && c.b < 110;
}

} // namespace

TEST_F(AdFlowDemoTest, ARestartShowsTheFakeSdkInterstitialWhoseCloseBoxRestartsTheLevel)
{
    feederAnswers(feederReply(rhythm(0, 1, 0)));
    // The first frame falls while the ad is up and the second after its close box was pressed, so
    // the two logs show the state before and after the continuation.
    run({470, 560}, "ads-static");
    {
        SCOPED_TRACE("the restart from the pause screen launches the scripted static interstitial over the level");
        const Screenshot ad = shot(470);
        ASSERT_TRUE(ad.loaded());
        for (const auto& [x, y] : {std::pair{100, 300}, {320, 800}, {20, 940}})
            EXPECT_TRUE(near(ad.at(x, y), kFakeInterstitial)) << x << ", " << y << ": " << ad.at(x, y);
        EXPECT_GT(ad.countInRect(180, 350, 460, 550, isDark), 15000) << "the creative's letters";
        EXPECT_GT(ad.countInRect(592, 8, 632, 48, isDark), 600) << "the close box";
        const std::string log = logOf(470);
        // The request to restart and the restart itself are logged as different events. The first
        // must be there and the second absent, which shows that the ad holds the continuation
        // back.
        EXPECT_EQ(countOf(log, "Game event: GameRestarted [#1]"), 1u) << log;
        EXPECT_EQ(countOf(log, "Showing static interstitial ad..."), 1u);
        EXPECT_EQ(countOf(log, "| LevelRestarted"), 0u) << "the restart waits for the ad";
    }
    {
        SCOPED_TRACE("its close box runs the continuation: the level restarts");
        const Screenshot level = shot(560);
        ASSERT_TRUE(level.loaded());
        EXPECT_TRUE(near(level.at(100, 300), kLevelBackground)) << level.at(100, 300);
        const std::string log = logOf(560);
        EXPECT_EQ(countOf(log, "| LevelRestarted"), 1u) << log;
        // One start is from opening the level and the other from the restart; the log is counted
        // from the beginning of the run.
        EXPECT_EQ(countOf(log, "| LevelStarted"), 2u);
    }
    // At least one is asked for, not exactly one, because the program may fetch its configuration
    // more than once in a run.
    EXPECT_GE(countOf(requestLines(), "GET /feeder/csp?"), 1u) << "the run asked the fake feeder";
}

TEST_F(AdFlowDemoTest, ARestartShowsTheFeedersStaticBannerWithItsPictureAndButtons)
{
    feederAnswers(feederReply(rhythm(0, 0, 1), staticBanner()));
    // The banner only names its picture, so the image route must be ready as well before the run.
    feeder.route("/feeder/images", {TestHttpServer::response(200, picture())});
    run({495, 560});
    {
        SCOPED_TRACE("the game draws the banner: its picture, its caption button and the close box");
        const Screenshot ad = shot(495);
        ASSERT_TRUE(ad.loaded());
        for (const auto& [x, y] : {std::pair{100, 300}, {320, 480}, {540, 700}})
            EXPECT_TRUE(isPicture(ad.at(x, y))) << x << ", " << y << ": " << ad.at(x, y);
        EXPECT_GT(ad.countInRect(150, 820, 490, 910, isLight), 300) << "the caption \"Try it\"";
        // The point lies inside the picture's area, so any other colour there means that the
        // button is drawn over it.
        EXPECT_FALSE(isPicture(ad.at(180, 860))) << "the caption button's face";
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
    // The space after "img1" closes the query, so an identifier that merely begins with it, such
    // as "img10", would not match.
    EXPECT_GE(countOf(requestLines(), "GET /feeder/images?id=img1 "), 1u);
}

TEST_F(AdFlowDemoTest, ARestartShowsTheFeedersPlayableFromItsLocalServer)
{
    feederAnswers(feederReply(rhythm(0, 0, 1), playableBanner()));
    // The pack comes from the feeder, but the page is then opened from a server on the local
    // machine, which is why the log below names localhost and not the feeder's address.
    feeder.route("/feeder/packs", {TestHttpServer::response(200, playableTestPack())});
    run({495, 560});
    {
        SCOPED_TRACE("the web view's stand-in over the game once the playable's server gave it index.html");
        const Screenshot ad = shot(495);
        ASSERT_TRUE(ad.loaded());
        for (const auto& [x, y] : {std::pair{20, 300}, {320, 800}, {20, 940}})
            EXPECT_TRUE(near(ad.at(x, y), kPlayablePlaceholder, 4)) << x << ", " << y << ": " << ad.at(x, y);
        EXPECT_TRUE(near(ad.at(570, 8), Rgb{102, 102, 102}, 4)) << "the close box " << ad.at(570, 8);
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
        // The level's return alone would not show that the playable was taken down, so the log
        // must also hold its end exactly once.
        EXPECT_EQ(countOf(log, "Playcanvas  | Application instance destroyed"), 1u);
    }
    EXPECT_GE(countOf(requestLines(), "GET /feeder/packs?id=pk1 "), 1u);
}

TEST_F(AdFlowDemoTest, TheNextWonLevelsResultScreenOpensTheSiblingGamesPromotion)
{
    feederAnswers(feederReply(rhythm(0, 0, 0) + ironfrayParameters(), ironfrayBanner()));
    // The frames follow the promotion's stages: before it, its opening, the first button, the
    // final screen, and after its close. They must ascend, and the script named here presses and
    // swipes between them.
    run({580, 660, 1000, 1100, 1150}, "", "cross-promo");
    {
        SCOPED_TRACE("the won level's result screen, before the promotion");
        const Screenshot result = shot(580);
        ASSERT_TRUE(result.loaded());
        expectResultScreen(result);
        // No volume line yet means that the promotion has not opened, so the later count of one
        // belongs to its opening.
        EXPECT_EQ(countOf(logOf(580), "Music volume"), 0u);
    }
    {
        SCOPED_TRACE("its first screen over the result screen, waiting for the swipe");
        const Screenshot opening = shot(660);
        ASSERT_TRUE(opening.loaded());
        EXPECT_TRUE(near(opening.at(320, 600), kPromoBackground)) << opening.at(320, 600);
        EXPECT_TRUE(near(opening.at(140, 300), kPromoLayer)) << opening.at(140, 300);
        // The same point is probed again at frame 1000, where the button must be present; absent
        // here, it shows that the button waits for the swipe.
        EXPECT_FALSE(near(opening.at(200, 690), kPromoButton)) << "no button yet";
        EXPECT_EQ(countOf(logOf(660), "Music volume 0.5 lowered to 0.7 while shown"), 1u) << logOf(660);
    }
    {
        SCOPED_TRACE("after the swipe its captions run into the first button, no close box yet");
        const Screenshot first = shot(1000);
        ASSERT_TRUE(first.loaded());
        EXPECT_TRUE(near(first.at(200, 690), kPromoButton)) << first.at(200, 690);
        // This is the centre of the rectangle 567 to 607 by 33 to 73, where the final screen's
        // close box is counted below; the plain background here means that it is not offered yet.
        EXPECT_TRUE(near(first.at(587, 53), kPromoBackground)) << first.at(587, 53);
    }
    {
        SCOPED_TRACE("the press plays the finale into the final screen: its final layer, second button and close box");
        const Screenshot final = shot(1100);
        ASSERT_TRUE(final.loaded());
        EXPECT_TRUE(near(final.at(320, 200), kFinalLayer)) << final.at(320, 200);
        // The second button stands where the first one stood, so the final layer and the close box
        // are what tell this screen from the earlier one.
        EXPECT_TRUE(near(final.at(200, 690), kPromoButton)) << final.at(200, 690);
        EXPECT_GT(final.countInRect(150, 665, 490, 755, isLight), 300) << "the second button's caption";
        EXPECT_GT(final.countInRect(567, 33, 607, 73, isCloseRed), 200) << "the close box around its cross";
    }
    {
        SCOPED_TRACE("its close box leaves the result screen with the music volume it had");
        const Screenshot closed = shot(1150);
        ASSERT_TRUE(closed.loaded());
        expectResultScreen(closed);
        const std::string log = logOf(1150);
        EXPECT_EQ(countOf(log, "Music volume back to 0.5"), 1u) << log;
        // The completion is counted over the whole run: returning from the promotion must show the
        // result screen again without completing the level a second time.
        EXPECT_EQ(countOf(log, "| LevelCompleted {0, 0, 1}"), 1u);
    }
    const std::string events = readLog(folder / "home" / "data" / "analytics" / "events.jsonl");
    // The pattern spans the record's name and its first parameter, so it counts only watched-ad
    // records for banner 77, and there must be exactly one.
    EXPECT_EQ(countOf(events, R"("name":"ADS_AD_WATCHED","parameters":{"banner_id":"77")"), 1u) << events;
}
