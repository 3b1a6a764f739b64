#include "tests/core/StoreTestFolder.h"
#include "tests/game/app/DemoScreenshot.h"
#include "tests/game/app/SeededHome.h"
#include "tests/game/video/FakeFeeder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

namespace {

/// The frame the screen is shot at; headless frames wait for the feeder's answers, so the pictures are in by then.
constexpr int kVideoScreenShotFrame = 700;
/// The tiles' vignette darkens every preview alike.
constexpr double kVideoScreenVignette = 215.0 / 255.0;

Rgb underVignette(const FeederPicture& picture)
{
    return {static_cast<int>(picture.r * kVideoScreenVignette), static_cast<int>(picture.g * kVideoScreenVignette),
            static_cast<int>(picture.b * kVideoScreenVignette)};
}

const FeederPicture& videoScreenPicture(const std::string& id)
{
    for (const FeederPicture& picture : feederPictures())
        if (picture.id == id)
            return picture;
    return kPackPreview;
}

struct Probe {
    const char* name = nullptr;
    int x = 0, y = 0;
    Rgb expected;
};

/// The featured list's five tiles, each showing its served picture.
std::vector<Probe> tileProbes()
{
    return {
        {"the sponsored tile: the pack's preview", 320, 310, underVignette(kPackPreview)},
        {"second episode", 170, 540, underVignette(videoScreenPicture("img2"))},
        {"third episode", 470, 540, underVignette(videoScreenPicture("img3"))},
        {"fourth episode", 170, 750, underVignette(videoScreenPicture("img4"))},
        {"fifth episode", 470, 750, underVignette(videoScreenPicture("img5"))},
    };
}

} // namespace

/// The built program over a returning player's data folder whose build settings name the fake feeder.
class VideoScreenDemoTest : public DemoRunTest {
protected:
    /// A returning player's folder whose settings name the feeder and a video site.
    std::filesystem::path seedFeederHome(FakeFeeder& feeder)
    {
        const std::filesystem::path home = folder / "home";
        seedHome(home,
                 "{\"banner_feeder_host\": \"127.0.0.1:" + std::to_string(feeder.server.port())
                     + "\", \"video_site_host\": \"videos.example.test\"}",
                 [] { skipIntro(); });
        return home;
    }

    static std::string programFlags()
    {
        return "--clock 1700000000 --trusted-authorities " + TestHttpServer::certificateAuthorityFile();
    }
};

TEST_F(VideoScreenDemoTest, TheCartoonsButtonOpensTheScreenWithTheServedPictures)
{
    std::filesystem::create_directories(folder);
    FakeFeeder feeder((folder / "pack-scratch.zip").string());
    const std::filesystem::path home = seedFeederHome(feeder);
    const std::string flags = programFlags();
    runProgramToFrames(home, demoScriptPath("video-screen"), flags, {kVideoScreenShotFrame}, folder, folder / "run.log");
    const Screenshot shot = shotOf(folder, kVideoScreenShotFrame);
    ASSERT_TRUE(shot.loaded());

    std::vector<Probe> probes = tileProbes();
    probes.insert(probes.end(), {
        {"the sponsored background above the list", 320, 120, Rgb{kPackBackground.r, kPackBackground.g, kPackBackground.b}},
        {"the sponsored background beside the tiles", 10, 300, Rgb{kPackBackground.r, kPackBackground.g, kPackBackground.b}},
        // a tile's frame goes on round it where its mirrored quarters meet: the middles of its edges are frame too
        {"an episode's frame: the middle of its top edge", 170, 433, Rgb{0xEC, 0xEE, 0xF4}},
        {"an episode's frame: the middle of its left edge", 33, 535, Rgb{0xEC, 0xEE, 0xF4}},
        {"the sponsored frame: the middle of its top edge", 320, 204, Rgb{0x7C, 0xD2, 0x70}},
    });
    for (const Probe& probe : probes) {
        SCOPED_TRACE(probe.name);
        EXPECT_TRUE(near(shot.at(probe.x, probe.y), probe.expected, 6)) << "got " << shot.at(probe.x, probe.y) << ", want "
                                                                         << probe.expected;
    }
    // the knob at the left end stays on its track: nothing of it, nor of its title, left of the track's end
    EXPECT_EQ(shot.countInRect(140, 40, 168, 110, isLight), 0) << "the knob past the track at " << shot.at(160, 75);
    EXPECT_TRUE(isLight(shot.at(180, 75))) << "the knob at the track's end " << shot.at(180, 75);
    // the switch's titles: dark letters on the light knob at the left, letters on the plain track at the right
    EXPECT_GT(shot.countInRect(160, 50, 300, 100, [](Rgb c) { return c.r < 120 && c.g < 120 && c.b < 120; }), 100)
        << "the featured title";
    const Rgb track = shot.at(330, 100);
    EXPECT_FALSE(near(track, Rgb{kPackBackground.r, kPackBackground.g, kPackBackground.b}, 10)) << "the track";
    int letters = 0;
    for (int y = 58; y < 92; ++y)
        for (int x = 320; x < 460; ++x)
            letters += near(shot.at(x, y), track, 10) ? 0 : 1;
    EXPECT_GT(letters, 100) << "the collections title on " << track;
    // the title's dark letters read on the light track
    const Rgb ink = shot.darkestIn(320, 58, 460, 92);
    EXPECT_GT(contrast(ink, track), 3.0) << "the collections title's " << ink << " on " << track;
}

// Back from a cartoon (the web player turns the window to landscape, then back), the screen's first portrait frame
// shows every tile's picture: nothing waits for a picture the feeder served before, nor is fetched again.
TEST_F(VideoScreenDemoTest, BackFromACartoonTheFirstFrameShowsEveryServedPicture)
{
    std::filesystem::create_directories(folder);
    FakeFeeder feeder((folder / "pack-scratch.zip").string());
    const std::filesystem::path home = seedFeederHome(feeder);
    const std::string flags = programFlags();
    // a shot every tenth frame from the tap on the episode until well after the cartoon's three seconds
    std::vector<int> frames;
    for (int frame = 700; frame <= 1200; frame += 10)
        frames.push_back(frame);
    runProgramToFrames(home, demoScriptPath("video-cartoon"), flags, frames, folder, folder / "run.log");

    int back = 0;
    bool cartoon = false;
    for (int frame : frames) {
        const Screenshot shot = shotOf(folder, frame);
        cartoon = cartoon || shot.width() > shot.height();
        if (cartoon && shot.loaded()) {
            back = frame;
            break;
        }
    }
    ASSERT_NE(back, 0) << "the cartoon played in landscape and the screen came back";
    const Screenshot shot = shotOf(folder, back);
    for (const Probe& tile : tileProbes()) {
        SCOPED_TRACE(tile.name);
        EXPECT_TRUE(near(shot.at(tile.x, tile.y), tile.expected, 6))
            << "frame " << back << ": got " << shot.at(tile.x, tile.y) << ", want " << tile.expected;
    }
    for (const char* picture : {"img2", "img3", "img4", "img5"})
        EXPECT_EQ(feeder.requestCount(std::string("/feeder/images?id=") + picture), 1u) << picture << " is fetched once";
    EXPECT_EQ(countOf(readLog(folder / "run.log"), "[E]"), 0u) << readLog(folder / "run.log");
}
