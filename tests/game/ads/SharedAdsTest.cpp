/*
 * Checks that the systems SharedAds hands out take their ad units from the build table and ask the
 * scripted display-ad client for ads. The fixture fills the table and the scripts first; a test
 * then stores an age, requests or preloads, and calls update on the client, which is when the
 * scripted answer arrives. The banner system outlives a reset while the video interstitial is made
 * anew, so the tests must put back what they change in the table and take their observers off
 * again.
 */
#include "game/ads/SharedAds.h"
#include "game/shell/BuildTable.h"
#include "game/shell/PlayerSettings.h"
#include "nxad/AdDevice.h"
#include "nxad/AdSettings.h"
#include "nxkit/app/Application.h"
#include "nxkit/core/EventBus.h"
#include "nxkit/core/Services.h"
#include "nxkit/platform/host/DisplayAdClient.h"
#include "tests/game/shell/ShellTestSupport.h"

#include <gtest/gtest.h>

// The ad systems and the scripted client are process-wide, and the systems read their ad units on
// first use: each test starts from reset interstitials and a client that has recorded nothing.

namespace {

// The build table holds bare pointers; these arrays have static storage, so an entry still points
// at live text after its test has ended.
const char kPhoneUnit[] = "/42/mok2_ios_smt_banner";
const char kTabletUnit[] = "/42/mok2_ios_tblt_banner";
// Put into both the phone and the tablet slot, so the reset test holds on either kind of device.
const char kOtherVideoUnit[] = "/42/mok2_ios_other_video";

// Has to be added before the request, because a request without an age reports its failure before
// it returns.
class SystemReports : public nxad::AdBannerSystemObserver {
public:
    void onBannerRequestFailed() override { ++failed; }
    void onBannerReceived() override { ++received; }
    int failed = 0;
    int received = 0;
};

class BannerReports : public nxad::AdBannerObserver {
public:
    void onBannerShowingFinished(nxad::AdBanner*) override { ++shown; }
    void onBannerHidingFinished(nxad::AdBanner*) override { }
    void onBannerCloseButtonPressed(nxad::AdBanner*) override { }
    void onBannerClicked(nxad::AdBanner*) override { }
    int shown = 0;
};

class SharedAdsTest : public ShellPreferencesTest {
protected:
    void SetUp() override
    {
        ShellPreferencesTest::SetUp();
        // the systems read the build table on first use: an earlier test may have made them
        SharedAds::reset();
        // TearDown releases the services, so the bus and the ad settings are registered again for
        // each test.
        NX3::registerEventBus(NX3::Services::instance());
        nxad::registerAdSettings(NX3::Services::instance());
        // Must come before the new scripts are set, or it would wipe them too.
        client().forgetScripts();
        buildTable[BT_PHONE_BANNER_UNIT] = kPhoneUnit;
        // The slot after the phone unit is the tablet's; both units get a fill, so the outcome
        // does not depend on the device.
        buildTable[BT_PHONE_BANNER_UNIT + 1] = kTabletUnit;
        DisplayAdUnitScript fill;
        fill.kind = DisplayAdUnitScript::Fill;
        client().setUnitScript(kPhoneUnit, fill);
        client().setUnitScript(kTabletUnit, fill);
    }

    void TearDown() override
    {
        NX3::Services::instance()->releaseAll();
        ShellPreferencesTest::TearDown();
    }

    static DisplayAdClient& client() { return DisplayAdClient::instance(); }
    // Makes the same choice the banner system is expected to make, so the request check works on
    // phone and tablet.
    static std::string deviceUnit() { return nxad::isTablet() ? kTabletUnit : kPhoneUnit; }

    /// Present but not started: its root controller shows no screen.
    NX::Application application;
};

} // namespace

