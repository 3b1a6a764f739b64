#include "tests/game/app/DemoScreenshot.h"
#include "tests/game/app/ScreenDigits.h"
#include "tests/game/app/SeededHome.h"

#include "game/shell/PreferenceValues.h"
#include "nxkit/core/Preferences.h"
#include "nxkit/core/PropertyStore.h"
#include "nxkit/core/ZString.h"
#include "nxkit/platform/host/AnalyticsEventLog.h"

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <regex>
#include <string>

namespace {

// 08:00 UTC: the first mission's window runs to noon
const std::string kClock = "--clock 1781856000";
constexpr double kClockSeconds = 1781856000.0;
constexpr int kLastFrame = 1600;
/// The frame the banner starts to rise at; the script's banner screenshots follow it by 0.25, 1.5 and 3.2 s.
constexpr int kBannerFrame = 1061;

/// What an earlier run left in the caches folder: the briefing strip may show on the start hub and the missions
/// widget's edition is the one the player was drawn into.
const char* const kCachedConfiguration = R"(<response><config_id>missions-demo</config_id><parameters>
<ad_config><briefing_frequency count="5" time_min="0"/></ad_config>
<mok2_challenges_widget><percent val="100"/><edition val="demo"/></mok2_challenges_widget></parameters></response>)";

constexpr Rgb kSmallRewardIcon{186, 116, 59};
/// The start hub's strip shows the reward's gold coins.
constexpr Rgb kHubRewardCoins{242, 194, 48};
constexpr Rgb kHubMissionStrip{58, 123, 200};
constexpr Rgb kTitleLine{152, 76, 0};
constexpr Rgb kSecondLine{182, 32, 0};
/// The reward popup's cream frame, its OK button and a mission row as the sample bundle paints them.
constexpr Rgb kPopupFrame{246, 235, 210};
constexpr Rgb kPopupOkButton{40, 114, 171};
constexpr Rgb kMissionRow{220, 238, 255};
/// The dark plate the chest's count stands on.
constexpr Rgb kCountPlate{106, 42, 28};

bool isBannerPanel(Rgb c)
{
    return near(c, kMissionBanner);
}
bool isTitleLine(Rgb c)
{
    return near(c, kTitleLine, 40);
}
bool isSecondLine(Rgb c)
{
    return near(c, kSecondLine, 40);
}
bool isPopupFrame(Rgb c)
{
    return near(c, kPopupFrame);
}
bool isOkButton(Rgb c)
{
    return near(c, kPopupOkButton);
}
bool isMissionRow(Rgb c)
{
    return near(c, kMissionRow);
}
/// The reward popup's count of coins, in the chest's gold.
bool isRewardCount(Rgb c)
{
    return near(c, Rgb{249, 207, 1}, 30);
}

/// The status bar's white figures under a popup's half-black dimming.
bool isDimmedLight(Rgb c)
{
    return c.r > 115 && c.g > 115 && c.b > 115;
}

/// The status bar draws its figures in the big font, prerendered at 40 px (and scaled by 0.85).
constexpr int kStatusFigurePixels = 40;

std::string coinsFigure(const Screenshot& map)
{
    return readDigits(map, kCoinsFigure, isLight, kStatusFigurePixels);
}

/// The committed missions script through the real start-up path at a set clock, in one run: a returning player
/// with the missions widget opens the start hub, wins 1-1, which completes the first mission; the banner over the
/// result screen; the map's reward popup and its claim.
class MissionsDemoTest : public DemoRunTest {
protected:
    void SetUp() override
    {
        DemoRunTest::SetUp();
        seedHome(home(), "{}", [] {
            skipIntro();
            writePrefsBool(ZString::createWithUtf8("PREFS_MISSION_WIDGET_ENABLED"), true);
            Preferences::instance->setStringForKey(ZString::createWithUtf8("demo"),
                                                   ZString::createWithUtf8("PREFS_MISSION_WIDGET_EDITION"), false);
        });
        std::filesystem::create_directories(home() / "cache");
        std::ofstream(home() / "cache" / "servconfig.xml") << cachedConfiguration();
        runProgramInFolder(folder / "shots", home(), demoScriptFlag("missions") + " " + kClock, kLastFrame,
                           folder / "run.log");
    }

    /// What the earlier run left in the caches folder.
    virtual std::string cachedConfiguration() const { return kCachedConfiguration; }

    std::filesystem::path home() const { return folder / "home"; }
    Screenshot shot(const char* name) const { return Screenshot(folder / "shots" / (std::string(name) + ".png")); }

    /// The coins the run's stored wallet holds (the bundle id's counters in the user defaults): free ones, and
    /// with `paid` the bought ones as well, as the status bar counts them.
    int64_t storedCoins(bool paid = false) const
    {
        const NX3::PropertyStore disk((home() / "data" / "userdefaults.nxps").string());
        return disk.get("org.nxkit.mok2.coins_free").int64Value() +
               (paid ? disk.get("org.nxkit.mok2.coins").int64Value() : 0);
    }
};

} // namespace

