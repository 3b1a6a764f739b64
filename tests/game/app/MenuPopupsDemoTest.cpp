/*
 * Plays one scripted run of the real program as a child process and judges it only by what it
 * leaves on disk. The test seeds preferences in this process, runScript copies that data folder
 * into a private home and waits for the program to end, and the checks then read the screenshots
 * and the stored preferences. Seeding has to come first, because later changes would not reach the
 * copy.
 */
#include "tests/game/app/SeededDemo.h"

#include "game/shell/EnergyHelper.h"
#include "game/shell/PreferenceKeys.h"
#include "game/shell/PreferenceValues.h"
#include "nxkit/core/PropertyStore.h"

namespace {

constexpr Rgb kEnergyPopupFrame{246, 235, 210};
constexpr Rgb kBundleCard{232, 194, 240};
constexpr Rgb kRefillTag{246, 227, 168};
constexpr Rgb kThanksHeart{232, 48, 74};

// The out-of-energy popup through the real start-up path: a returning player without energy goes from the menu to
// the map and taps the energy figure; the popup shows its countdown and the royal bundle's card, which buys the
// bundle in the fake store: the thank-you, and the bundle's hat worn in the saved data. One run, two screenshots.
class MenuPopupsDemoTest : public SeededDemoTest {
protected:
    void runScript(int frames)
    {
        const std::filesystem::path home = folder / "home";
        std::filesystem::create_directories(home);
        // The recursive copy creates "data" itself but not its parent, so home is made first. The
        // program then writes to this copy and leaves the seeded folder alone.
        std::filesystem::copy(NX3::applicationDataFolder(), home / "data", std::filesystem::copy_options::recursive);
        // The run starts inside `folder`, so relative output paths land where shot() looks for
        // them.
        const std::string command = "cd " + folder.string() + " && SDL_VIDEODRIVER=offscreen ALSOFT_DRIVERS=null " +
                                    "NXKIT_HOME=" + home.string() + " NXKIT_ASSETS=" + NX_BUNDLE_DIR + " " +
                                    NX_APP_PATH + " --headless --draw-every 8 --fake-store " + NX_BUNDLE_DIR +
                                    "/../fake-store.json --frames " + std::to_string(frames) + " " +
                                    demoScriptFlag("menu-popups") + " > " + (folder / "run.log").string() + " 2>&1";
        // EXPECT rather than ASSERT: a failed run still reaches the copy below, so its log and
        // pictures can be kept.
        EXPECT_EQ(std::system(command.c_str()), 0) << "the run failed";
        if (const char* keep = std::getenv("NX_MENU_POPUPS_DEMO_KEEP"))
            std::filesystem::copy(folder, keep,
                                  std::filesystem::copy_options::recursive |
                                      std::filesystem::copy_options::overwrite_existing);
    }

    Screenshot shot(const char* name) const { return Screenshot(folder / name); }
};

} // namespace

TEST_F(MenuPopupsDemoTest, TheOutOfEnergyPopupSellsTheRoyalBundle)
{
    writeProgress([] {
        writePrefsInt(ENERGY_CURRENT, 0);
        writePrefsInt(ENERGY_REFUEL_SPEED, 600);
        Preferences::instance->setDoubleForKey(NX3::systemSeconds(), ENERGY_TIMESTAMP, false);
    });
    runScript(621);
    {
        SCOPED_TRACE("the popup over the map: its frame, the countdown, the refill's price tag, the bundle's card");
        const Screenshot popup = shot("1-out-of-energy.png");
        ASSERT_TRUE(popup.loaded());
        EXPECT_TRUE(near(popup.at(60, 300), kEnergyPopupFrame)) << popup.at(60, 300);
        // Counts dark pixels in a 160 by 35 area, over 150 of 5600, instead of reading the digits,
        // which depend on the time elapsed since seeding.
        EXPECT_GT(popup.countInRect(240, 330, 400, 365, isDark), 150) << "the countdown's digits";
        EXPECT_TRUE(near(popup.at(240, 575), kRefillTag)) << popup.at(240, 575);
        EXPECT_TRUE(near(popup.at(320, 740), kBundleCard)) << popup.at(320, 740);
    }
    {
        SCOPED_TRACE("the bundle bought: the thank-you's heart");
        const Screenshot thanks = shot("2-thank-you.png");
        ASSERT_TRUE(thanks.loaded());
        EXPECT_TRUE(near(thanks.at(320, 470), kThanksHeart)) << thanks.at(320, 470);
    }
    // Opens the run's own copy, not the seeded preferences; std::system has returned by now, so
    // the program's shell command has finished.
    const NX3::PropertyStore disk((folder / "home" / "data" / "userdefaults.nxps").string());
    EXPECT_TRUE(disk.get("royalbundle").boolValue()) << "the bundle is bought";
    EXPECT_EQ(disk.get("org.nxkit.mok2.hat4").int64Value(), 2) << "its hat is worn";
}
