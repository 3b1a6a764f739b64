#include "tests/game/app/DemoScreenshot.h"
#include "tests/game/app/ScreenDigits.h"
#include "tests/game/app/SeededHome.h"

#include "nxkit/core/ZString.h"

#include <gtest/gtest.h>
#include <json/json.h>

#include <filesystem>
#include <fstream>
#include <string>

namespace {

/// The popups' panel, the present's title ribbon, wrapped gift, chest of coins, the chest's number and the collect
/// button in the sample art; the map's coins pot, bright and under the popups' dimming.
constexpr Rgb kPresentPanel{246, 235, 210};
constexpr Rgb kPresentRibbon{146, 129, 205};
constexpr Rgb kWrappedGift{232, 80, 58};
constexpr Rgb kChestCoins{242, 194, 48};
constexpr Rgb kChestNumber{249, 207, 1};
constexpr Rgb kCollectButton{40, 114, 171};
constexpr Rgb kPotGold{242, 194, 48};
constexpr Rgb kDimmedPot{121, 97, 24};
/// Where the pot's coins stand on the map as it opens; the status bar's figures are the big font's 40 px digits.
constexpr int kPotSpot[] = {300, 104};
constexpr int kPresentFigurePixels = 40;

/// The committed preferences of a player whose come-back present waits: each value written under its key.
void seedPresentPreferences(const std::filesystem::path& fixture)
{
    std::ifstream in(fixture);
    Json::Value values;
    ASSERT_TRUE(Json::Reader().parse(in, values)) << fixture;
    for (const std::string& key : values.getMemberNames()) {
        ZString* name = ZString::createWithStdString(key);
        if (values[key].isBool())
            writePrefsBool(name, values[key].asBool());
        else
            writePrefsInt(name, values[key].asInt());
    }
}

/// The built program over a data folder seeded from the committed fixture, playing the committed present script.
class PresentDemoTest : public DemoRunTest {
protected:
    void SetUp() override
    {
        DemoRunTest::SetUp();
        const std::filesystem::path fixture = std::filesystem::path(NX_SOURCE_DIR) / "demo" / "present-home.json";
        seedHome(folder / "home", "{}", [&fixture] { seedPresentPreferences(fixture); });
        runProgramInFolder(folder / "shots", folder / "home", demoScriptFlag("present"), kLastFrame,
                           folder / "present.log");
    }

    Screenshot shot(const char* name) const { return Screenshot(folder / "shots" / (std::string(name) + ".png")); }

    static constexpr int kLastFrame = 700;
};

} // namespace

TEST_F(PresentDemoTest, ThePresentsCoinsGoIntoTheBarAndThePotOffersTheNoAdsPopup)
{
    {
        SCOPED_TRACE("the map opens the present over the dimmed map: its title ribbon and the wrapped gift");
        const Screenshot present = shot("01-present");
        ASSERT_TRUE(present.loaded());
        EXPECT_TRUE(near(present.at(60, 400), kPresentPanel)) << present.at(60, 400);
        EXPECT_TRUE(near(present.at(320, 270), kPresentRibbon)) << present.at(320, 270);
        EXPECT_TRUE(near(present.at(320, 640), kWrappedGift)) << present.at(320, 640);
        EXPECT_TRUE(near(present.at(kPotSpot[0], kPotSpot[1]), kDimmedPot))
            << "the map dimmed " << present.at(kPotSpot[0], kPotSpot[1]);
    }
    {
        SCOPED_TRACE("a tap bursts the gift: the chest with its coins and their number, the collect button");
        const Screenshot open = shot("02-gift-open");
        ASSERT_TRUE(open.loaded());
        EXPECT_TRUE(near(open.at(320, 470), kChestCoins)) << open.at(320, 470);
        EXPECT_GT(open.countInRect(280, 538, 360, 568, [](Rgb c) { return near(c, kChestNumber); }), 60)
            << "the chest's number, on its plate under the coins";
        EXPECT_TRUE(near(open.at(370, 720), kCollectButton)) << open.at(370, 720);
    }
    {
        SCOPED_TRACE("collect: the popup closes and the status bar counts up to the 120 coins");
        const Screenshot counting = shot("03-counting");
        const Screenshot collected = shot("04-collected");
        ASSERT_TRUE(counting.loaded() && collected.loaded());
        EXPECT_NE(readDigits(counting, kCoinsFigure, isLight, kPresentFigurePixels), "120") << "still counting";
        EXPECT_EQ(readDigits(collected, kCoinsFigure, isLight, kPresentFigurePixels), "120");
        EXPECT_FALSE(near(collected.at(60, 400), kPresentPanel)) << "the popup closed";
        EXPECT_TRUE(near(collected.at(kPotSpot[0], kPotSpot[1]), kPotGold))
            << "the coins pot " << collected.at(kPotSpot[0], kPotSpot[1]);
    }
    {
        SCOPED_TRACE("a tap on the coins pot: no video is ever ready, so the no-ads popup opens");
        const Screenshot noAds = shot("05-no-ads");
        ASSERT_TRUE(noAds.loaded());
        EXPECT_TRUE(near(noAds.at(60, 400), kPresentPanel)) << "the popup's frame " << noAds.at(60, 400);
        EXPECT_TRUE(near(noAds.at(320, 620), kOkButton)) << noAds.at(320, 620);
        EXPECT_GT(noAds.countInRect(100, 420, 540, 510, isDark), 300) << "its text";
    }
    const NX3::PropertyValue stored = storedPreference(folder / "home", "PREFS_COME_BACK_PRESENT_AMOUNT");
    EXPECT_EQ(stored.int64Value(), 0) << "the present is spent";
}

namespace {

/// The connect popup's picture in the sample art (the globe between the two friends), and the first pack's page
/// under the popups' dimming.
constexpr Rgb kConnectPicture{124, 196, 240};
constexpr Rgb kDimmedPage{23, 47, 37};

/// The built program over the data folder of a player who won the whole first pack.
class PackWonDemoTest : public DemoRunTest {};

} // namespace

// With the whole first pack won the map's entry chain offers the social connection: its popup stands over the
// dimmed map at its own size, leaving the map and the status bar in view around it.
TEST_F(PackWonDemoTest, TheConnectPopupOnTheMapLeavesTheStatusBarInView)
{
    seedHome(folder / "home", "{}", [] {
        skipIntro();
        winFirstLevels(12);
        writePrefsBool(ZString::createWithUtf8("PREFS_SPIN_TO_WIN_SPIN_OPENED"), true);
    });
    runProgramInFolder(folder / "shots", folder / "home", demoScriptFlag("coin-fruits"), 480, folder / "run.log");
    const Screenshot map(folder / "shots" / "popup.png");
    ASSERT_TRUE(map.loaded());
    EXPECT_TRUE(near(map.at(320, 420), kConnectPicture)) << "the popup's picture " << map.at(320, 420);
    EXPECT_TRUE(near(map.at(60, 400), kPresentPanel)) << "its panel " << map.at(60, 400);
    EXPECT_EQ(map.countInRect(0, 0, 640, 200, [](Rgb c) { return near(c, kConnectPicture); }), 0)
        << "nothing of it over the status bar";
    EXPECT_TRUE(near(map.at(600, 200), kDimmedPage)) << "the map around it " << map.at(600, 200);
}
