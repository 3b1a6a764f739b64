#include "tests/game/app/DemoScreenshot.h"
#include "tests/game/app/SeededHome.h"

#include "game/features/coinfruits/State.h"
#include "game/shell/EnergyHelper.h"
#include "nxkit/core/Clock.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

namespace {

/// The popups' panel, the start popup's picture (a gold coin), the ribbon, the button and the body text in the sample
/// art.
constexpr Rgb kCoinFruitsPanel{246, 235, 210};
constexpr Rgb kCoinFruitsPicture{242, 194, 48};
constexpr Rgb kCoinFruitsRibbon{146, 129, 205};
constexpr Rgb kCoinFruitsButton{184, 227, 230};
constexpr Rgb kCoinFruitsText{30, 95, 132};

/// A cached configuration whose coin-fruits node is switched on or off.
std::string coinFruitsConfiguration(bool enabled)
{
    return std::string("<response><config_id>coins</config_id><parameters><coin_fruits enabled=\"") +
           (enabled ? "true" : "false") + "\" level_interval=\"3\"/></parameters></response>";
}

/// The built program over the data folder of a player who won the six levels before the first coin level, with
/// little energy left, the configuration of an earlier run in its caches folder.
class CoinFruitsDemoTest : public DemoRunTest {
protected:
    void run(const std::string& name, bool enabled)
    {
        std::filesystem::create_directories(folder / "home" / "cache");
        std::ofstream(folder / "home" / "cache" / "servconfig.xml") << coinFruitsConfiguration(enabled);
        runProgramInFolder(folder / name, folder / "home", demoScriptFlag("coin-fruits"), kLastFrame,
                           folder / (name + ".log"));
    }

    Screenshot shot(const std::string& run, const std::string& name) const
    {
        return Screenshot(folder / run / (name + ".png"));
    }

    NX3::PropertyValue stored(const std::string& key) const { return storedPreference(folder / "home", key); }

    /// The popup's frame with its ribbon, title, text and button: `picture` in the picture's place.
    static void expectPopup(const Screenshot& popup, bool (*picture)(Rgb))
    {
        ASSERT_TRUE(popup.loaded());
        EXPECT_TRUE(near(popup.at(60, 300), kCoinFruitsPanel)) << "the panel " << popup.at(60, 300);
        EXPECT_GT(popup.countInRect(210, 330, 430, 480, picture), 12000) << "the picture";
        const auto ribbon = [](Rgb c) { return near(c, kCoinFruitsRibbon); };
        EXPECT_GT(popup.countInRect(80, 230, 300, 295, ribbon), 8000) << "the ribbon's left end";
        EXPECT_GT(popup.countInRect(340, 230, 560, 295, ribbon), 8000) << "its mirrored right end";
        EXPECT_EQ(popup.countInRect(600, 230, 640, 295, ribbon), 0) << "within the panel";
        EXPECT_GT(popup.countInRect(160, 250, 480, 285, isDark), 300) << "the title on it";
        EXPECT_GT(popup.countInRect(100, 515, 540, 595, [](Rgb c) { return near(c, kCoinFruitsText, 40); }), 500)
            << "the text";
        EXPECT_GT(popup.countInRect(180, 635, 500, 715, [](Rgb c) { return near(c, kCoinFruitsButton); }), 15000)
            << "the button";
        EXPECT_GT(popup.countInRect(230, 650, 410, 690, isDark), 80) << "its caption";
    }

    /// The popup gone: no panel, picture or button where it stood.
    static void expectClosed(const Screenshot& after)
    {
        ASSERT_TRUE(after.loaded());
        EXPECT_FALSE(near(after.at(60, 300), kCoinFruitsPanel)) << after.at(60, 300);
        // the start hub behind it shows a goal's star, whose rim blends through the picture's gold at a few pixels
        EXPECT_LT(after.countInRect(210, 330, 430, 480, [](Rgb c) { return near(c, kCoinFruitsPicture); }), 100);
        EXPECT_EQ(after.countInRect(180, 635, 500, 715, [](Rgb c) { return near(c, kCoinFruitsButton); }), 0);
    }

    static constexpr int kLastFrame = 580;
};

} // namespace

TEST_F(CoinFruitsDemoTest, TheMapStartsTheEventAndEndsItWhenTheServerSwitchesItOff)
{
    int32_t fullPool = 0;
    seedHome(folder / "home", "{}", [&fullPool] {
        skipIntro();
        winFirstLevels(6);
        writePrefsInt(ENERGY_CURRENT, 3);
        writePrefsInt(ENERGY_REFUEL_SPEED, 600);
        Preferences::instance->setDoubleForKey(NX3::systemSeconds(), ENERGY_TIMESTAMP, false);
        fullPool = EnergyHelper::getMaxPool();
    });
    {
        SCOPED_TRACE("switched on: the start popup; its button starts the event and opens level 6's start hub");
        run("on", true);
        expectPopup(shot("on", "popup"), [](Rgb c) { return near(c, kCoinFruitsPicture); });
        expectClosed(shot("on", "closed"));
        EXPECT_TRUE(stored(mok2::coinfruits::State::kEventActiveKey).boolValue()) << "the event is active";
        EXPECT_EQ(stored("ENERGY_CURRENT").int64Value(), fullPool) << "the energy is full";
    }
    {
        SCOPED_TRACE("switched off: the end popup; its button ends the event");
        run("off", false);
        expectPopup(shot("off", "popup"),
                    [](Rgb c) { return !near(c, kCoinFruitsPanel) && !near(c, kCoinFruitsPicture); });
        expectClosed(shot("off", "closed"));
        EXPECT_FALSE(stored(mok2::coinfruits::State::kEventActiveKey).boolValue()) << "the event ended";
    }
}
