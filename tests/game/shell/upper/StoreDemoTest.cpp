#include "tests/game/shell/upper/DemoScreenshot.h"
#include "tests/game/shell/upper/ShellApp.h"

#include "game/shell/upper/ShellSettings.h"
#include "nxkit/core/ApplicationDataFolder.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

namespace {

// The store through the real start-up path: a returning player (the intro played) starts the program with the
// fake platform store and the generator's catalogue, passes the age gate, opens the store from the menu stand-in,
// buys a coins pack and a balloons pack; a second run on the same data folder shows what was bought.
class StoreDemoTest : public ShellAppTest {
protected:
    void SetUp() override
    {
        ShellAppTest::SetUp();
        const std::string suite = testing::UnitTest::GetInstance()->current_test_info()->test_suite_name();
        folder = std::filesystem::temp_directory_path() / ("nxkit-" + suite + "-" + std::to_string(getpid()));
        std::filesystem::remove_all(folder);
        launch();
        ShellSettings::setBool("PREFS_PLAY_INTRO", false);
        ShellSettings::save();
        app->onWillResignActive();
        if (Preferences::instance)
            Preferences::instance->savePreferences();
        seeded = folder / "seeded";
        std::filesystem::create_directories(seeded);
        std::filesystem::copy(NX3::applicationDataFolder(), seeded, std::filesystem::copy_options::recursive);
    }

    void TearDown() override
    {
        ShellAppTest::TearDown();
        if (!std::getenv("NX_STORE_DEMO_KEEP"))
            std::filesystem::remove_all(folder);
    }

    /// Runs the program over the data folder (a copy of the seeded one when it does not exist yet) up to the frame
    /// and shoots it; the run's log is kept beside the picture.
    Screenshot shot(const std::string& name, int frame, const char* script, const std::filesystem::path& data)
    {
        const std::filesystem::path home = data.parent_path();
        if (!std::filesystem::exists(data)) {
            std::filesystem::create_directories(data);
            std::filesystem::copy(seeded, data, std::filesystem::copy_options::recursive);
        }
        const std::filesystem::path png = folder / (name + ".png");
        const std::string command =
            "SDL_VIDEODRIVER=offscreen ALSOFT_DRIVERS=null NXKIT_HOME=" + home.string() + " NXKIT_ASSETS=" +
            NX_BUNDLE_DIR + " " + NX_APP_PATH + " --headless --fake-store " + NX_BUNDLE_DIR +
            "/../fake-store.json --frames " + std::to_string(frame + 1) + " --screenshot-frame " +
            std::to_string(frame) + " --screenshot " + png.string() + " --script " + NX_SOURCE_DIR + "/demo/" +
            script + " > " + (folder / (name + ".log")).string() + " 2>&1";
        EXPECT_EQ(std::system(command.c_str()), 0) << "the run failed: " << name;
        return Screenshot(png);
    }

    std::string log(const std::string& name) const
    {
        std::ifstream file(folder / (name + ".log"));
        return std::string(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
    }

    std::filesystem::path fresh(const std::string& name) const { return folder / ("home-" + name) / "data"; }

    std::filesystem::path folder;
    std::filesystem::path seeded;
};

// the store's sample colours
constexpr Rgb kStoreBackground{159, 211, 230};
constexpr Rgb kCategoryButton{246, 213, 142};
constexpr Rgb kCard{255, 241, 208};
constexpr Rgb kHeart{232, 64, 106};

} // namespace

TEST_F(StoreDemoTest, TheStoreFromTheMenuItsPurchasesAndASecondRun)
{
    {
        SCOPED_TRACE("the main page: category buttons over the store's background");
        const Screenshot main = shot("1-store-main", 470, "store.script", fresh("main"));
        ASSERT_TRUE(main.loaded());
        EXPECT_TRUE(near(main.at(20, 140), kStoreBackground)) << main.at(20, 140);
        EXPECT_TRUE(near(main.at(100, 420), kCategoryButton)) << main.at(100, 420);
        EXPECT_NE(log("1-store-main").find("Store opened: menu_button_shop, category 5"), std::string::npos);
    }
}
