#include "game/ads/InterstitialAdLogic.h"
#include "game/ads/SharedAds.h"
#include "game/analytics/AnalyticsNames.h"
#include "game/menus/MenuController.h"
#include "nxad/AdSettings.h"
#include "nxad/AdsEvents.h"
#include "nxkit/core/EventBus.h"
#include "nxkit/core/IKeyValueStorage.h"
#include "nxkit/core/PreferencesModule.h"
#include "nxkit/core/Services.h"
#include "tests/game/ads/AfterLoadAdStage.h"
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
        stage.open();
        MenuController::afterLoadInterstitialTried = false;
        MenuController::menuResourceGroups().clear();
        menu = MenuController::create();
        menu->initWithParent(nullptr);
        root->addChild(menu);
    }

    void TearDown() override
    {
        MenuController::menuResourceGroups().clear();
        MenuController::afterLoadInterstitialTried = false;
        stage.close();
        SharedAds::reset();
        MenuTest::TearDown();
    }

    AfterLoadAdStage stage;
    std::shared_ptr<adfakes::FakeManager>& manager = stage.manager;
    std::vector<Events::AdsAdWatched>& shows = stage.shows;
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