TEST_F(SharedAdsTest, TheBannerSystemAsksTheAdServerOnlyOnceAnAgeIsStored)
{
    const std::shared_ptr<nxad::AdBannerSystem> system = SharedAds::regularBannerSystem();
    EXPECT_EQ(SharedAds::regularBannerSystem(), system) << "one system for the process";
    SystemReports reports;
    system->addObserver(&reports);

    system->request();
    EXPECT_EQ(reports.failed, 1) << "no age yet: the request fails at once";
    EXPECT_FALSE(system->isRequesting());
    // Gives a request that had slipped through the chance to reach lastRequests, so the empty list
    // below means something.
    client().update();
    EXPECT_TRUE(client().lastRequests.empty()) << "and no ad is asked for";

    setUserAge(30);
    // The same system is asked again: the earlier failure leaves it able to request once the age
    // is there.
    system->request();
    EXPECT_TRUE(system->isRequesting());
    client().update();
    EXPECT_EQ(reports.received, 1);
    ASSERT_TRUE(system->isReady());
    EXPECT_EQ(system->getDescription(), "direct");
    EXPECT_EQ(client().lastRequests.count(deviceUnit()), 1u) << "the device's unit from the build table";
    // The system lives on after the test while reports is a local, so its pointer has to be taken
    // out here.
    system->removeObserver(&reports);
}

TEST_F(SharedAdsTest, AResetMakesTheInterstitialsAgainFromTheBuildTableOfThatTime)
{
    const std::shared_ptr<nxad::AdBannerSystem> banners = SharedAds::regularBannerSystem();
    // Made from the old table entries, before they are changed below.
    const std::shared_ptr<nxad::InterstitialSystem> before = SharedAds::videoInterstitialSystem();
    const char* const saved[2] = {buildTable[BT_PHONE_VIDEO_UNIT], buildTable[BT_PHONE_VIDEO_UNIT + 1]};
    buildTable[BT_PHONE_VIDEO_UNIT] = kOtherVideoUnit;
    buildTable[BT_PHONE_VIDEO_UNIT + 1] = kOtherVideoUnit;
    DisplayAdUnitScript fill;
    fill.kind = DisplayAdUnitScript::Fill;
    client().setUnitScript(kOtherVideoUnit, fill);
    setUserAge(30);

    SharedAds::reset();
    const std::shared_ptr<nxad::InterstitialSystem> after = SharedAds::videoInterstitialSystem();
    // The variable before still holds the old system, so its address cannot be reused and
    // different pointers do mean a new object.
    EXPECT_NE(after, before);
    EXPECT_EQ(SharedAds::regularBannerSystem(), banners) << "the banner controller holds it for the process";
    after->preload();
    client().update();
    EXPECT_EQ(client().lastRequests.count(kOtherVideoUnit), 1u) << "the unit the table names now";

    buildTable[BT_PHONE_VIDEO_UNIT] = saved[0];
    buildTable[BT_PHONE_VIDEO_UNIT + 1] = saved[1];
    // Drops the system made with the other unit, so a later test builds its own from the restored
    // table.
    SharedAds::reset();
}

// A banner of the system is drawn in the regular panel: with no screen to show it on,
// showing never finishes (a banner without a panel would report at once).
TEST_F(SharedAdsTest, ItsBannersComeWithTheRegularPanel)
{
    setUserAge(30);
    const std::shared_ptr<nxad::AdBannerSystem> system = SharedAds::regularBannerSystem();
    system->request();
    client().update();
    std::unique_ptr<nxad::AdBanner> banner = system->takeBanner();
    ASSERT_NE(banner, nullptr);
    EXPECT_FALSE(system->isReady()) << "taken";
    BannerReports reports;
    banner->addObserver(&reports);
    banner->show(false);
    EXPECT_EQ(reports.shown, 0);
    // Locals are destroyed in reverse order, reports before banner, so the banner must forget it
    // first.
    banner->removeObserver(&reports);
}

// Runs without the fixture, so it scripts no unit and never updates the client.
TEST(SharedVideoAds, TheStandInSystemAsksAndIsNeverReady)
{
    const std::shared_ptr<nxad::InterstitialSystem> video = SharedAds::videoInterstitialSystem();
    ASSERT_NE(video, nullptr);
    EXPECT_EQ(video, SharedAds::videoInterstitialSystem()) << "one system for the process";
    video->preload();
    EXPECT_FALSE(video->isReady());
    bool failed = false;
    // The callback writes to a local and is checked right after the call, so show has to report
    // the failure before it returns.
    video->show([&failed](const nxad::InterstitialSystem::ShowResult& result) {
        failed = result.status == nxad::InterstitialSystem::ShowResult::Failed;
    });
    EXPECT_TRUE(failed) << "nothing to show";
}