TEST_F(MissionsDemoTest, TheFirstMissionFromTheHubToItsRewardClaimedOnTheMap)
{
    const std::string log = readLog(folder / "run.log");
    {
        SCOPED_TRACE("the start hub's strip shows the first mission: its reward icon and its text");
        const Screenshot hub = shot("hub");
        ASSERT_TRUE(hub.loaded());
        EXPECT_TRUE(near(hub.at(50, 905), kHubRewardCoins)) << hub.at(50, 905);
        EXPECT_TRUE(near(hub.at(300, 900), kHubMissionStrip)) << hub.at(300, 900);
        EXPECT_GT(hub.countInRect(110, 900, 300, 945, isLight), 100) << "the mission's text";
    }
    std::smatch rose;
    ASSERT_TRUE(std::regex_search(log, rose, std::regex("A mission banner rises at ([0-9.]+) s"))) << log;
    // the clock moves before each frame: frame i runs at i + 1 sixtieths
    ASSERT_EQ(static_cast<int>(std::lround((std::stod(rose[1]) - kClockSeconds) * 60.0)) - 1, kBannerFrame)
        << "the win moved: the script's banner screenshots must follow it";
    {
        SCOPED_TRACE("0.25 s: the banner rises over the result screen");
        const Screenshot rising = shot("banner-rising");
        ASSERT_TRUE(rising.loaded());
        EXPECT_TRUE(isBannerPanel(rising.at(480, 952))) << rising.at(480, 952);
        EXPECT_FALSE(isBannerPanel(rising.at(480, 866))) << "not up yet " << rising.at(480, 866);
    }
    {
        SCOPED_TRACE("1.5 s: the banner stands on the bottom edge with its icon and both lines");
        const Screenshot held = shot("banner-held");
        ASSERT_TRUE(held.loaded());
        expectResultScreen(held);
        EXPECT_TRUE(isBannerPanel(held.at(480, 866))) << held.at(480, 866);
        EXPECT_TRUE(near(held.at(160, 910), kSmallRewardIcon)) << "the small reward's icon " << held.at(160, 910);
        EXPECT_GT(held.countInRect(224, 870, 424, 908, isTitleLine), 20) << "the mission's text";
        EXPECT_GT(held.countInRect(224, 912, 424, 944, isSecondLine), 20) << "the accomplished line";
        // below the result screen's three buttons: each lower edge shows its button (the next button's light rim
        // bounces over its face), not the banner
        for (int x : {140, 320, 500}) {
            const Rgb face = held.at(x - 35, 800);
            EXPECT_FALSE(isBannerPanel(held.at(x, 848))) << "button at " << x << ": " << held.at(x, 848);
            if (x != 500) {
                EXPECT_TRUE(near(held.at(x, 848), face)) << "button at " << x << ": " << held.at(x, 848) << " not " << face;
            }
        }
    }
    {
        SCOPED_TRACE("3.2 s: sunk and gone");
        const Screenshot sunk = shot("banner-gone");
        ASSERT_TRUE(sunk.loaded());
        EXPECT_FALSE(isBannerPanel(sunk.at(480, 952))) << sunk.at(480, 952);
        EXPECT_FALSE(isBannerPanel(sunk.at(300, 940))) << sunk.at(300, 940);
    }
    std::smatch offered;
    ASSERT_TRUE(std::regex_search(log, offered, std::regex("Mission 1 reward offered: ([0-9]+) gold"))) << log;
    const int32_t coins = std::stoi(offered[1]);
    EXPECT_GT(coins, 0);
    EXPECT_EQ(countOf(log, "Mission 1 rewarded: " + std::to_string(coins) + " gold"), 1u) << "the shown reward";
    EXPECT_EQ(countOf(log, "rewarded:"), 1u) << "one grant";
    EXPECT_GT(log.find("rewarded:"), log.find("reward offered:")) << "granted when the popup closes, not before";
    {
        SCOPED_TRACE("the map offers the mission's reward; its OK claims it, the list follows, the status bar counts");
        const Screenshot popup = shot("reward-popup");
        const Screenshot list = shot("missions-list");
        const Screenshot before = shot("map-before");
        const Screenshot after = shot("map-after");
        ASSERT_TRUE(popup.loaded() && list.loaded() && before.loaded() && after.loaded());
        EXPECT_GT(popup.countInRect(60, 460, 580, 540, isPopupFrame), 20000) << "the popup's frame";
        EXPECT_GT(popup.countInRect(160, 705, 480, 785, isOkButton), 15000) << "its OK button";
        EXPECT_GT(popup.countInRect(90, 340, 550, 430, isMissionRow), 10000) << "the mission's row";
        EXPECT_LT(list.countInRect(160, 705, 480, 785, isOkButton), 1000) << "closed by its OK";
        // inside the frame, from its top down: the title (dark, above the mission's row), then the row, then the
        // chest with the reward's count at its foot, clear above the OK button
        int frameTop = 0;
        while (frameTop < popup.height() && !isPopupFrame(popup.at(60, frameTop)))
            ++frameTop;
        EXPECT_GT(popup.countInRect(100, frameTop, 540, 330, isDark), 200) << "the title inside the frame from " << frameTop;
        int okTop = 450;
        while (okTop < popup.height() && !isOkButton(popup.at(320, okTop)))
            ++okTop;
        int countBottom = -1;
        for (int y = okTop - 120; y < okTop; ++y)
            countBottom = popup.countInRect(280, y, 360, y + 1, isRewardCount) > 0 ? y : countBottom;
        ASSERT_GE(countBottom, 0) << "the reward's count above the OK at " << okTop;
        EXPECT_GT(okTop - countBottom, 8) << "whole, not cut by the OK button's top at " << okTop;
        // the count stands whole on its dark plate under the chest, not half over the coin's rim
        int countTop = countBottom;
        while (countTop > 0 && popup.countInRect(280, countTop - 1, 360, countTop, isRewardCount) > 0)
            --countTop;
        EXPECT_GE(countBottom - countTop, 10) << "a count tall enough to read, rows " << countTop << " to " << countBottom;
        for (int y : {countTop - 3, (countTop + countBottom) / 2, countBottom + 3})
            EXPECT_TRUE(near(popup.at(284, y), kCountPlate)) << "the plate behind the count at row " << y << ": " << popup.at(284, y);
        EXPECT_GT(list.countInRect(90, 420, 550, 620, isMissionRow), 20000) << "then the list of the running missions";
        EXPECT_LT(after.countInRect(90, 420, 550, 620, isMissionRow), 1000) << "the list closed";
        EXPECT_EQ(readDigits(before, kCoinsFigure, isDimmedLight, kStatusFigurePixels),
                  std::to_string(storedCoins(true) - coins))
            << "before the claim, under the popup's dimming";
        EXPECT_EQ(coinsFigure(after), std::to_string(storedCoins(true))) << "the mission's coins counted, no longer dimmed";
    }
    int64_t gained = 0;
    int missionGains = 0;
    for (const Json::Value& record : NX3::Host::AnalyticsEventLog::readAll((home() / "data" / "analytics").string(), "events")) {
        if (record["name"] != "CURRENCY_HARD_GAINED")
            continue;
        gained += record["parameters"]["value"].asInt();
        if (record["parameters"]["reason"] == "mission") {
            ++missionGains;
            EXPECT_EQ(record["parameters"]["value"].asInt(), coins);
        }
    }
    EXPECT_EQ(missionGains, 1) << "one grant, with the missions' reason";
    EXPECT_EQ(storedCoins(), gained) << "the stored wallet holds the level's coins and the mission's";
}

