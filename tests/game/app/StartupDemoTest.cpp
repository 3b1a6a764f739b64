#include "tests/game/app/DemoScreenshot.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <utility>

namespace {

/// The colours the screens are drawn in.
constexpr Rgb kWhite{255, 255, 255};
/// The menu's sky through its foreground veil.
constexpr Rgb kMenu{116, 192, 205};
/// The map's first page, its main line and a locked level.
constexpr Rgb kMapPage{47, 94, 74};
constexpr Rgb kMapLine{255, 250, 146};
constexpr Rgb kMapLockedLevel{126, 138, 168};
/// The age wheel under its window's tint.
constexpr Rgb kWheel{80, 83, 80};
/// The loading screen's sky under its tinted vignette.
constexpr Rgb kStartupSky{3, 175, 238};
/// The ink of the splash's name plate, and its box (the plate's picture is 250 x 60, centred 220 below the flask).
constexpr Rgb kPlateInk{31, 78, 140};
constexpr int kPlate[] = {195, 670, 445, 730};

bool isPlateInk(Rgb c)
{
    return near(c, kPlateInk, 40);
}

/// The bounding box of the plate's ink and whether its leftmost column is one upright stroke over most of that
/// height: the first letter's stem, where a mirrored or turned picture shows a curve or a row of letters.
struct PlateInk {
    int left = 0, top = 0, right = -1, bottom = -1;
    int leftColumnInk = 0;
};

PlateInk plateInk(const Screenshot& shot)
{
    PlateInk ink{kPlate[2], kPlate[3], -1, -1, 0};
    for (int y = kPlate[1]; y < kPlate[3]; ++y)
        for (int x = kPlate[0]; x < kPlate[2]; ++x) {
            if (!isPlateInk(shot.at(x, y)))
                continue;
            ink.left = std::min(ink.left, x);
            ink.right = std::max(ink.right, x);
            ink.top = std::min(ink.top, y);
            ink.bottom = std::max(ink.bottom, y);
        }
    // a stroke is a few pixels wide: the column two in from the ink's edge
    for (int y = ink.top; y <= ink.bottom; ++y)
        ink.leftColumnInk += isPlateInk(shot.at(ink.left + 2, y)) ? 1 : 0;
    return ink;
}

/// The committed demo script, run into a folder of the test's own; every screenshot is one fresh run.
class StartupDemoTest : public testing::Test {
protected:
    void SetUp() override
    {
        folder = std::filesystem::temp_directory_path() / ("nxkit-demo-" + std::to_string(getpid()));
        std::filesystem::remove_all(folder);
        const std::string command = std::string("NXAPP=") + NX_APP_PATH + " NXKIT_ASSETS=" + NX_BUNDLE_DIR + " " +
                                    NX_SOURCE_DIR + "/scripts/demo.sh " + folder.string() + " > /dev/null";
        ASSERT_EQ(std::system(command.c_str()), 0) << "the demo script failed";
    }

    void TearDown() override { std::filesystem::remove_all(folder); }

    Screenshot shot(const char* name) const { return Screenshot(folder / (std::string(name) + ".png")); }

    std::filesystem::path folder;
};

} // namespace

