#include "tests/game/app/ShellApp.h"

#include "game/ads/InterstitialAdLogic.h"
#include "game/analytics/AnalyticsSources.h"
#include "game/app/ProgramWiring.h"
#include "game/economy/InAppHelper.h"
#include "game/map/CartoonNode.h"
#include "game/map/screen/MapSelectController.h"
#include "game/progression/achievements/Mok2AchievementDefinitions.h"
#include "game/shell/PlayerSettings.h"
#include "game/shell/PreferenceKeys.h"
#include "game/shell/PurchaseHelper.h"
#include "nxad/AdsEvents.h"
#include "nxkit/app/Application.h"
#include "nxkit/app/ISoundBackend.h"
#include "nxkit/app/ResourceMgr.h"
#include "nxkit/core/EventBus.h"
#include "nxkit/core/ZString.h"
#include "nxkit/platform/host/FontFileLookup.h"
#include "nxkit/platform/host/HostProgram.h"
#include "nxkit/platform/host/HostScript.h"
#include "nxkit/platform/host/LocalGameCenterBackend.h"
#include "nxkit/platform/ios/Achievement.h"
#include "nxkit/platform/ios/DeviceInformation.h"
#include "nxkit/platform/ios/GameCenter.h"
#include "nxkit/text/SystemFont.h"
#include "nxkit/ui/Popup.h"
#include "nxkit/ui/WidgetHooks.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

namespace {

/// The program launched through its own start-up, which fills the hooks the lower layers declare.
class ProgramHooksTest : public ShellAppTest {
protected:
    void SetUp() override
    {
        ShellAppTest::SetUp();
        // a fixture or an earlier test may have filled them: only the program's start-up fills them here
        mok2::analytics::analyticsSources() = {};
        CartoonNode::showOfflineMessage = {};
        launch();
    }
};

} // namespace

// Every entry of the analytics' sources is set at start-up and answers from its owner: the foreground time grows
// as the program runs, the prices are the catalogue's, an unknown product has no promotion, no level has coin
// fruits while the event is off.
TEST_F(ProgramHooksTest, TheAnalyticsSourcesAnswerFromTheirOwners)
{
    const mok2::analytics::AnalyticsSources& sources = mok2::analytics::analyticsSources();
    ASSERT_TRUE(sources.appVersion && sources.isHardLevel && sources.isCoinFruitsLevel && sources.totalTimeActive &&
                sources.configNumber && sources.serverConfigReceived && sources.defaultPriceText &&
                sources.storePromotionState && sources.sponsoredHatBannerId);
    const int64_t first = sources.totalTimeActive();
    EXPECT_GE(first, 0);
    EXPECT_TRUE(runUntil([&] { return sources.totalTimeActive() > first; })) << "the foreground time never grew";
    EXPECT_EQ(sources.defaultPriceText(PurchaseHelper::makeItemId("coins2")->getUtf8String()), "$2.99");
    EXPECT_EQ(sources.defaultPriceText("no_such_product"), "");
    EXPECT_EQ(sources.storePromotionState("no_such_product"), 0);
    for (int32_t number = 1; number <= 24; ++number)
        EXPECT_FALSE(sources.isCoinFruitsLevel(number)) << number;
}

// A cartoon pressed offline shows the no-connection message over the running screen.
TEST_F(ProgramHooksTest, TheCartoonsOfflineMessageIsAPopup)
{
    ASSERT_TRUE(CartoonNode::showOfflineMessage);
    setUserAge(30);
    ASSERT_TRUE(runUntilChild(ScreenIndex::Level));
    View* screen = root()->getDeepestActiveView();
    ASSERT_NE(screen, nullptr);
    CartoonNode::showOfflineMessage();
    ASSERT_GT(screen->childrenCount(), 0);
    EXPECT_NE(dynamic_cast<Popup*>(screen->getChild(screen->childrenCount() - 1)), nullptr);
}

// The program's main fills the platform layer's hooks through the same call: sound, the recorder of
// --record-sound, the display unit, the system fonts, the application, the scripts' commands and the run's seed.
TEST(ProgramWiringTest, FillsEveryHookThePlatformLayerDeclares)
{
    const auto sound = ISoundBackend::factory;
    const auto recorder = soundRecorderFactory();
    const auto displayUnit = WidgetHooks::displayUnit;
    const auto fonts = NX2::SystemFont::fontFileLookup;
    const auto application = NX::Application::createApplication;
    const auto commands = scriptedCommandHandler();
    const auto seed = runSeedHandler();
    ISoundBackend::factory = {};
    soundRecorderFactory() = {};
    WidgetHooks::displayUnit = {};
    NX2::SystemFont::fontFileLookup = {};
    NX::Application::createApplication = {};
    scriptedCommandHandler() = {};
    runSeedHandler() = {};

    wireTheProgram();
    EXPECT_TRUE(ISoundBackend::factory);
    EXPECT_TRUE(soundRecorderFactory());
    ASSERT_TRUE(WidgetHooks::displayUnit);
    EXPECT_EQ(WidgetHooks::displayUnit(), ZNative::getDisplayUnit());
    ASSERT_TRUE(NX2::SystemFont::fontFileLookup);
    EXPECT_EQ(NX2::SystemFont::fontFileLookup("DejaVu Sans"), findFontFile("DejaVu Sans"));
    EXPECT_FALSE(NX2::SystemFont::fontFileLookup("DejaVu Sans").empty()) << "the installed fonts are looked up";
    EXPECT_TRUE(NX::Application::createApplication);
    EXPECT_TRUE(scriptedCommandHandler());
    EXPECT_TRUE(runSeedHandler());

    ISoundBackend::factory = sound;
    soundRecorderFactory() = recorder;
    WidgetHooks::displayUnit = displayUnit;
    NX2::SystemFont::fontFileLookup = fonts;
    NX::Application::createApplication = application;
    scriptedCommandHandler() = commands;
    runSeedHandler() = seed;
}