namespace {

/// The same run with the first mission's small reward a hat, as a configuration's missions section may give it.
class MissionHatDemoTest : public MissionsDemoTest {
protected:
    std::string cachedConfiguration() const override
    {
        std::string configuration = kCachedConfiguration;
        configuration.insert(configuration.find("</parameters>"),
                             "<missions_config><rewards><small><inapp probab=\"1\" name=\"hat2\"/></small></rewards>"
                             "<missions><mission id=\"1\" queue=\"1\" type=\"level_on_pack\" count=\"1\" "
                             "reward=\"small\"/></missions></missions_config>");
        return configuration;
    }
};

} // namespace

// The popup shows the hat itself in the gift's round, not only the wrapped gift, and names it on a line of its own
// between the gift and the OK button; the OK claims the hat.
TEST_F(MissionHatDemoTest, AHatPrizeIsShownAndNamed)
{
    const std::string log = readLog(folder / "run.log");
    EXPECT_EQ(countOf(log, "Mission 1 reward offered: 1 inapp"), 1u) << log;
    EXPECT_EQ(countOf(log, "Mission 1 rewarded: 1 inapp"), 1u) << log;
    const Screenshot popup = shot("reward-popup");
    ASSERT_TRUE(popup.loaded());
    // the sample hat's blue crown and its white brim
    EXPECT_GT(popup.countInRect(260, 490, 380, 600, [](Rgb c) { return near(c, {62, 111, 209}, 12); }), 400)
        << "the hat in the gift " << popup.at(318, 545);
    EXPECT_GT(popup.countInRect(260, 490, 380, 600, isLight), 150) << "the hat's brim";
    int okTop = 600;
    while (okTop < popup.height() && !isOkButton(popup.at(320, okTop)))
        ++okTop;
    const auto isNameInk = [](Rgb c) { return near(c, {2, 85, 163}, 40); };
    EXPECT_GT(popup.countInRect(100, okTop - 50, 540, okTop, isNameInk), 300) << "the hat's name above the OK at " << okTop;
    EXPECT_EQ(popup.countInRect(100, 600, 540, okTop - 50, isNameInk), 0) << "on its own line, under the gift";
}
