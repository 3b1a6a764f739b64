/*
 * Runs the built program against a loopback feeder and checks both ends of the exchange: the reply
 * must land unchanged in the home's cache, and the server must have logged one matching request.
 * The server comes first because its port goes into the seeded settings.
 */
#include "tests/core/StoreTestFolder.h"
#include "tests/game/app/DemoScreenshot.h"
#include "tests/game/app/SeededHome.h"
#include "tests/support/TestHttpServer.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

namespace {

// The playlist entry refers to the video by its id, ep1, so the two must change together.
const char kVideoDemoReply[] = "<feeder><video id=\"ep1\" image_id=\"img1\" video_id=\"vid1\"><text><en>Rope trick</en></text></video>"
                               "<playlist id=\"featured\" type=\"featured\"><videos><v>ep1</v></videos></playlist></feeder>";

constexpr int kVideoDemoFrames = 240;

} // namespace

/// The built program over a player's data folder whose build settings name the fake feeder (loopback TLS here).
class VideoChannelDemoTest : public DemoRunTest {};

TEST_F(VideoChannelDemoTest, TheStartUpRequestStoresTheFeederReply)
{
    TestHttpServer feeder {true};
    feeder.route("/feeder/vps", {TestHttpServer::response(200, kVideoDemoReply)});
    seedHome(folder / "home", "{\"banner_feeder_host\": \"127.0.0.1:" + std::to_string(feeder.port()) + "\"}", [] { skipIntro(); });
    const std::string flags = "--clock 1700000000 --trusted-authorities " + TestHttpServer::certificateAuthorityFile();
    runProgramToFrame(folder / "home", flags, kVideoDemoFrames, folder / "video.png", folder / "video.log");

    EXPECT_EQ(readFileBytes(folder / "home" / "cache" / "video_config"), kVideoDemoReply);
    size_t asked = 0;
    for (const std::string& request : feeder.requests()) {
        // rfind from position 0 matches only at the start of the request, so this is a prefix
        // test; with no match the platform check below never runs, and the final count catches
        // that.
        if (request.rfind("GET /feeder/vps?app=", 0) == 0) {
            ++asked;
            EXPECT_NE(request.find("&platform=iphone&store="), std::string::npos);
        }
    }
    // the activation's request and the first frame's refresh share one fetch
    EXPECT_EQ(asked, 1u);
}
