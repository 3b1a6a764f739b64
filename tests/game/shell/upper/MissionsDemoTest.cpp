#include "nxkit/core/PropertyStore.h"
#include "nxkit/platform/host/AnalyticsEventLog.h"
#include "tests/game/shell/upper/DemoScreenshot.h"

#include <gtest/gtest.h>

#include <cmath>
#include <regex>
#include <string>
#include <vector>

namespace {

// 08:00 UTC: the first mission's window runs to noon
const std::string kClock = "--clock 1781856000";
constexpr double kClockSeconds = 1781856000.0;

constexpr Rgb kSmallRewardIcon{186, 116, 59};
constexpr Rgb kTitleLine{255, 144, 0};
constexpr Rgb kSecondLine{197, 56, 0};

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
/// The popup's cream frame, its OK button and a mission row as the sample bundle paints them.
bool isPopupFrame(Rgb c)
{
    return near(c, Rgb{246, 235, 210});
}
bool isOkButton(Rgb c)
{
    return near(c, Rgb{47, 134, 201});
}
bool isMissionRow(Rgb c)
{
    return near(c, Rgb{236, 144, 188});
}

/// The committed missions script through the real start-up path at a set clock: a fresh install wins the first level,
/// which completes its first mission; the banner over the result screen; the map's reward popup and its claim.
/// Two runs: one to the end, whose log tells when the banner rose, and one that ends on the popup, whose data folder
/// tells what was stored before the claim.
class MissionsDemoTest : public DemoRunTest {
protected:
    /// A run named `name` shooting `frames` (ascending), ending on the last.
    void run(const std::string& name, const std::vector<int>& frames) const
    {
        runDemoToFrames(folder / name, "missions", frames, folder / name / "run.log", {}, kClock);
    }

    Screenshot shotOfFrame(const std::string& name, int frame) const { return shotOf(folder / name, frame); }

    std::string logOf(const std::string& name) const { return readLog(folder / name / "run.log"); }

    /// The free coins the run's stored wallet holds (the bundle id's counter in the user defaults).
    int64_t storedCoins(const std::string& name) const
    {
        const NX3::PropertyStore disk((folder / name / "home" / "data" / "userdefaults.nxps").string());
        return disk.get("org.nxkit.mok2.coins_free").int64Value();
    }
};

} // namespace

TEST_F(MissionsDemoTest, TheFirstMissionsBannerAndItsRewardClaimedOnTheMap)
{
    // the run to the end tells when the banner rose and which reward the map offered and granted
    run("end", {1000});
    const Screenshot end = shotOfFrame("end", 1000);
    ASSERT_TRUE(end.loaded());
    const std::string log = logOf("end");
    std::smatch rose;
    ASSERT_TRUE(std::regex_search(log, rose, std::regex("A mission banner rises at ([0-9.]+) s"))) << log;
    // the clock moves before each frame: frame i runs at i + 1 sixtieths
    const int bannerFrame = static_cast<int>(std::lround((std::stod(rose[1]) - kClockSeconds) * 60.0)) - 1;
    std::smatch offered;
    ASSERT_TRUE(std::regex_search(log, offered, std::regex("Mission 1 reward offered: ([0-9]+) gold"))) << log;
    const int32_t coins = std::stoi(offered[1]);
    EXPECT_GT(coins, 0);
    EXPECT_NE(log.find("Mission 1 rewarded: " + std::to_string(coins) + " gold"), std::string::npos) << "the shown reward";
    EXPECT_EQ(log.find("rewarded:"), log.rfind("rewarded:")) << "one grant";
    int missionGains = 0;
    for (const Json::Value& record : NX3::Host::AnalyticsEventLog::readAll((folder / "end" / "home" / "data" / "analytics").string(), "events")) {
        if (record["name"] == "CURRENCY_HARD_GAINED" && record["parameters"]["reason"] == "mission") {
            ++missionGains;
            EXPECT_EQ(record["parameters"]["value"].asInt(), coins);
        }
    }
    EXPECT_EQ(missionGains, 1) << "one grant, with the missions' reason";
    run("popup", {bannerFrame + 15, bannerFrame + 90, bannerFrame + 192, 940});
    {
        SCOPED_TRACE("0.25 s: the banner rises over the result screen");
        const Screenshot rising = shotOfFrame("popup", bannerFrame + 15);
        ASSERT_TRUE(rising.loaded());
        EXPECT_TRUE(isBannerPanel(rising.at(480, 952))) << rising.at(480, 952);
        EXPECT_FALSE(isBannerPanel(rising.at(480, 846))) << "not up yet " << rising.at(480, 846);
    }
    {
        SCOPED_TRACE("1.5 s: the banner stands on the bottom edge with its icon and both lines");
        const Screenshot held = shotOfFrame("popup", bannerFrame + 90);
        ASSERT_TRUE(held.loaded());
        expectResultScreen(held);
        EXPECT_TRUE(isBannerPanel(held.at(480, 846))) << held.at(480, 846);
        EXPECT_TRUE(near(held.at(160, 900), kSmallRewardIcon)) << "the small reward's icon " << held.at(160, 900);
        EXPECT_GT(held.countInRect(224, 858, 424, 898, isTitleLine), 20) << "the mission's text";
        EXPECT_GT(held.countInRect(224, 904, 424, 940, isSecondLine), 20) << "the accomplished line";
    }
    {
        SCOPED_TRACE("3.2 s: sunk and gone");
        const Screenshot sunk = shotOfFrame("popup", bannerFrame + 192);
        ASSERT_TRUE(sunk.loaded());
        EXPECT_FALSE(isBannerPanel(sunk.at(480, 952))) << sunk.at(480, 952);
        EXPECT_FALSE(isBannerPanel(sunk.at(300, 940))) << sunk.at(300, 940);
    }
    const int64_t before = storedCoins("end") - coins;
    {
        SCOPED_TRACE("the map offers the mission's coins");
        const Screenshot popup = shotOfFrame("popup", 940);
        ASSERT_TRUE(popup.loaded());
        EXPECT_GT(popup.countInRect(60, 460, 580, 540, isPopupFrame), 20000) << "the popup's frame";
        EXPECT_GT(popup.countInRect(160, 570, 480, 640, isOkButton), 15000) << "its OK button";
        EXPECT_GT(popup.countInRect(90, 350, 550, 440, isMissionRow), 10000) << "the mission's row";
        EXPECT_EQ(storedCoins("popup"), before) << "nothing granted before the popup closes";
    }
    EXPECT_LT(end.countInRect(160, 570, 480, 640, isOkButton), 1000) << "closed by its OK";
    EXPECT_GT(end.countInRect(90, 420, 550, 620, isMissionRow), 20000) << "then the list of the running missions";
    EXPECT_EQ(storedCoins("end"), before + coins) << "the stored wallet grew by the coins shown";
}
