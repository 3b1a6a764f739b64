// The map, the start hub, a level, its pause screen and its result screen in windows of four shapes: what is placed
// at the window's edges is there, what covers the screen covers the side bars beside the game's column too.
#include "tests/game/app/DemoScreenshot.h"
#include "tests/game/app/SeededHome.h"
#include "tests/game/app/WindowColumn.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>

namespace {

/// The status bar's figures are white; the coins' plus is a green disc; a won medal's gold.
bool isWhite(Rgb c) { return c.r > 220 && c.g > 220 && c.b > 220; }
bool isPlusGreen(Rgb c) { return near(c, {76, 175, 80}, 20); }
bool isMedalGold(Rgb c) { return near(c, {255, 214, 51}, 30); }
bool isResultSky(Rgb c) { return near(c, kResultBackground); }
/// The map's corner buttons.
constexpr Rgb kCornerButton{242, 163, 58};
/// The start hub's friends strip at the window's bottom: its tiles and its end pieces.
bool isFriendsStrip(Rgb c) { return near(c, {59, 90, 154}, 15) || near(c, {46, 79, 143}, 15); }

int luminance(Rgb c) { return c.r + c.g + c.b; }

class WindowShapesTest : public DemoRunTest, public testing::WithParamInterface<Shape> {
protected:
    /// Runs `script` over `home` up to `last`, with the run's screenshots named in it; the run's log.
    std::string run(const std::filesystem::path& home, const std::string& name, const std::string& script, int last)
    {
        std::filesystem::create_directories(folder);
        const std::filesystem::path file = folder / (name + ".script");
        std::ofstream(file) << script;
        const std::filesystem::path log = folder / (name + ".log");
        runProgramInFolder(folder, home, "--script " + file.string(), last, log);
        std::ifstream in(log);
        std::stringstream text;
        text << in.rdbuf();
        return text.str();
    }

    /// A screenshot of the last run; with NX_KEEP_SHOTS naming a folder it is kept there for a look, named after the
    /// test and the shape.
    Screenshot shot(const std::string& name) const
    {
        const std::filesystem::path file = folder / (name + ".png");
        if (const char* kept = std::getenv("NX_KEEP_SHOTS")) {
            const testing::TestInfo* test = testing::UnitTest::GetInstance()->current_test_info();
            std::string own = std::string(test->name()) + "-" + name + ".png";
            std::replace(own.begin(), own.end(), '/', '-');
            std::filesystem::copy_file(file, std::filesystem::path(kept) / own,
                                       std::filesystem::copy_options::overwrite_existing);
        }
        return Screenshot(file);
    }

    /// A returning player with 1-1 and 1-2 won: the menu first, 1-3 open on the map.
    std::filesystem::path seededHome(const std::string& name) const
    {
        const std::filesystem::path home = folder / name;
        seedHome(home, "{}", [] {
            skipIntro();
            winFirstLevels(2);
        });
        return home;
    }

    /// The status bar in the window's top row: the coins with their plus at the left edge, the energy figure at the
    /// right edge and the medals in the gap between them.
    static void expectStatusBar(const Screenshot& map, const Column& at)
    {
        ASSERT_EQ(map.width(), at.width);
        const int top = at.len(50);
        EXPECT_GT(map.countInRect(at.width - at.len(70), at.len(20), at.width, at.len(64), isWhite), at.len(40))
            << "the energy figure at the window's right edge";
        EXPECT_GT(map.countInRect(0, 0, at.len(260), top, isPlusGreen), at.len(30) * at.len(30))
            << "the coins' plus beside their plate at the window's left edge";
        EXPECT_EQ(map.countInRect(at.len(260), 0, at.width, top, isPlusGreen), 0) << "no plus elsewhere";
        const int medals = map.countInRect(at.len(260), 0, at.width - at.len(140), top, isMedalGold);
        EXPECT_GT(medals, at.len(10) * at.len(10)) << "the medal between the plus and the energy figure";
    }
};

} // namespace

// Opened at the shape: the map's status bar, then the start hub of 1-3 shading the whole window.
TEST_P(WindowShapesTest, TheMapAndItsStartHubFillTheWindow)
{
    const Column at(GetParam());
    const std::string script = "1 resize " + std::to_string(at.width) + " " + std::to_string(at.height) + "\n" +
                               at.tap(300, 320, 780) + "440 screenshot map.png\n" +
                               // the map starts at the window's left edge
                               Column::tapPixel(460, at.pxFromLeft(80), at.py(642));
    const std::string log = run(seededHome("home"), "map", script, 640);
    const Screenshot map = shot("map");
    const Screenshot hub = shot("last");
    ASSERT_EQ(hub.width(), at.width) << log;
    expectStatusBar(map, at);
    // the achievements button beside the back button in the window's bottom left corner
    const Rgb beside = map.at(at.pxFromLeft(180), at.height - at.len(30));
    EXPECT_TRUE(near(beside, kCornerButton)) << "the achievements button " << beside;
    // the shade over the map's edges and middle, side bars or not
    for (const auto& [x, y] : {std::pair{2, at.height / 2}, std::pair{at.width - 3, at.height / 2},
                               std::pair{at.width - 3, at.len(200)}}) {
        EXPECT_LT(luminance(hub.at(x, y)), luminance(map.at(x, y)) * 6 / 10 + 8)
            << "shaded at " << x << ", " << y << ": " << map.at(x, y) << " then " << hub.at(x, y);
    }
    // the friends strip from edge to edge, its prompt's button and text aside
    for (int x = 2; x < at.width; x += at.width / 16) {
        const int y = at.height - at.len(4);
        EXPECT_TRUE(isFriendsStrip(hub.at(x, y))) << "the strip at " << x << ", " << y << ": " << hub.at(x, y);
    }
}

