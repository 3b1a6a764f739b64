#include "tests/game/shell/upper/DemoScreenshot.h"
#include "tests/game/shell/upper/ShellApp.h"

#include "game/shell/GameProgress.h"
#include "game/shell/PlayerSettings.h"
#include "game/shell/upper/ShellSettings.h"
#include "nxkit/core/ApplicationDataFolder.h"

#include <cstdlib>
#include <filesystem>
#include <string>

namespace {

// The real start-up path into the first level of the second pack, the helicopter's: a returning player
// (age given, intro played) whose progress record opens that level launches the program from the
// play-next-level shortcut, and the committed script plays it.
class HelicopterLevelDemoTest : public ShellAppTest {
protected:
    void SetUp() override
    {
        ShellAppTest::SetUp();
        const std::string suite = testing::UnitTest::GetInstance()->current_test_info()->test_suite_name();
        folder = std::filesystem::temp_directory_path() / ("nxkit-" + suite + "-" + std::to_string(getpid()));
        std::filesystem::remove_all(folder);
        // the progress record, written by the program itself on its way out
        launch();
        setUserAge(30);
        ShellSettings::setBool("PREFS_PLAY_INTRO", false);
        for (int32_t level = 0; level < 4; ++level) {
            setLevelUnlocked(0, level, true);
            setLevelCompleted(0, level, true);
        }
        setLevelUnlocked(1, 0, true);
        ShellSettings::save();
        app->onWillResignActive();
        if (Preferences::instance)
            Preferences::instance->savePreferences();
    }

    void TearDown() override
    {
        ShellAppTest::TearDown();
        std::filesystem::remove_all(folder);
    }

    // Runs the program from the shortcut over a copy of the data folder up to the frame and shoots it.
    Screenshot shotOfFrame(int frame) const
    {
        const std::filesystem::path home = folder / ("home-" + std::to_string(frame));
        const std::filesystem::path png = folder / (std::to_string(frame) + ".png");
        std::filesystem::create_directories(home);
        std::filesystem::copy(NX3::applicationDataFolder(), home / "data", std::filesystem::copy_options::recursive);
        const std::string command =
            "SDL_VIDEODRIVER=offscreen ALSOFT_DRIVERS=null NXKIT_HOME=" + home.string() + " NXKIT_ASSETS=" +
            NX_BUNDLE_DIR + " " + NX_APP_PATH + " --headless --shortcut PlayNextLevelWith3DTouch --frames " +
            std::to_string(frame + 1) + " --screenshot-frame " + std::to_string(frame) + " --screenshot " +
            png.string() + " --script " + NX_SOURCE_DIR + "/demo/helicopter-level.script > " +
            (folder / "run.log").string() + " 2>&1";
        EXPECT_EQ(std::system(command.c_str()), 0) << "the run failed";
        return Screenshot(png);
    }

    std::filesystem::path folder;
};

} // namespace

// the cabin, and the path's dots: white at 0.6 over the level's background
constexpr Rgb kCabin{217, 89, 64};
constexpr Rgb kEndDot{220, 242, 215};

TEST_F(HelicopterLevelDemoTest, TheShortcutOpensTheHelicopterLevelAndTheScriptWinsIt)
{
    {
        SCOPED_TRACE("carrying: the helicopter has flown the candy over the character along its dotted path");
        const Screenshot carrying = shotOfFrame(400);
        ASSERT_TRUE(carrying.loaded());
        EXPECT_TRUE(near(carrying.at(490, 415), kCabin)) << carrying.at(490, 415);
        EXPECT_TRUE(near(carrying.at(510, 480), kCandy)) << "the candy under it " << carrying.at(510, 480);
        EXPECT_TRUE(near(carrying.at(120, 400), kEndDot)) << "the path's first dot " << carrying.at(120, 400);
        EXPECT_TRUE(near(carrying.at(300, 300), kLevelBackground)) << carrying.at(300, 300);
        EXPECT_TRUE(near(carrying.at(540, 840), kCharacter)) << carrying.at(540, 840);
    }
    {
        SCOPED_TRACE("after the tap: the candy fell into the character and the level is won");
        const Screenshot eaten = shotOfFrame(528);
        ASSERT_TRUE(eaten.loaded());
        EXPECT_EQ(eaten.countInRect(400, 400, 640, 880, [](Rgb c) { return near(c, kCandy); }), 0) << "the candy";
        EXPECT_TRUE(near(eaten.at(540, 840), kCharacter)) << eaten.at(540, 840);
        const Screenshot won = shotOfFrame(600);
        ASSERT_TRUE(won.loaded());
        expectResultScreen(won);
    }
}
