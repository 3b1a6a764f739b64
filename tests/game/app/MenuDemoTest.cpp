#include "tests/game/app/SeededDemo.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

namespace {

// The sample art's colours: the sky seen through the foreground veil, the title, the character, the language
// flags and the check mark.
constexpr Rgb kMenuDemoSky{116, 192, 205};
/// The title's banner, and the game's name on it.
constexpr Rgb kTitle{142, 63, 200};
constexpr Rgb kTitleLetters{255, 224, 102};
/// The leaves in the screen's corners.
constexpr Rgb kCornerLeaves{108, 184, 72};
// the swipe hint: a half-clear light round over the character's green
constexpr Rgb kHint{174, 212, 156};
constexpr Rgb kCloud{221, 237, 219};
constexpr Rgb kPlay{235, 170, 180};
constexpr Rgb kCustomize{161, 169, 212};
constexpr Rgb kLanguageButton{40, 114, 171};
constexpr Rgb kGermanFlag{145, 219, 168};
constexpr Rgb kEnglishFlag{253, 139, 171};
constexpr Rgb kMark{47, 163, 58};
constexpr Rgb kPopup{246, 235, 210};

bool isHint(Rgb c)
{
    return near(c, kHint);
}

bool isCloud(Rgb c)
{
    return near(c, kCloud, 16);
}

bool isWhite(Rgb c)
{
    return c.r > 230 && c.g > 230 && c.b > 230;
}

// The real menu through the start-up path of a returning player (age given, intro played): one run of the
// committed script walks the menu, its character's hints, the settings and the language grid, then leaves through
// the exit question, each screen shot by the script; a second run shows the tall-screen layout.
class MenuDemoTest : public SeededDemoTest {
protected:
    void SetUp() override
    {
        SeededDemoTest::SetUp();
        writeProgress([] {});
    }

    /// The program's exit status after running the script over a fresh copy of the seeded data folder for at most
    /// `frames`, inside the folder `name`, where the script's screenshots and the output "run.log" land.
    int run(const std::string& name, const std::string& script, int frames, const std::string& flags = "")
    {
        const std::filesystem::path dir = folder / name;
        std::filesystem::create_directories(dir / "home" / "data");
        std::filesystem::copy(NX3::applicationDataFolder(), dir / "home" / "data",
                              std::filesystem::copy_options::recursive);
        const std::string command = "cd " + dir.string() +
                                    " && SDL_VIDEODRIVER=offscreen ALSOFT_DRIVERS=null NXKIT_HOME=" +
                                    (dir / "home").string() + " NXKIT_ASSETS=" + NX_BUNDLE_DIR + " " + NX_APP_PATH +
                                    " --headless --draw-every 8 --frames " + std::to_string(frames) + " " + flags +
                                    (script.empty() ? "" : " --script " + std::string(NX_SOURCE_DIR) + "/demo/" +
                                                                 script) +
                                    " > run.log 2>&1";
        return std::system(command.c_str());
    }

    Screenshot shot(const std::string& run, const std::string& name) const
    {
        return Screenshot(folder / run / (name + ".png"));
    }