// Opened at another shape (the one before in the list) and then given this one, as a player drags the window's frame.
TEST_P(WindowShapesTest, AnOpenMapResizedKeepsItsStatusBarInPlace)
{
    const Shape* shape = std::find_if(std::begin(kShapes), std::end(kShapes),
                                      [](const Shape& s) { return std::string(s.name) == GetParam().name; });
    const Column before(shape == std::begin(kShapes) ? kShapes[std::size(kShapes) - 1] : *(shape - 1));
    const Column at(GetParam());
    const std::string script = "1 resize " + std::to_string(before.width) + " " + std::to_string(before.height) +
                               "\n" + before.tap(300, 320, 780) + "420 resize " + std::to_string(at.width) + " " +
                               std::to_string(at.height) + "\n";
    run(seededHome("home"), "resized", script, 440);
    const Screenshot map = shot("last");
    expectStatusBar(map, at);
    // the map reaches the window's top and bottom rows: no black band where a shorter map had ended
    for (int x = 2; x < at.width; x += at.width / 16)
        for (const int y : {1, at.len(20), at.height - at.len(20), at.height - 2})
            EXPECT_GT(luminance(map.at(x, y)), 30) << "the map at " << x << ", " << y << ": " << map.at(x, y);
}

// A fresh start plays the first level: its buttons at the window's corners pause it, and the pause screen and then
// the result screen cover the level to the window's edges.
TEST_P(WindowShapesTest, ALevelItsPauseAndItsResultScreenFillTheWindow)
{
    const Column at(GetParam());
    std::ostringstream script;
    script << "1 resize " << at.width << " " << at.height << "\n";
    // the age wheel dragged up, OK, then the intro's rope cut
    script << at.touch(260, "down", 320, 440) << at.touch(262, "move", 320, 400) << at.touch(264, "move", 320, 360)
           << at.touch(266, "move", 320, 320) << at.touch(268, "up", 320, 320) << at.tap(290, 320, 800);
    for (int i = 0; i < 5; ++i)
        script << at.touch(350 + i, i == 0 ? "down" : "move", 120 + 90 * i, 630);
    script << at.touch(354, "up", 480, 630) << "440 screenshot level.png\n";
    // the pause button, 30 units in from the window's top right corner
    const int pauseX = at.width - at.len(30);
    const int pauseY = at.len(30);
    script << Column::tapPixel(450, pauseX, pauseY);
    script << "520 screenshot paused.png\n" << at.tap(540, 320, 420);
    // the rope cut across once the pause screen is gone
    for (int i = 0; i < 5; ++i)
        script << at.touch(600 + i, i == 0 ? "down" : "move", 360 + 65 * i, 200);
    script << at.touch(604, "up", 620, 200);
    const std::string log = run(folder / "home", "level", script.str(), 820);
    const Screenshot level = shot("level");
    const Screenshot paused = shot("paused");
    const Screenshot result = shot("last");
    ASSERT_EQ(result.width(), at.width) << log;
    EXPECT_LT(luminance(paused.at(pauseX, pauseY)), luminance(level.at(pauseX, pauseY)) * 6 / 10 + 8)
        << "paused, and its own button shaded: " << level.at(pauseX, pauseY) << " then " << paused.at(pauseX, pauseY);
    EXPECT_LT(luminance(paused.at(2, at.height / 2)), luminance(level.at(2, at.height / 2)) * 6 / 10 + 8)
        << "the left edge shaded";
    // the sky to both edges, where the level's stars and its buttons were
    for (const auto& [x, y] : {std::pair{at.len(10), at.len(120)}, std::pair{at.width - at.len(20), at.len(120)},
                               std::pair{at.len(5), at.height / 2}, std::pair{at.width - at.len(5), at.height / 2}}) {
        EXPECT_GT(result.countInRect(x - 2, y - 2, x + 3, y + 3, isResultSky), 20)
            << "the result screen's sky at " << x << ", " << y << ": " << result.at(x, y);
    }
    EXPECT_EQ(log.find("[E]"), std::string::npos) << log;
}

INSTANTIATE_TEST_SUITE_P(Shapes, WindowShapesTest, testing::ValuesIn(kShapes),
                         [](const testing::TestParamInfo<Shape>& info) { return std::string(info.param.name); });
