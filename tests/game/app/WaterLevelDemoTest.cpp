#include "tests/game/app/DemoScreenshot.h"
#include "tests/game/app/ShellApp.h"

#include "game/shell/GameProgress.h"
#include "game/shell/PlayerSettings.h"
#include "game/app/ShellSettings.h"
#include "nxkit/core/ApplicationDataFolder.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>

namespace {

// the sixth map of group "3" (pack 2): the water level
constexpr int32_t kWaterPack = 2;
constexpr int32_t kWaterLevel = 5;
// the surface starts at 700 px and rises 20 px a second from the level's first frame
constexpr int kShotFrame = 240;

/// A player who has played up to the water level: the progress is written by the application itself, in this
/// process, then the built program is launched over a copy of its data folder from the play-next-level shortcut.
class WaterLevelDemoTest : public ShellAppTest {
protected:
    void SetUp() override
    {
        ShellAppTest::SetUp();
        folder = std::filesystem::temp_directory_path() / ("nxkit-water-level-" + std::to_string(getpid()));
        std::filesystem::remove_all(folder);
    }

    void TearDown() override
    {
        std::filesystem::remove_all(folder);
        ShellAppTest::TearDown();
    }

    void writeProgress()
    {
        launch();
        setUserAge(30);
        ShellSettings::setBool("PREFS_PLAY_INTRO", false);
        for (int32_t pack = 0; pack <= kWaterPack; ++pack) {
            for (int32_t level = 0; level < 24; ++level) {
                const bool reached = pack < kWaterPack || level <= kWaterLevel;
                setLevelUnlocked(pack, level, reached);
                setLevelCompleted(pack, level, reached && !(pack == kWaterPack && level == kWaterLevel));
            }
        }
        ShellSettings::save();
        app->onWillResignActive();
        if (Preferences::instance)
            Preferences::instance->savePreferences();
        std::filesystem::create_directories(folder / "home");
        std::filesystem::copy(NX3::applicationDataFolder(), folder / "home" / "data",
                              std::filesystem::copy_options::recursive);
    }

    Screenshot runToFrame(int frame)
    {
        const std::filesystem::path png = folder / "water.png";
        const std::string command = "SDL_VIDEODRIVER=offscreen ALSOFT_DRIVERS=null NXKIT_HOME=" +
                                    (folder / "home").string() + " NXKIT_ASSETS=" + NX_BUNDLE_DIR + " " + NX_APP_PATH +
                                    " --headless --draw-every 8 --shortcut PlayNextLevelWith3DTouch --frames " +
                                    std::to_string(frame + 1) + " --screenshot-frame " + std::to_string(frame) +
                                    " --screenshot " + png.string() + " > " + (folder / "run.log").string() + " 2>&1";
        EXPECT_EQ(std::system(command.c_str()), 0) << "the run failed";
        return Screenshot(png);
    }

    std::filesystem::path folder;
};

bool isWaterBlue(Rgb c)
{
    return c.b > c.r + 30 && c.b > c.g;
}

} // namespace

TEST_F(WaterLevelDemoTest, TheShortcutOpensTheWaterLevelDrawnAboveAndBelowItsSurface)
{
    writeProgress();
    const Screenshot shot = runToFrame(kShotFrame);
    ASSERT_TRUE(shot.loaded());
    // the surface has risen to about 690 px: above it the level's background, below it the water's tones
    // over the refracted level
    const Rgb above = shot.at(40, 600);
    const Rgb below = shot.at(40, 800);
    EXPECT_FALSE(isWaterBlue(above)) << above;
    EXPECT_TRUE(isWaterBlue(below)) << below;
    EXPECT_EQ(shot.countInRect(0, 400, 640, 660, isWaterBlue), 0) << "nothing of the water above the surface";
    EXPECT_GT(shot.countInRect(0, 720, 640, 940, isWaterBlue), 640 * 150) << "the water fills the bottom";
    // inside the round sweet, between its middle's shine and its band
    EXPECT_TRUE(near(shot.at(310, 330), kCandy)) << "the candy still hangs over it " << shot.at(310, 330);
}