    std::string log(const std::string& run) const
    {
        std::ifstream file(folder / run / "run.log");
        return std::string(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
    }

};

} // namespace

TEST_F(MenuDemoTest, TheMenuItsSettingsTheLanguageAndTheWayOut)
{
    // far more frames than the script needs: the exit question's first button ends the run
    ASSERT_EQ(run("walk", "menu-settings.script", 3000, "--screenshot-frame 1150 --screenshot last.png"), 0)
        << log("walk");
    {
        SCOPED_TRACE("the menu: sky, clouds, character, title, candy and buttons");
        const Screenshot menu = shot("walk", "menu");
        ASSERT_TRUE(menu.loaded());
        EXPECT_TRUE(near(menu.at(600, 500), kMenuDemoSky)) << menu.at(600, 500);
        EXPECT_GT(menu.countInRect(0, 60, 640, 700, isCloud), 2000) << "clouds";
        EXPECT_TRUE(near(menu.at(230, 560), kCharacter)) << menu.at(230, 560);
        EXPECT_TRUE(near(menu.at(200, 400), kMenuDemoSky)) << "a round character: sky by its head";
        EXPECT_TRUE(near(menu.at(155, 135), kTitle)) << menu.at(155, 135);
        EXPECT_GT(menu.countInRect(170, 100, 470, 170, [](Rgb c) { return near(c, kTitleLetters); }), 1000)
            << "the game's name on the title";
        EXPECT_TRUE(near(menu.at(45, 45), kCornerLeaves)) << menu.at(45, 45);
        EXPECT_TRUE(near(menu.at(85, 85), kMenuDemoSky)) << "leaves in the corner, not a tile " << menu.at(85, 85);
        EXPECT_FALSE(near(menu.at(320, 250), kMenuDemoSky)) << "the candy " << menu.at(320, 250);
        EXPECT_TRUE(near(menu.at(250, 780), kPlay)) << "beside its pictogram " << menu.at(250, 780);
        EXPECT_GT(menu.countInRect(490, 750, 570, 830, [](Rgb c) { return near(c, kCustomize); }), 1500)
            << "the customize button's face around its pictogram " << menu.at(530, 790);
        EXPECT_EQ(menu.countInRect(150, 310, 490, 690, isHint), 0) << "no hint yet";
    }
    {
        SCOPED_TRACE("the swipe-up hint 2.5 s after the menu opened; after a swipe up, the swipe-down hint");
        EXPECT_GT(shot("walk", "hint-up").countInRect(150, 310, 490, 690, isHint), 2000);
        EXPECT_GT(shot("walk", "hint-down").countInRect(150, 310, 490, 690, isHint), 2000);
        const std::string text = log("walk");
        const size_t up = text.find("Hint: swipe_up");
        const size_t swipe = text.find("Gesture: kind 2, direction 0");
        const size_t down = text.find("Hint: swipe_down");
        ASSERT_NE(up, std::string::npos);
        ASSERT_NE(swipe, std::string::npos);
        ASSERT_NE(down, std::string::npos);
        EXPECT_LT(up, swipe);
        EXPECT_LT(swipe, down);
    }
    {
        SCOPED_TRACE("the settings, then the grid with English checked");
        const Screenshot settings = shot("walk", "settings");
        EXPECT_TRUE(near(settings.at(320, 300), kLanguageButton)) << settings.at(320, 300);
        const Screenshot grid = shot("walk", "language");
        EXPECT_TRUE(near(grid.at(100, 270), kGermanFlag)) << grid.at(100, 270);
        EXPECT_TRUE(near(grid.at(380, 700), kMark)) << "English checked " << grid.at(380, 700);
        EXPECT_TRUE(near(grid.at(205, 330), kGermanFlag)) << "German not checked " << grid.at(205, 330);
        // each flag carries its language's short name, dark on its light tile
        EXPECT_GT(grid.countInRect(110, 265, 185, 325, [](Rgb c) { return c.r < 90 && c.g < 110 && c.b < 90; }), 100)
            << "the German flag's name";
    }
    {
        SCOPED_TRACE("German chosen: the settings in German with its flag, the grid with German checked");
        EXPECT_NE(log("walk").find("Language chosen: de (fonts reloaded)"), std::string::npos);
        const Screenshot english = shot("walk", "settings");
        const Screenshot german = shot("walk", "settings-de");
        EXPECT_TRUE(near(german.at(160, 310), kGermanFlag)) << german.at(160, 310);
        // "Über das Spiel" reaches further left than "About" did, on one line: nothing below it on the face
        EXPECT_GT(german.countInRect(180, 530, 250, 575, isWhite),
                  english.countInRect(180, 530, 250, 575, isWhite) + 50);
        EXPECT_EQ(german.countInRect(160, 578, 480, 598, isWhite), 0);
        // the flag hangs off the button's left end and leaves the caption's first letter whole, in either language
        const struct {
            const Screenshot& shot;
            Rgb flag;
            const char* language;
        } buttons[] = {{english, kEnglishFlag, "English"}, {german, kGermanFlag, "German"}};
        for (const auto& b : buttons) {
            SCOPED_TRACE(b.language);
            EXPECT_TRUE(near(b.shot.at(135, 310), b.flag)) << "the flag past the button's edge " << b.shot.at(135, 310);
            EXPECT_GT(b.shot.countInRect(224, 290, 250, 330, isWhite), 40) << "the caption's first letter";
            const auto isFlag = [](Rgb c) { return near(c, kEnglishFlag) || near(c, kGermanFlag); };
            EXPECT_EQ(b.shot.countInRect(222, 280, 250, 340, isFlag), 0) << "no flag over the caption";
        }
        const Screenshot grid = shot("walk", "language-de");
        EXPECT_TRUE(near(grid.at(205, 330), kMark)) << grid.at(205, 330);
        EXPECT_TRUE(near(grid.at(380, 700), kEnglishFlag)) << grid.at(380, 700);
    }
    {
        SCOPED_TRACE("the back key twice: back to the menu");
        const Screenshot back = shot("walk", "menu-back");
        EXPECT_TRUE(near(back.at(155, 135), kTitle)) << back.at(155, 135);
        EXPECT_TRUE(near(back.at(250, 780), kPlay)) << back.at(250, 780);
    }
    {
        SCOPED_TRACE("the back key brings the curtain down, then asks; its first button ends the run");
        const Screenshot curtain = shot("walk", "curtain");
        EXPECT_FALSE(near(curtain.at(320, 200), kTitle)) << "the curtain covers the title " << curtain.at(320, 200);
        const Screenshot question = shot("walk", "exit-question");
        EXPECT_TRUE(near(question.at(60, 360), kPopup)) << question.at(60, 360);
        const std::string text = log("walk");
        EXPECT_NE(text.find("Exit requested"), std::string::npos);
        EXPECT_EQ(text.find("frame 2999"), std::string::npos);
        const std::filesystem::path prefs = folder / "walk" / "home" / "data" / "userdefaults.nxps";
        ASSERT_TRUE(std::filesystem::exists(prefs));
        const std::filesystem::path seeded = std::filesystem::path(NX3::applicationDataFolder()) / "userdefaults.nxps";
        EXPECT_GT(std::filesystem::last_write_time(prefs), std::filesystem::last_write_time(seeded))
            << "written at the exit";
    }
    {
        SCOPED_TRACE("a second run on a 640 x 1136 screen: the title moves up and play down");
        ASSERT_EQ(run("tall", "", 241, "--size 640x1136 --screenshot-frame 240 --screenshot tall.png"), 0)
            << log("tall");
        const Screenshot tall = shot("tall", "tall");
        ASSERT_EQ(tall.height(), 1136);
        // the design area sits 88 lower; the title rises and play sinks by half of that
        constexpr int kMargin = 88;
        constexpr int kShift = kMargin / 2;
        const int titleTop = kMargin + 70 - kShift;
        const int playBottom = kMargin + 840 + kShift;
        EXPECT_TRUE(near(tall.at(155, titleTop + 65), kTitle)) << tall.at(155, titleTop + 65);
        EXPECT_FALSE(near(tall.at(155, titleTop + 134), kTitle)) << "the title ends 130 lower";
        EXPECT_TRUE(near(tall.at(260, playBottom - 4), kPlay)) << tall.at(260, playBottom - 4);
        EXPECT_GT(tall.countInRect(490, kMargin + 750 + kShift, 570, kMargin + 830 + kShift,
                                   [](Rgb c) { return near(c, kCustomize); }),
                  1500)
            << tall.at(530, kMargin + 790 + kShift);
    }
}
