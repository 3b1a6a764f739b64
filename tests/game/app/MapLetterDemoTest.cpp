#include "tests/game/app/DemoScreenshot.h"

#include "nxkit/platform/host/PngWriter.h"
#include "tests/core/StoreTestFolder.h"
#include "tests/game/app/SeededHome.h"
#include "tests/support/TestHttpServer.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace {

/// The frames of the letter script by which the map has been dragged and rests with the letter in view, and by which
/// the tap on the letter has opened the popup.
constexpr int kLetterFrame = 540;
constexpr int kPopupFrame = 700;
/// The banner's picture, as the fake feeder serves it.
constexpr Rgb kBannerPicture{200, 60, 150};
/// The letter's two halves, as the sample art draws them, where the drag leaves them.
constexpr Rgb kLetterTop{253, 152, 218};
constexpr int kLetterTopArea[] = {510, 95, 570, 140};
/// The places of the popup's paging arrows, left and right of the banner.
constexpr int kArrowPlaces[2][4] = {{118, 446, 170, 518}, {470, 446, 522, 518}};
/// The second pack's page behind them when there is no letter.
constexpr Rgb kSecondPage{110, 86, 52};

/// The built program over a returning player's data folder (an age given, the intro played, 1-1 won) whose build
/// settings name a fake feeder (loopback TLS in this process). Its reply lets the more-games letter show from the
/// first session and holds one more-games banner, with its picture, for the place the case names.
class MapLetterDemoTest : public DemoRunTest {
protected:
    /// One run of the committed letter script over a fresh data folder, the feeder's banner for `location`: the map
    /// with the letter in view (the tap's popup is in `popup`).
    Screenshot runWithBannerFor(const std::string& location, int banners = 1)
    {
        TestHttpServer feeder{true};
        feeder.route("/feeder/events", {TestHttpServer::response(200, "")});
        feeder.route("/feeder/csp", {TestHttpServer::response(200, reply(location, banners))});
        feeder.route("/feeder/images", {TestHttpServer::response(200, picture())});
        const std::filesystem::path run = folder / (location + std::to_string(banners));
        seedHome(run / "home", "{\"banner_feeder_host\": \"127.0.0.1:" + std::to_string(feeder.port()) + "\"}",
                 [] {
                     skipIntro();
                     winFirstLevels(1);
                 });
        runProgramToFrames(run / "home", demoScriptPath("map-letter"),
                           "--trusted-authorities " + TestHttpServer::certificateAuthorityFile(), {kLetterFrame, kPopupFrame}, run,
                           run / "run.log");
        for (const std::string& request : feeder.requests())
            pictureAsked = pictureAsked || request.rfind("GET /feeder/images?id=4100 ", 0) == 0;
        log = readLog(run / "run.log");
        // with NX_KEEP_SHOTS naming a folder the shots are kept there for a look
        const std::filesystem::path shot = run / (std::to_string(kLetterFrame) + ".png");
        const std::filesystem::path popupShot = run / (std::to_string(kPopupFrame) + ".png");
        if (const char* kept = std::getenv("NX_KEEP_SHOTS")) {
            std::filesystem::copy_file(shot, std::string(kept) + "/letter-" + location + std::to_string(banners) + ".png",
                                       std::filesystem::copy_options::overwrite_existing);
            std::filesystem::copy_file(popupShot, std::string(kept) + "/popup-" + location + std::to_string(banners) + ".png",
                                       std::filesystem::copy_options::overwrite_existing);
        }
        popup = std::make_unique<Screenshot>(popupShot);
        return Screenshot(shot);
    }

    /// The feeder's reply: `banners` more-games banners for `location`, the first with picture 4100.
    static std::string reply(const std::string& location, int banners)
    {
        std::string reply = "<remotedata><response>change</response><hash>h1</hash>"
                            "<moregames_first_shown>0</moregames_first_shown>"
                            "<moregames_session_frequency>1</moregames_session_frequency>";
        for (int i = 0; i < banners; ++i) {
            const std::string id = std::to_string(41 + i);
            reply += "<banner id=\"" + id + "\" type=\"more_games\" location=\"" + location +
                     "\" kind=\"cross_promo\" image_id=\"" + id + "00\" weight=\"1\"><url>https://example.invalid/ropes" +
                     id + "</url><text><en>Swing over to the rope game</en></text></banner>";
        }
        return reply + "</remotedata>";
    }

    /// A PNG of one colour, as the feeder serves banner pictures.
    static std::string picture()
    {
        const std::filesystem::path path = freshTestFolder() / "banner.png";
        std::vector<uint8_t> rgba;
        for (int i = 0; i < 200 * 100; ++i)
            rgba.insert(rgba.end(), {uint8_t(kBannerPicture.r), uint8_t(kBannerPicture.g), uint8_t(kBannerPicture.b), 255});
        EXPECT_TRUE(writePng(path.string(), 200, 100, rgba));
        return readFileBytes(path);
    }