TEST_F(StartupDemoTest, EveryScreenOfTheStartUpPathShowsWhereItShould)
{
    {
        SCOPED_TRACE("the splash plays over the white start screen");
        const Screenshot splash = shot("1-splash");
        ASSERT_TRUE(splash.loaded());
        EXPECT_TRUE(near(splash.at(20, 20), kWhite)) << splash.at(20, 20);
        const Rgb glass = splash.at(320, 560);
        EXPECT_FALSE(near(glass, kWhite)) << glass;
        EXPECT_FALSE(isDark(glass)) << glass;
        // a round-bottomed flask with a narrow neck and a cloud of steam, not boxes: white at their boxes' corners
        for (const auto& [x, y] : {std::pair{233, 600}, std::pair{240, 380}, std::pair{262, 257}})
            EXPECT_TRUE(near(splash.at(x, y), kWhite)) << x << ", " << y << ": " << splash.at(x, y);
        EXPECT_FALSE(near(splash.at(320, 290), kWhite, 4)) << "the steam";
        // the plate's letters read upright, left to right: a row wider than tall, starting with an upright stem
        const PlateInk ink = plateInk(splash);
        ASSERT_GT(ink.right, ink.left) << "no ink on the name plate";
        const int width = ink.right - ink.left + 1, height = ink.bottom - ink.top + 1;
        EXPECT_GT(width, 2 * height) << "the letters stand side by side, " << width << " x " << height;
        EXPECT_GT(ink.leftColumnInk, height * 8 / 10) << "the first letter's stem at the left";
    }
    {
        SCOPED_TRACE("OK is dim until the roller is dragged, then opaque");
        const Screenshot before = shot("2-age-gate");
        const Screenshot after = shot("3-age-gate-after-drag");
        ASSERT_TRUE(before.loaded() && after.loaded());
        EXPECT_TRUE(near(before.at(20, 300), kAgeBackground)) << before.at(20, 300);
        // a corner of the OK button, clear of its caption
        EXPECT_TRUE(near(before.at(210, 770), kDimOkButton, 16)) << before.at(210, 770);
        EXPECT_TRUE(near(after.at(210, 770), kOkButton)) << after.at(210, 770);
    }
    {
        SCOPED_TRACE("the wheel shows the digits of the dragged-to age on its centre row");
        const Screenshot after = shot("3-age-gate-after-drag");
        ASSERT_TRUE(after.loaded());
        EXPECT_TRUE(near(after.at(255, 384), kWheel)) << after.at(255, 384);
        auto light = [](Rgb c) { return c.r > 180 && c.g > 180 && c.b > 150; };
        EXPECT_GT(after.countInRect(290, 360, 350, 408, light), 40) << "digits on the centre row";
        EXPECT_EQ(after.countInRect(252, 280, 262, 488, light), 0) << "nothing light at the wheel's left edge";
    }
    {
        SCOPED_TRACE("the first screen after the intro: the first level");
        const Screenshot first = shot("4-first-screen");
        ASSERT_TRUE(first.loaded());
        EXPECT_TRUE(near(first.at(20, 20), kLevelBackground)) << first.at(20, 20);
        EXPECT_TRUE(near(first.at(500, 840), kCharacter)) << first.at(500, 840);
    }
    {
        SCOPED_TRACE("a second run skips the age gate and, the intro played, opens the menu");
        const Screenshot second = shot("5-second-run-skips-age-gate");
        ASSERT_TRUE(second.loaded());
        EXPECT_TRUE(near(second.at(600, 500), kMenu)) << second.at(600, 500);
    }
    {
        SCOPED_TRACE("the loading picture and caption after leaving the level from its pause screen");
        const Screenshot loading = shot("6-loading-after-leaving");
        ASSERT_TRUE(loading.loaded());
        EXPECT_TRUE(near(loading.at(20, 20), kStartupSky)) << loading.at(20, 20);
        // the character picture at its marker (220, 320, 200 x 240): the frame's rim, sky beside it
        EXPECT_FALSE(near(loading.at(224, 400), kStartupSky)) << loading.at(224, 400);
        // the character in it reads in its own colour: the frame drawn over it again dims nothing
        EXPECT_TRUE(near(loading.at(320, 460), kCharacter)) << "the character, not dimmed " << loading.at(320, 460);
        EXPECT_TRUE(near(loading.at(200, 400), kStartupSky)) << loading.at(200, 400);
        EXPECT_TRUE(near(loading.at(221, 321), kStartupSky)) << "a rounded plate, not a box " << loading.at(221, 321);
        // the navy caption inside the "_loading" marker (220, 820, 200 x 48) and nowhere above it
        EXPECT_GT(loading.countInRect(220, 820, 420, 868, isDark), 150);
        EXPECT_EQ(loading.countInRect(0, 700, 640, 800, isDark), 0);
    }
    {
        SCOPED_TRACE("the map: the first pack's page, its line, the first level open and the next one locked");
        const Screenshot map = shot("7-map");
        ASSERT_TRUE(map.loaded());
        EXPECT_TRUE(near(map.at(600, 200), kMapPage)) << map.at(600, 200);
        EXPECT_TRUE(near(map.at(100, 565), kMapLine)) << map.at(100, 565);
        EXPECT_TRUE(near(map.at(60, 724), kMapLockedLevel)) << "the next level's padlock " << map.at(60, 724);
        EXPECT_TRUE(near(map.at(10, 825), kCharacter)) << "the character on the first level " << map.at(10, 825);
    }
    {
        SCOPED_TRACE("a lost context shows the restore screen");
        const Screenshot restore = shot("9-lost-context-restore");
        ASSERT_TRUE(restore.loaded());
        EXPECT_TRUE(near(restore.at(20, 20), kStartupSky)) << restore.at(20, 20);
        EXPECT_GT(restore.countInRect(220, 820, 420, 868, isDark), 150);
    }
    {
        SCOPED_TRACE("under a Japanese locale the age gate draws system-font glyphs");
        const Screenshot english = shot("2-age-gate");
        const Screenshot japanese = shot("10-age-gate-japanese");
        ASSERT_TRUE(english.loaded() && japanese.loaded());
        EXPECT_GT(japanese.countInRect(60, 50, 580, 110, isDark), 300);
        // the Japanese question is other glyphs than the English one
        int differing = 0;
        for (int y = 50; y < 110; ++y)
            for (int x = 60; x < 580; ++x)
                differing += isDark(japanese.at(x, y)) != isDark(english.at(x, y)) ? 1 : 0;
        EXPECT_GT(differing, 1000);
    }
    {
        SCOPED_TRACE("a hook drag rolls the menu's curtain down over the dimmed menu");
        const Screenshot menu = shot("5-second-run-skips-age-gate");
        const Screenshot down = shot("11-menu-curtain-down");
        ASSERT_TRUE(menu.loaded() && down.loaded());
        // seven tenths black over the menu below the curtain's bottom edge
        const Rgb dimmed{kMenu.r * 3 / 10, kMenu.g * 3 / 10, kMenu.b * 3 / 10};
        EXPECT_TRUE(near(down.at(300, 880), dimmed, 12)) << down.at(300, 880);
        // the built-in artwork hangs where the rolled-up curtain left the menu bare
        EXPECT_TRUE(near(menu.at(600, 300), kMenu)) << menu.at(600, 300);
        EXPECT_FALSE(near(down.at(600, 300), kMenu)) << down.at(600, 300);
    }
}
