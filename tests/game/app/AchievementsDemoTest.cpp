/*
 * Runs the built program once, headless and at a fixed clock, with a committed input script, then
 * judges the run by its log and the screenshots it left. The set-up seeds a data folder with one
 * nearly complete achievement before the program starts, since the program is a separate process
 * that shares only files with the test. The test then follows the script in order: the banner over
 * the level, the achievements screen from top to last row, and the return to the map. Positions in
 * the pictures are pixels with y growing downwards.
 */
#include "nxkit/core/PropertyStore.h"
#include "tests/game/app/DemoScreenshot.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <fstream>
#include <regex>
#include <sstream>
#include <string>

namespace {

// 08:00 UTC, so the log's clock gives the banner's frame
constexpr double kDemoClockSeconds = 1781856000.0;
// Frames count from 0, so the run is given one more than this: 1301 frames, the last of them
// number 1300.
constexpr int kLastFrame = 1300;

// the bundle's banner panel, and the rope achievement's medal in its own colour (the icon's frame over it is a rim
// and dims nothing)
constexpr Rgb kBannerPanel{246, 227, 180};
constexpr Rgb kRopesBannerIcon{216, 75, 75};
constexpr Rgb kNameLine{152, 76, 0};
constexpr Rgb kUnlockedLine{182, 32, 0};
// the screen's background, title plate, summary line, back button, collected mark and full ring
constexpr Rgb kScreenBackground{247, 230, 196};
constexpr Rgb kTitlePlate{200, 110, 42};
constexpr Rgb kSummary{204, 82, 35};
constexpr Rgb kBackButton{242, 163, 58};
constexpr Rgb kCollected{63, 163, 77};
constexpr Rgb kFullRing{240, 140, 30};
// the map's ground
constexpr Rgb kMapGround{23, 47, 37};

/// The committed achievements script through the real start-up path, one run: the data folder holds the rope
/// achievement at 99.5 %, so the first level's cut completes it.
class AchievementsDemoTest : public DemoRunTest {
protected:
    // The folder must exist and the store must be synchronized to disk before the command runs, or
    // the program would start without the seeded progress. The command changes into the test
    // folder first, so run.log lands there, and the redirect puts errors into the same log. A
    // non-zero exit is a fatal failure here, which keeps the test body from running on a missing
    // log.
    void SetUp() override
    {
        DemoRunTest::SetUp();
        std::filesystem::create_directories(folder / "home" / "data");
        NX3::PropertyStore seeded((folder / "home" / "data" / "userdefaults.nxps").string());
        seeded.set("PREFS_ACHIEVEMENT__org.nxkit.mok2.acRopes200", NX3::PropertyValue(99.5));
        seeded.synchronize();
        const std::string command = "cd " + folder.string() +
                                    " && SDL_VIDEODRIVER=offscreen ALSOFT_DRIVERS=null NXKIT_HOME=" +
                                    (folder / "home").string() + " NXKIT_ASSETS=" + NX_BUNDLE_DIR + " " +
                                    NX_APP_PATH + " --headless --draw-every 8 --frames " + std::to_string(kLastFrame + 1) +
                                    " --clock 1781856000 --screenshot " + (folder / "last.png").string() + " " +
                                    demoScriptFlag("achievements") + " > run.log 2>&1";
        ASSERT_EQ(std::system(command.c_str()), 0) << "the run failed";
        std::ifstream in(folder / "run.log");
        std::stringstream text;
        text << in.rdbuf();
        log = text.str();
    }

    void TearDown() override
    {
        // Setting this environment variable to any value skips the base tear-down, so the log and
        // pictures can be looked at afterwards.
        if (!std::getenv("NX_ACHIEVEMENTS_DEMO_KEEP"))
            DemoRunTest::TearDown();
    }

    Screenshot shot(const std::string& name) const { return Screenshot(folder / name); }

    std::string log;
};

bool isAchievementPanel(Rgb c)
{
    return near(c, kBannerPanel);
}

} // namespace