    /// The share of the rect's pixels where the popup's frame shows the map's as it was, under the popup's veil: the
    /// veil's strength is read on a flat piece of the map's page.
    static double veiledMapShare(const Screenshot& map, const Screenshot& popup, const int (&rect)[4])
    {
        constexpr int kFlatPage[] = {180, 200, 230, 260};
        double mapSum[3] = {}, popupSum[3] = {};
        for (int y = kFlatPage[1]; y < kFlatPage[3]; ++y)
            for (int x = kFlatPage[0]; x < kFlatPage[2]; ++x) {
                const Rgb m = map.at(x, y), p = popup.at(x, y);
                const int mc[3] = {m.r, m.g, m.b}, pc[3] = {p.r, p.g, p.b};
                for (int c = 0; c < 3; ++c) {
                    mapSum[c] += mc[c];
                    popupSum[c] += pc[c];
                }
            }
        int veiled = 0;
        for (int y = rect[1]; y < rect[3]; ++y)
            for (int x = rect[0]; x < rect[2]; ++x) {
                const Rgb m = map.at(x, y), p = popup.at(x, y);
                const int mc[3] = {m.r, m.g, m.b}, pc[3] = {p.r, p.g, p.b};
                bool alike = true;
                for (int c = 0; c < 3; ++c)
                    alike = alike && std::abs(pc[c] - mc[c] * popupSum[c] / std::max(1.0, mapSum[c])) <= 12.0;
                veiled += alike ? 1 : 0;
            }
        return double(veiled) / ((rect[2] - rect[0]) * (rect[3] - rect[1]));
    }

    bool pictureAsked = false;
    std::string log;
    std::unique_ptr<Screenshot> popup;
};

} // namespace

// The program registers the map's own more-games banner system: a banner the feeder sends for the map, once its
// picture is in, puts the letter on the map, and a tap on the letter opens the popup with the banner's picture and
// caption; a banner for the main menu alone puts no letter there, and the same tap opens nothing.
TEST_F(MapLetterDemoTest, TheFeedersBannerForTheMapPutsTheLetterOnTheMapAndItsTapOpensThePopup)
{
    struct Case {
        const char* location;
        bool letter;
    };
    for (const Case& c : {Case{"map_more_games", true}, Case{"main_menu", false}}) {
        SCOPED_TRACE(c.location);
        pictureAsked = false;
        const Screenshot map = runWithBannerFor(c.location);
        ASSERT_TRUE(map.loaded());
        EXPECT_TRUE(pictureAsked) << "the banner's picture fetched";
        const int top = map.countInRect(kLetterTopArea[0], kLetterTopArea[1], kLetterTopArea[2], kLetterTopArea[3],
                                        [](Rgb p) { return near(p, kLetterTop); });
        ASSERT_TRUE(popup->loaded());
        const int picture = popup->countInRect(200, 410, 440, 550, [](Rgb p) { return near(p, kBannerPicture); });
        if (c.letter) {
            EXPECT_GT(top, 1500) << "the letter's top " << map.at(540, 118);
            EXPECT_GT(picture, 30000) << "the banner's picture in the popup " << popup->at(320, 480);
            EXPECT_GT(popup->countInRect(210, 580, 430, 615, isLight), 200) << "its caption";
            // one banner: no arrows, nor any picture standing in their places beside it
            for (const int(&place)[4] : kArrowPlaces)
                EXPECT_GT(veiledMapShare(map, *popup, place), 0.97) << "the map beside the banner at " << place[0];
        } else {
            EXPECT_EQ(top, 0);
            EXPECT_TRUE(near(map.at(540, 118), kSecondPage)) << map.at(540, 118);
            EXPECT_EQ(picture, 0) << "no popup";
        }
        EXPECT_EQ(countOf(log, "[E]"), 0u) << log;
    }
}

namespace {

/// The paging arrows' green disc, as the sample art paints it.
constexpr Rgb kArrowDisc{76, 175, 80};

/// How far right of the place's middle the arrowhead's ink lies on average, in pixels: an arrowhead's broad back
/// weighs more than its point, so one pointing right leans left.
double inkLean(const Screenshot& shot, const int (&place)[4])
{
    double sum = 0.0;
    int count = 0;
    for (int y = place[1]; y < place[3]; ++y)
        for (int x = place[0]; x < place[2]; ++x)
            if (isLight(shot.at(x, y))) {
                sum += x - (place[0] + place[2]) / 2.0;
                ++count;
            }
    return count > 0 ? sum / count : 0.0;
}

} // namespace

// Two banners for the map: the popup pages between them with two green arrows beside the banner, each a drawn
// arrowhead that points its way, the left one back and the right one on.
TEST_F(MapLetterDemoTest, SeveralBannersGiveThePopupTwoArrowsPointingEachWay)
{
    runWithBannerFor("map_more_games", 2);
    ASSERT_TRUE(popup->loaded());
    EXPECT_GT(popup->countInRect(200, 410, 440, 550, [](Rgb p) { return near(p, kBannerPicture); }), 30000)
        << "the first banner's picture";
    for (const int(&place)[4] : kArrowPlaces) {
        const int area = (place[2] - place[0]) * (place[3] - place[1]);
        EXPECT_GT(popup->countInRect(place[0], place[1], place[2], place[3], [](Rgb p) { return near(p, kArrowDisc, 25); }),
                  area / 3)
            << "the arrow's disc at " << place[0];
        EXPECT_GT(popup->countInRect(place[0], place[1], place[2], place[3], isLight), 80)
            << "the arrowhead on it at " << place[0];
    }
    EXPECT_GT(inkLean(*popup, kArrowPlaces[0]), 1.0) << "the left arrow points left";
    EXPECT_LT(inkLean(*popup, kArrowPlaces[1]), -1.0) << "the right arrow points right";
    EXPECT_EQ(countOf(log, "[E]"), 0u) << log;
}