// The map's hat sale asks whether the player had no energy and no refuel level when the program started, not now.
TEST_F(ProgramHooksTest, TheMapReadsTheEnergyTheProgramStartedWith)
{
    struct Case {
        int32_t energy;
        int32_t refuelLevel;
        bool empty;
    };
    const Case kCases[] = {{0, 0, true}, {0, 1, false}, {3, 0, false}, {0, -2, true}};
    for (const Case& c : kCases) {
        SCOPED_TRACE(std::to_string(c.energy) + " energy, refuel level " + std::to_string(c.refuelLevel));
        Preferences::instance->setIntForKey(c.energy, ENERGY_CURRENT, false);
        Preferences::instance->setIntForKey(c.refuelLevel, ENERGY_REFUEL_LEVEL, false);
        relaunch();
        EXPECT_EQ(MapSelectController::energyEmptyAtLaunch, c.empty);
        Preferences::instance->setIntForKey(c.empty ? 5 : 0, ENERGY_CURRENT, false);
        frames(1);
        EXPECT_EQ(MapSelectController::energyEmptyAtLaunch, c.empty) << "kept from the start";
    }
}

// The map's bundle waits for a watched interstitial of this launch: each start, a second one in the process too,
// begins with none watched and hears its own bus; only a non-rewarded ad-network static or video counts.
TEST_F(ProgramHooksTest, EachLaunchCountsOnlyTheInterstitialsWatchedInIt)
{
    struct Case {
        int32_t type;
        bool rewarded;
        bool counts;
    };
    const Case kCases[] = {{1, false, true}, {2, false, true}, {2, true, false}, {3, false, false}};
    for (const Case& c : kCases) {
        SCOPED_TRACE("type " + std::to_string(c.type) + (c.rewarded ? ", rewarded" : ""));
        relaunch();
        EXPECT_FALSE(InterstitialAdLogic::instance().wasInterstitialWatched()) << "nothing watched at a start";
        Events::AdsAdWatched watched;
        watched.type = c.type;
        watched.rewarded = c.rewarded;
        NX3::getEventBus()->post(watched);
        EXPECT_EQ(InterstitialAdLogic::instance().wasInterstitialWatched(), c.counts);
    }
}

// After a sign-in the game service is sent every local percentage, once the program's resource manager has loaded
// its queue: the program's own manager decides, nothing fills the check for it.
TEST_F(ProgramHooksTest, ASignInSendsTheLocalPercentagesOnceTheProgramsResourcesAreLoaded)
{
    ResourceMgr* resources = NX::Application::instance()->getResourceMgr();
    ASSERT_NE(resources, nullptr);
    ASSERT_TRUE(runUntil([&] { return resources->isQueueLoaded(); }));
    // one of the game's own: an achievement made here would stay registered for the other tests
    const ZString* identifier = acParkPerfect()->getAchievement()->identifier;
    Achievement::storeProgress(identifier, 40.0);
    // the percentage the service holds for the achievement, -1 when it was sent none
    const auto sent = [identifier](NX3::Host::LocalGameCenterBackend& service) {
        double percent = -1.0;
        service.loadAchievements([&](bool, const std::vector<NX3::Host::GameCenterAchievementRecord>& records) {
            for (const NX3::Host::GameCenterAchievementRecord& record : records) {
                if (record.identifier == identifier->getUtf8String())
                    percent = record.percentComplete;
            }
        });
        return percent;
    };
    struct Case {
        bool queueLoaded;
        double sent;
    };
    for (const Case c : {Case{false, -1.0}, Case{true, 40.0}}) {
        SCOPED_TRACE(c.queueLoaded ? "queue loaded" : "a number waits in the queue");
        resources->resetQueue();
        if (!c.queueLoaded)
            resources->loadResources({-2});
        auto service = std::make_shared<NX3::Host::LocalGameCenterBackend>();
        GameCenter::setBackend(service);
        GameCenter::cleanup();
        GameCenter::instance();
        EXPECT_EQ(sent(*service), c.sent);
    }
    resources->resetQueue();
    GameCenter::cleanup();
    GameCenter::setBackend(nullptr);
}