TEST_F(AchievementsDemoTest, TheBannerOverTheLevelThenTheScreenAndBackToTheMap)
{
    std::smatch rose;
    ASSERT_TRUE(std::regex_search(log, rose, std::regex("An achievement banner rises at ([0-9.]+) s"))) << log;
    // the clock moves before each frame: frame i runs at i + 1 sixtieths
    const int bannerFrame = static_cast<int>(std::lround((std::stod(rose[1]) - kDemoClockSeconds) * 60.0)) - 1;
    // For example, a banner logged at 1781856010.0 s rose 10 s in, which is 600 sixtieths and so
    // frame 599. Rounding absorbs the decimals the log cuts off. Frame 500 runs at 501 / 60 = 8.35
    // s.
    EXPECT_GT(bannerFrame, 500) << "the level's cut, not the intro's";
    // The first and the last occurrence are at the same place only when the line was logged once;
    // the match above has already ruled out none.
    EXPECT_EQ(log.find("An achievement banner rises"), log.rfind("An achievement banner rises")) << "one banner";
    std::smatch left;
    ASSERT_TRUE(std::regex_search(log, left, std::regex("An achievement banner leaves at ([0-9.]+) s"))) << log;
    // The tolerance is a little more than one frame, 1 / 60 = 0.0167 s, because the banner can
    // only start and leave on a frame.
    EXPECT_NEAR(std::stod(left[1]) - std::stod(rose[1]), 3.0, 0.02) << "a 3 s slide";
    {
        SCOPED_TRACE("0.25 s: rising over the level");
        const Screenshot rising = shot("banner-0.25s.png");
        ASSERT_TRUE(rising.loaded());
        EXPECT_TRUE(isAchievementPanel(rising.at(480, 952))) << rising.at(480, 952);
        // The banner comes up from the bottom edge: at 0.25 s it covers y 952 but has not reached
        // y 866, which the next picture finds covered.
        EXPECT_FALSE(isAchievementPanel(rising.at(480, 866))) << "not up yet " << rising.at(480, 866);
    }
    {
        SCOPED_TRACE("1.5 s: the frame, the icon and both lines");
        const Screenshot held = shot("banner-1.5s.png");
        ASSERT_TRUE(held.loaded());
        EXPECT_TRUE(isAchievementPanel(held.at(480, 866))) << held.at(480, 866);
        EXPECT_TRUE(near(held.at(160, 910), kRopesBannerIcon)) << "the rope icon " << held.at(160, 910);
        // Thin letters have blended edges, so the text is checked by counting pixels within a wide
        // tolerance of 40 instead of probing one point.
        EXPECT_GT(held.countInRect(224, 870, 424, 908, [](Rgb c) { return near(c, kNameLine, 40); }), 20)
            << "the achievement's name";
        EXPECT_GT(held.countInRect(224, 912, 424, 944, [](Rgb c) { return near(c, kUnlockedLine, 40); }), 20)
            << "the unlocked line";
    }
    {
        SCOPED_TRACE("3.2 s: gone (the first mission's banner follows it)");
        const Screenshot sunk = shot("banner-3.2s.png");
        ASSERT_TRUE(sunk.loaded());
        // The icon's colour is probed here, not the panel's, because the banner that follows may
        // have its own panel at the same place.
        EXPECT_FALSE(near(sunk.at(160, 910), kRopesBannerIcon)) << sunk.at(160, 910);
    }
    EXPECT_NE(log.find("Achievements screen: 1 of 27 complete, 27 rows"), std::string::npos) << "every achievement";
    {
        SCOPED_TRACE("the screen opened: title and summary line");
        const Screenshot top = shot("screen-top.png");
        ASSERT_TRUE(top.loaded());
        EXPECT_GT(top.countInRect(220, 100, 420, 130, [](Rgb c) { return near(c, kTitlePlate); }), 3000)
            << "the title plate";
        EXPECT_GT(top.countInRect(220, 168, 420, 194, [](Rgb c) { return near(c, kSummary, 40); }), 20)
            << "the summary line";
        // The threshold is well below the rectangle's area because the arrow and the rounded
        // surroundings are not in the face's colour.
        EXPECT_GT(top.countInRect(60, 920, 120, 960, [](Rgb c) { return near(c, kBackButton); }), 1000)
            << "the back button's face around its arrow " << top.at(90, 950);
    }
    {
        SCOPED_TRACE("the last row: the rope achievement complete and collected, its gauge in its ring");
        const Screenshot end = shot("screen.png");
        ASSERT_TRUE(end.loaded());
        EXPECT_TRUE(near(end.at(500, 760), kCollected)) << "the collected mark " << end.at(500, 760);
        EXPECT_TRUE(near(end.at(535, 780), {255, 255, 255})) << "its check " << end.at(535, 780);
        EXPECT_TRUE(near(end.at(80, 730), kFullRing)) << "the full gauge " << end.at(80, 730);
        EXPECT_TRUE(near(end.at(10, 780), kScreenBackground)) << "nothing of it left of the ring " << end.at(10, 780);
        // The point above could miss a stray pixel, so the whole strip left of the ring is
        // searched, and not one pixel of the ring's colour may be in it.
        EXPECT_EQ(end.countInRect(0, 140, 18, 830, [](Rgb c) { return near(c, kFullRing); }), 0) << "clipped";
    }
    {
        SCOPED_TRACE("the back button led to the map");
        const Screenshot map = shot("map.png");
        ASSERT_TRUE(map.loaded());
        EXPECT_TRUE(near(map.at(20, 200), kMapGround)) << map.at(20, 200);
        EXPECT_TRUE(near(map.at(600, 500), kMapGround)) << map.at(600, 500);
    }
}

