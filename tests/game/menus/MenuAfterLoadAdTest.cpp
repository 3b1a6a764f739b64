#include "game/ads/InterstitialAdLogic.h"
#include "game/ads/SharedAds.h"
#include "game/analytics/AnalyticsNames.h"
#include "game/menus/MenuController.h"
#include "game/shell/PlayerSettings.h"
#include "game/shell/PreferenceKeys.h"
#include "nxad/AdSettings.h"
#include "nxad/AdsEvents.h"
#include "nxkit/app/SessionHelper.h"
#include "nxkit/core/EventBus.h"
#include "nxkit/core/IKeyValueStorage.h"
#include "nxkit/core/Preferences.h"
#include "nxkit/core/PreferencesModule.h"
#include "nxkit/core/Services.h"
#include "nxkit/platform/host/NetworkReachability.h"
#include "tests/game/ads/AdFakes.h"
#include "tests/game/menus/MenuFixture.h"

#include <string>
#include <vector>

namespace {

// The menu over a banner-management stand-in holding an after-load creative, in the fifth session of an adult
// player: the ad logic's gates open.
class MenuAfterLoadAdTest : public MenuTest {
protected:
    void SetUp() override
    {
        MenuTest::SetUp();
        SharedAds::reset();
        const std::shared_ptr<NX3::Services> services = NX3::Services::instance();
        NX3::registerEventBus(services);
        nxad::registerAdSettings(services);
        // on the test's own preferences file: an earlier test's storage holds the show it counted
        NX3::PreferencesModule::init(services);
        services->set<NX3::Bms::IInterstitialManager>(manager);
        services->set<NX3::Bms::IConfiguration>(configuration);
        NX3::Host::setReachabilityOverride(NX3::Host::ReachabilityOverride::Reachable);
        setUserAge(30);
        Preferences::instance->setBooleanForKey(false, PREFS_IS_FIRST_LAUNCH, false);
        manager->banners[NX3::Bms::InterstitialLocation::AfterLoad] =
            adfakes::banner("al", NX3::Bms::BannerData::Kind::CrossPromo, "lk:map");
        watched = NX3::getEventBus()->subscribeVoid<Events::AdsAdWatched>(
            [this](const Events::AdsAdWatched& event) { shows.push_back(event); });
        SharedAds::setupAdLogic(services);
        // the after-load logic reads the test's storage, as at a launch: an earlier test's show is not this one's
        InterstitialAdLogic::instance().restart();
        while (NX::iOSSessionHelper::getSessionNumber() < 5)
            sessions.startSession();
        SharedAds::afterLoadBannerInterstitialSystem()->preload();
        MenuController::afterLoadInterstitialTried = false;
        MenuController::menuResourceGroups().clear();
        menu = MenuController::create();
        menu->initWithParent(nullptr);
        root->addChild(menu);
    }

    void TearDown() override
    {
        watched.unsubscribe();
        MenuController::menuResourceGroups().clear();
        MenuController::afterLoadInterstitialTried = false;
        NX3::Host::setReachabilityOverride(NX3::Host::ReachabilityOverride::None);
        const std::shared_ptr<NX3::Services> services = NX3::Services::instance();
        services->set<NX3::Bms::IInterstitialManager>(nullptr);
        services->set<NX3::Bms::IConfiguration>(nullptr);
        SharedAds::reset();
        MenuTest::TearDown();
    }

    std::shared_ptr<adfakes::FakeManager> manager = std::make_shared<adfakes::FakeManager>();
    std::shared_ptr<adfakes::FakeConfiguration> configuration = std::make_shared<adfakes::FakeConfiguration>();
    NX::iOSSessionHelper sessions {[] { return 100000.0; }};
    NX3::Subscription watched;
    std::vector<Events::AdsAdWatched> shows;
    MenuController* menu = nullptr;
};

} // namespace

// Coming to the menu shows the after-load creative once, and analytics reads its show as the main menu's.
TEST_F(MenuAfterLoadAdTest, TheMenuShowsTheAfterLoadAdAsTheMainMenusOnce)
{
    menu->onActivated();
    ASSERT_NE(manager->last, nullptr) << "the menu asked for the after-load creative";
    EXPECT_EQ(manager->last->where, NX3::Bms::InterstitialLocation::AfterLoad);
    EXPECT_EQ(manager->last->shows, 1);
    EXPECT_TRUE(MenuController::afterLoadInterstitialTried);
    manager->last->closed();
    ASSERT_EQ(shows.size(), 1u);
    EXPECT_EQ(shows.front().location, 1);
    EXPECT_EQ(mok2::analytics::adLocationName(shows.front().location), "mmenu");
    EXPECT_EQ(mok2::analytics::adReasonName(shows.front().reason), "after_load");
    EXPECT_EQ(shows.front().bannerId, "al");

    // coming back within the run tries no second one
    menu->onDeactivated();
    menu->onActivated();
    EXPECT_EQ(manager->last->shows, 1);
    EXPECT_EQ(shows.size(), 1u);
    menu->onDeactivated();
}
