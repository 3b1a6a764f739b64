/*
 * Drives the ad logic from game events to finished shows, with a scripted ad client and fakes as
 * the ad sources. The fixture fills the services and the build table, then sets up the logic; a
 * flow test stores an age, posts the age event, lets the client answer and hands events or actions
 * to the logic. Results are read from the returned action, a continuation counter and a log of bus
 * events. The later tests cover the settings, the after-load gate with its stored session and
 * time, and the developer page that shows the limits.
 */
#include "game/ads/CrossPromoLimitsPage.h"
#include "game/ads/InterstitialAdLogic.h"
#include "game/ads/Mok2AdLogicSettings.h"
#include "game/ads/SharedAds.h"
#include "game/banners/BannerSystemManager.h"
#include "game/devtools/sections/DebugMenuSections.h"
#include "game/devtools/Menu.h"
#include "game/shell/BuildTable.h"
#include "game/shell/CoppaEvents.h"
#include "game/shell/GameProgress.h"
#include "game/shell/PlayerSettings.h"
#include "nxad/AdDevice.h"
#include "nxad/AdSettings.h"
#include "nxad/AdsEvents.h"
#include "nxad/InterstitialEvents.h"
#include "nxkit/app/Application.h"
#include "nxkit/app/SessionHelper.h"
#include "nxkit/bms/IConfiguration.h"
#include "nxkit/bms/IInterstitialManager.h"
#include "nxkit/core/EventBus.h"
#include "nxkit/core/Events.h"
#include "nxkit/core/PreferencesModule.h"
#include "nxkit/core/SessionWatcher.h"
#include "nxkit/core/IKeyValueStorage.h"
#include "nxkit/core/Preferences.h"
#include "nxkit/core/SessionEvents.h"
#include "nxkit/core/Services.h"
#include "nxkit/core/ZString.h"
#include "nxkit/platform/host/DisplayAdClient.h"
#include "nxkit/platform/host/NetworkReachability.h"
#include "nxkit/platform/host/UrlLauncher.h"
#include "tests/game/ads/AdFakes.h"
#include "tests/game/shell/ShellTestSupport.h"

#include <gtest/gtest.h>

#include <array>

#include <map>
#include <string>
#include <vector>

// Every test runs in a process of its own: the ad systems and the ad logic are process-wide.

namespace {

const char kVideoUnit[] = "/42/mok2_ios_smt_video";
const char kStaticUnit[] = "/42/mok2_ios_smt_interstitial";

using namespace adfakes;

// The services hold `manager` and `configuration` too, so a change made here reaches the running
// ad code without a new setup. `log` keeps watched, pressed and link events in one list, so tests
// can check their order across the three types.
class AdLogicFlowTest : public ShellPreferencesTest {
protected:
    void SetUp() override
    {
        ShellPreferencesTest::SetUp();
        // the systems read the build table on first use: an earlier test may have made them
        SharedAds::reset();
        const std::shared_ptr<NX3::Services> services = NX3::Services::instance();
        NX3::registerEventBus(services);
        nxad::registerAdSettings(services);
        services->set<NX3::Bms::IInterstitialManager>(manager);
        services->set<NX3::Bms::IConfiguration>(configuration);
        // Both neighbouring slots get the same unit, so requests arrive under one name whichever
        // slot is read. This has to happen before setupAdLogic(), as the systems take their units
        // from the table on first use.
        buildTable[BT_PHONE_VIDEO_UNIT] = kVideoUnit;
        buildTable[BT_PHONE_VIDEO_UNIT + 1] = kVideoUnit;
        buildTable[BT_PHONE_INTERSTITIAL_UNIT] = kStaticUnit;
        buildTable[BT_PHONE_INTERSTITIAL_UNIT + 1] = kStaticUnit;
        // the requests an earlier test made stay with the client otherwise
        DisplayAdClient::instance().forgetScripts();
        DisplayAdUnitScript fill;
        fill.kind = DisplayAdUnitScript::Fill;
        DisplayAdClient::instance().setUnitScript(kVideoUnit, fill);
        DisplayAdClient::instance().setUnitScript(kStaticUnit, fill);
        NX3::Host::setUrlOpener([this](const std::string& url) {
            opened.push_back(url);
            return true;
        });
        NX3::Host::setReachabilityOverride(NX3::Host::ReachabilityOverride::Reachable);
        bus().subscribeVoid<Events::AdsAdWatched>([this](const Events::AdsAdWatched& event) {
                 log.push_back("watched " + describe(event));
             }).detach();
        bus().subscribeVoid<Events::AdsAdPressed>([this](const Events::AdsAdPressed& event) {
                 log.push_back("pressed " + describe(event));
             }).detach();
        bus().subscribeVoid<Events::OpenInternalLink>([this](const Events::OpenInternalLink& event) {
                 log.push_back("link " + event.link);
             }).detach();
        SharedAds::setupAdLogic(services);
    }

    void TearDown() override
    {
        // The opener holds `this` and is process-wide, so it must go before the fixture does.
        NX3::Host::setUrlOpener(nullptr);
        NX3::Host::setReachabilityOverride(NX3::Host::ReachabilityOverride::None);
        ShellPreferencesTest::TearDown();
    }

    // Writes a context as type/location/reason/rewarded [banner id:kind]. Type 3 at location 5 for
    // banner cp1 of kind 1 gives "3/5/0/- [cp1:1]"; an ad without a banner ends in "[:0]".
    static std::string describe(const Events::AdsContext& context)
    {
        return std::to_string(context.type) + "/" + std::to_string(context.location) + "/"
            + std::to_string(context.reason) + "/" + (context.rewarded ? "r" : "-") + " [" + context.bannerId + ":"
            + std::to_string(context.bannerKind) + "]";
    }

    static NX3::EventBus& bus() { return *NX3::getEventBus(); }

    // Marks levels 0 to count - 1 and unmarks none, so a later call can only raise the total: 2
    // and then 3 leaves three completed levels.
    static void completeLevels(int count)
    {
        for (int level = 0; level < count; ++level)
            setLevelCompleted(0, level, true);
    }

    /// Lets the scripted ad server answer the loads it was asked for.
    static void serve()
    {
        for (int frame = 0; frame < 3; ++frame)
            DisplayAdClient::instance().update();
    }

    std::shared_ptr<FakeManager> manager = std::make_shared<FakeManager>();
    std::shared_ptr<FakeConfiguration> configuration = std::make_shared<FakeConfiguration>();
    std::vector<std::string> opened;
    std::vector<std::string> log;
    NX::Application application;
};

} // namespace

// Before an age is known, a won game must cause no request, neither to the ad client nor to the
// banner service. The age event then starts all four systems. The manager has no banner here, so
// the two banner systems ask and get null, and only the video and static ones are expected to be
// ready.
TEST_F(AdLogicFlowTest, NothingIsRequestedBeforeAnAgeAndTheAgeGatePreloadsAllFour)
{
    ASSERT_NE(SharedAds::adLogic(), nullptr);
    EXPECT_FALSE(manager->factory.expired()) << "the static view factory went to the manager";
    EXPECT_EQ(SharedAds::adLogic()->handle(nxad::AdEvent::GameWon), nxad::AdAction::None);
    serve();
    EXPECT_TRUE(DisplayAdClient::instance().lastRequests.empty());
    EXPECT_TRUE(manager->asked.empty());
    for (nxad::InterstitialSystem* system : SharedAds::interstitialSystems())
        EXPECT_FALSE(system->isReady());

    setUserAge(8);
    bus().post(mok2::coppa::events::AgeSelected {8});
    EXPECT_TRUE(NX3::Services::instance()->get<nxad::AdSettings>()->isChildDirected());
    EXPECT_EQ(manager->asked, (std::vector<NX3::Bms::InterstitialLocation> {
        NX3::Bms::InterstitialLocation::BetweenLevels, NX3::Bms::InterstitialLocation::AfterLoad}));
    serve();
    EXPECT_EQ(DisplayAdClient::instance().lastRequests.count(kVideoUnit), 1u);
    EXPECT_EQ(DisplayAdClient::instance().lastRequests.count(kStaticUnit), 1u);
    EXPECT_TRUE(SharedAds::videoInterstitialSystem()->isReady());
    EXPECT_TRUE(SharedAds::staticInterstitialSystem()->isReady());
}

TEST_F(AdLogicFlowTest, TargetingFollowsTheAgeGate)
{
    struct Row {
        const char* name = nullptr;
        int age;
        nxad::Targeting expected;
    };
    // The first row has to run before any age is stored; its 0 makes the loop skip setUserAge(). A
    // missing age gives the same COPPA value as a child's.
    const Row rows[] = {
        {"no age stored", 0, {{"COPPA", "1"}}},
        {"a child", 9, {{"COPPA", "1"}}},
        {"an adult", 30, {{"COPPA", "0"}}},
    };
    for (const Row& row : rows) {
        if (row.age)
            setUserAge(row.age);
        EXPECT_EQ(NX3::Services::instance()->get<nxad::AdSettings>()->targeting(), row.expected) << row.name;
    }
    // Once the preferences are gone the result is an empty map, not the COPPA 1 of a missing age.
    quit();
    EXPECT_TRUE(SharedAds::coppaTargeting().empty()) << "before the preferences exist";
}

// The level runner's road: counted events 3, 6 and 10 launch video, static and
// cross-promotion; each show runs the continuation once and reports what was watched.
TEST_F(AdLogicFlowTest, CountedGameEventsLaunchVideoStaticAndCrossPromotion)
{
    setUserAge(30);
    bus().post(mok2::coppa::events::AgeSelected {30});
    // Added after the age event, so the first preload found no banner here. A later game event
    // asks again, which is how the creative is there by the tenth counted event.
    manager->banners[NX3::Bms::InterstitialLocation::BetweenLevels] =
        banner("cp1", NX3::Bms::BannerData::Kind::CrossPromo, "lk:map");
    serve();
    completeLevels(2);
    int continued = 0;
    const auto event = [&] {
        SharedAds::setAdLogicHandlers([&continued] { ++continued; });
        const nxad::AdAction action = SharedAds::adLogic()->handle(nxad::AdEvent::GameWon);
        serve();
        return action;
    };
    // Four events would already pass the third slot if they counted, so None each time shows that
    // counting hasn't begun; the loop further down starts at 1.
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(event(), nxad::AdAction::None) << "fewer than 3 levels completed: nothing counts";
    completeLevels(3);

    std::vector<nxad::AdAction> actions;
    for (int counted = 1; counted <= 10; ++counted) {
        const int before = continued;
        const nxad::AdAction action = event();
        actions.push_back(action);
        if (action == nxad::AdAction::ShowVideo || action == nxad::AdAction::ShowStatic) {
            EXPECT_EQ(continued, before) << "not before the show ends";
            DisplayAdClient::instance().closePresented(false);
        } else if (action == nxad::AdAction::ShowCrossPromo) {
            ASSERT_NE(manager->last, nullptr);
            EXPECT_EQ(manager->last->shows, 1);
            // Calls what the ad code stored in the creative. The press is reported and its link
            // followed at once, while the watched event and the continuation wait for `closed`.
            manager->last->pressed();
            EXPECT_EQ(continued, before) << "a press does not end the show";
            manager->last->closed();
        }
        EXPECT_EQ(continued, before + (action == nxad::AdAction::None ? 0 : 1)) << "event " << counted;
    }
    // every 3rd counted event is an ad slot (a video, then three statics), every 10th a cross-promotion
    const std::vector<nxad::AdAction> expected = {nxad::AdAction::None, nxad::AdAction::None,
        nxad::AdAction::ShowVideo, nxad::AdAction::None, nxad::AdAction::None, nxad::AdAction::ShowStatic,
        nxad::AdAction::None, nxad::AdAction::None, nxad::AdAction::ShowStatic, nxad::AdAction::ShowCrossPromo};
    EXPECT_EQ(actions, expected);
    // One video (type 2), two statics (type 1) and the cross-promotion (type 3), all at location
    // 5. The press comes first, then its link, then the watched event; `opened` stays empty
    // because the link is an internal one.
    EXPECT_EQ(log, (std::vector<std::string> {"watched 2/5/0/- [:0]", "watched 1/5/0/- [:0]", "watched 1/5/0/- [:0]",
                       "pressed 3/5/0/- [cp1:1]", "link lk:map", "watched 3/5/0/- [cp1:1]"}));
    EXPECT_TRUE(opened.empty());
}

// Posts presses straight onto a system's own bus, so no show is needed. An internal link becomes
// an OpenInternalLink event, a web link goes to the URL opener, and the store link does neither
// here and leaves just the pressed event.
TEST_F(AdLogicFlowTest, APressedCreativeLinkGoesInsideTheGameOrToTheLinkOpener)
{
    struct Row {
        const char* name = nullptr;
        NX3::Bms::BannerData::Kind kind;
        const char* url;
        std::vector<std::string> log;
        std::vector<std::string> opened;
    };
    const Row rows[] = {
        {"an internal link", NX3::Bms::BannerData::Kind::Sponsorship, "lk:map",
            {"pressed 3/5/0/- [b:2]", "link lk:map"}, {}},
        {"a web link", NX3::Bms::BannerData::Kind::Unknown, "https://example.test/page",
            {"pressed 3/5/0/- [b:3]"}, {"https://example.test/page"}},
        {"a store link", NX3::Bms::BannerData::Kind::CrossPromo, "lk:app:123", {"pressed 3/5/0/- [b:1]"}, {}},
    };
    for (const Row& row : rows) {
        log.clear();
        opened.clear();
        Events::AdsContext context;
        context.type = 3;
        context.location = 5;
        nxad::events::Pressed pressed {NX3::Any(context), NX3::Any(banner("b", row.kind, row.url))};
        SharedAds::betweenLevelsBannerInterstitialSystem()->getEventBus().post(pressed);
        EXPECT_EQ(log, row.log) << row.name;
        EXPECT_EQ(opened, row.opened) << row.name;
    }

    // an ad-network press reposts only its context; a shown event without a context posts nothing
    log.clear();
    Events::AdsContext context;
    context.type = 1;
    SharedAds::staticInterstitialSystem()->getEventBus().post(nxad::events::Pressed {NX3::Any(context), {}});
    // The Any holds an int instead of an AdsContext, so nothing is reported. The next Shown
    // carries a context and is reported although its last value is false, so that value doesn't
    // decide about the watched event.
    SharedAds::staticInterstitialSystem()->getEventBus().post(nxad::events::Shown {NX3::Any(7), {}, true});
    SharedAds::staticInterstitialSystem()->getEventBus().post(nxad::events::Shown {NX3::Any(context), {}, false});
    EXPECT_EQ(log, (std::vector<std::string> {"pressed 1/0/0/- [:0]", "watched 1/0/0/- [:0]"}));
}

// A continuation belongs to the handlers it came with. Replacing them during a show drops the
// first one, and the second isn't called either, as no show was started with it. A caller must not
// replace handlers while it still needs the running show to continue.
TEST_F(AdLogicFlowTest, NewHandlersDropTheRunningShowsContinuationAndClearingKeepsPreloading)
{
    setUserAge(30);
    bus().post(mok2::coppa::events::AgeSelected {30});
    serve();
    int first = 0;
    int second = 0;
    SharedAds::setAdLogicHandlers([&first] { ++first; });
    ASSERT_EQ(SharedAds::adLogic()->performAction(nxad::AdAction::ShowStatic), SharedAds::AdLogic::Performed);
    SharedAds::setAdLogicHandlers([&second] { ++second; });
    DisplayAdClient::instance().closePresented(true);
    EXPECT_EQ(first, 0) << "the earlier continuation is never called";
    EXPECT_EQ(second, 0);

    SharedAds::clearAdLogicHandlers();
    EXPECT_EQ(SharedAds::adLogic()->performAction(nxad::AdAction::ShowVideo), SharedAds::AdLogic::NotPerformed);
    // Cleared so that only the next event's requests count: one for each of the two banner
    // systems, both still without a creative because the manager has no banner.
    manager->asked.clear();
    EXPECT_EQ(SharedAds::adLogic()->handle(nxad::AdEvent::GameLost), nxad::AdAction::None);
    EXPECT_EQ(manager->asked.size(), 2u) << "the preload handler stays";
}

// Offline, a cross-promotion needs a loaded creative and a parameter that doesn't say "no". The
// steps remove one reason for refusal at a time.
TEST_F(AdLogicFlowTest, TheCrossPromotionHandlerAsksTheBannerServiceWhenOffline)
{
    setUserAge(30);
    bus().post(mok2::coppa::events::AgeSelected {30});
    NX3::Host::setReachabilityOverride(NX3::Host::ReachabilityOverride::Unreachable);
    SharedAds::setAdLogicHandlers([] {});
    EXPECT_EQ(SharedAds::adLogic()->performAction(nxad::AdAction::ShowCrossPromo), SharedAds::AdLogic::NotPerformed)
        << "no creative";

    manager->banners[NX3::Bms::InterstitialLocation::BetweenLevels] =
        banner("cp", NX3::Bms::BannerData::Kind::CrossPromo, "lk:map");
    configuration->parameters["bms_game_parameter_show_offline_crosspromo"] = "no";
    // Loads the creative now, so that the next refusal comes from the parameter and not from a
    // missing creative.
    SharedAds::betweenLevelsBannerInterstitialSystem()->preload();
    EXPECT_EQ(SharedAds::adLogic()->performAction(nxad::AdAction::ShowCrossPromo), SharedAds::AdLogic::NotPerformed);
    configuration->parameters.clear();
    EXPECT_EQ(SharedAds::adLogic()->performAction(nxad::AdAction::ShowCrossPromo), SharedAds::AdLogic::Performed)
        << "allowed offline when the parameter is absent";
}

// The after-load gate counts the watcher's sessions, the ad logic the helper's: both must
// start on the same return to the foreground.
TEST_F(AdLogicFlowTest, OneSessionChangeReachesBothSessionEvents)
{
    const std::shared_ptr<NX3::Services> services = NX3::Services::instance();
    NX3::PreferencesModule::init(services);
    double now = 5000.0;
    const auto clock = [&now] { return now; };
    // Both objects share one clock and must exist before the launch event below, which starts
    // session 1 in each of them.
    NX3::SessionWatcher watcher(services, clock);
    NX::iOSSessionHelper helper(clock);
    int helperSessions = 0;
    int watcherSessions = 0;
    bus().subscribeVoid<Events::SessionStart>([&](const Events::SessionStart&) { ++helperSessions; }).detach();
    bus().subscribeVoid<NX3::Events::SessionStarted>([&](const NX3::Events::SessionStarted&) { ++watcherSessions; })
        .detach();
    bus().post(NX3::Events::ApplicationDidFinishLaunching {});
    struct Row {
        const char* name = nullptr;
        double away;
        int sessions;
    };
    // `sessions` is a running total. An absence of 299 s keeps session 1, exactly 300 s starts
    // session 2 and 3600 s starts session 3, so the limit is inclusive. The launch row posts no
    // suspend or resume.
    const Row rows[] = {{"launch", 0, 1}, {"299 s away", 299, 1}, {"300 s away", 300, 2}, {"an hour away", 3600, 3}};
    for (const Row& row : rows) {
        if (row.away > 0) {
            bus().post(NX3::Events::ApplicationWillSuspend {});
            now += row.away;
            bus().post(NX3::Events::ApplicationDidResume {});
        }
        EXPECT_EQ(helperSessions, row.sessions) << row.name;
        EXPECT_EQ(watcherSessions, row.sessions) << row.name;
    }
}

TEST(AdLogicSettings, FeederValuesAndTheirDefaults)
{
    struct Row {
        const char* name = nullptr;
        BannerSystemManager::FeederValues values;
        int32_t video = 0;
        int32_t statics = 0;
        int32_t crossPromo = 0;
    };
    // Zero has to differ from nothing sent: untouched values give the defaults 3, 3 and 10, while
    // explicit zeros stay 0. Negative values aren't clamped either, so -2 comes back as -2.
    BannerSystemManager::FeederValues zeros;
    zeros.videoFrequency = 0;
    zeros.interstitialFrequency = 0;
    zeros.crossPromoInterval = 0;
    BannerSystemManager::FeederValues sent;
    sent.videoFrequency = 4;
    sent.interstitialFrequency = -2;
    sent.crossPromoInterval = 12;
    const Row rows[] = {
        {"nothing sent", {}, 3, 3, 10},
        {"zeros switch kinds off", zeros, 0, 0, 0},
        {"other values pass through", sent, 4, -2, 12},
    };
    // One object serves all rows, which also checks that the settings read the feeder at each call
    // and keep no copy from construction.
    Mok2RhythmicAdLogicSettings settings;
    for (const Row& row : rows) {
        BannerSystemManager::instance()->setFeederValuesForTesting(row.values);
        EXPECT_EQ(settings.videoFrequency(), row.video) << row.name;
        EXPECT_EQ(settings.staticFrequency(), row.statics) << row.name;
        EXPECT_EQ(settings.crossPromoFrequency(), row.crossPromo) << row.name;
    }
    // The counter belongs to its settings object: the 7 set here isn't seen by a fresh object,
    // which starts at 0.
    settings.counter()->setValue(7);
    EXPECT_EQ(settings.counter()->value(), 7);
    EXPECT_EQ(Mok2RhythmicAdLogicSettings().counter()->value(), 0);
    // the feeder is the process's: later tests count with nothing sent
    BannerSystemManager::instance()->setFeederValuesForTesting({});
}

class AdLogicThresholdsTest : public ShellPreferencesTest {
};

TEST_F(AdLogicThresholdsTest, LevelThresholdsAndTheAdsRemovedSwitch)
{
    struct Row {
        const char* name = nullptr;
        int32_t firstTime;
        int32_t crossPromoAfter;
        int completed;
        bool external;
        bool crossPromo = false;
    };
    // -1 gives the default threshold of 3 for both kinds, and zero lets ads through with no level
    // completed. The two thresholds are separate: with 5 and 1 sent and 3 levels completed,
    // external ads still wait (3 < 5) while cross-promotion may run (3 >= 1).
    const Row rows[] = {
        {"defaults, 2 levels", -1, -1, 2, false, false},
        {"defaults, 3 levels", -1, -1, 3, true, true},
        {"zero: from the first level on", 0, 0, 0, true, true},
        {"sent values", 5, 1, 3, false, true},
    };
    Mok2CommonAdLogicSettings settings;
    for (const Row& row : rows) {
        BannerSystemManager::FeederValues values;
        values.interstitialsFirstTime = row.firstTime;
        values.crossPromoAfter = row.crossPromoAfter;
        BannerSystemManager::instance()->setFeederValuesForTesting(values);
        // Writes all ten levels, true or false, so the count can go down again: the third row
        // needs 0 after the 3 of the second.
        for (int level = 0; level < 10; ++level)
            setLevelCompleted(0, level, level < row.completed);
        EXPECT_EQ(settings.enoughLevelsForExternalAds(), row.external) << row.name;
        EXPECT_EQ(settings.enoughLevelsForCrossPromo(), row.crossPromo) << row.name;
    }
    EXPECT_TRUE(settings.externalAdsEnabled());
    setAdDisabled();
    EXPECT_FALSE(settings.externalAdsEnabled());
    EXPECT_FALSE(settings.crossPromoAdsEnabled());
    BannerSystemManager::instance()->setFeederValuesForTesting({});
}

namespace {

/// The after-load gate over the fakes, its own storage, a clock and a session helper.
class AfterLoadGateTest : public AdLogicFlowTest {
protected:
    // The base goes first, since the preferences module and the gate build on its services and
    // bus. The age is stored but no age event is posted; creatives load when a session starts or
    // when tryShow() preloads.
    void SetUp() override
    {
        AdLogicFlowTest::SetUp();
        NX3::PreferencesModule::init(NX3::Services::instance());
        setUserAge(30);
        manager->banners[NX3::Bms::InterstitialLocation::AfterLoad] =
            banner("al", NX3::Bms::BannerData::Kind::CrossPromo, "lk:map");
        gatePointer = std::make_unique<InterstitialAdLogic>([this] { return now; });
    }

    /// Starts sessions until the helper counts `number`.
    void session(int number)
    {
        while (NX::iOSSessionHelper::getSessionNumber() < number)
            sessions.startSession();
    }

    // Makes one full attempt: preload, ask the gate, close the creative if it was shown. It
    // preloads each time because an earlier show may have used up the creative.
    bool tryShow()
    {
        SharedAds::afterLoadBannerInterstitialSystem()->preload();
        const bool shown = gate().tryShowAfterLoadInterstitial(3);
        // AfterLoad is the only location with a banner in this fixture, so `last` is the creative
        // just shown. Closing it ends the show, which posts the watched event.
        if (shown && manager->last)
            manager->last->closed();
        return shown;
    }

    int64_t stored(const char* key)
    {
        return NX3::Services::instance()->get<NX3::IKeyValueStorage>()->getInt64(key, 0);
    }

    int64_t now = 100000;
    NX::iOSSessionHelper sessions {[this] { return static_cast<double>(now); }};
    /// Made once the storage and the bus are there.
    std::unique_ptr<InterstitialAdLogic> gatePointer;
    InterstitialAdLogic& gate() { return *gatePointer; }
};

} // namespace

// Two waits have to be over: a number of sessions since the last show, 1 by default, and 120
// seconds. Both are counted from the session and time stored at that show. The first session is
// refused even with nothing stored.
TEST_F(AfterLoadGateTest, SessionsAndTimeBetweenShows)
{
    session(1);
    EXPECT_EQ(gate().sessionsLeft(), 1);
    EXPECT_FALSE(tryShow()) << "never in the first session";

    session(5);
    EXPECT_EQ(gate().sessionsLeft(), 0) << "nothing stored";
    ASSERT_TRUE(tryShow());
    EXPECT_EQ(stored("PREFS_AFTER_LOAD_INTERSTITIAL_LAST_SESSION_SHOWN"), 5);
    EXPECT_EQ(stored("PREFS_AFTER_LOAD_INTERSTITIAL_LAST_TIME_SHOWN"), now);
    EXPECT_EQ(log.back(), "watched 3/3/8/- [al:1]");

    struct Row {
        const char* name = nullptr;
        const char* sessionsParameter;
        int session;
        int64_t later;
        int64_t sessionsLeft;
        int64_t secondsLeft;
        bool shows;
    };
    // A row that shows moves the stored session and time, so the order matters. After the show in
    // session 6, "2" leaves 2 - 1 = 1 in session 7 and 0 in session 8. With "0", session 8 may
    // show again after 120 s. In the last row the clock is 1000 s behind the last show, so 120 +
    // 1000 = 1120 seconds are left.
    const Row rows[] = {
        {"the same session", nullptr, 5, 500, 1, 0, false},
        {"session 6, 119 s later", nullptr, 6, 119, 0, 1, false},
        {"session 6, 120 s later", nullptr, 6, 120, 0, 0, true},
        {"every 2 sessions: session 7 is too early", "2", 7, 500, 1, 0, false},
        {"every 2 sessions: session 8", "2", 8, 500, 0, 0, true},
        {"every 0 sessions: several in one session", "0", 8, 120, 0, 0, true},
        {"a clock set back", "0", 8, -1000, 0, 1120, false},
    };
    for (const Row& row : rows) {
        // `later` is measured from the last successful show, not from the row before: after the
        // refusal at 119 s, the 120 s still count from the show in session 5.
        const int64_t shownAt = stored("PREFS_AFTER_LOAD_INTERSTITIAL_LAST_TIME_SHOWN");
        now = shownAt + row.later;
        if (row.sessionsParameter)
            configuration->parameters["bms_game_parameter_interstitials_sessions"] = row.sessionsParameter;
        session(row.session);
        EXPECT_EQ(gate().sessionsLeft(), row.sessionsLeft) << row.name;
        EXPECT_EQ(gate().secondsLeft(), row.secondsLeft) << row.name;
        EXPECT_EQ(tryShow(), row.shows) << row.name;
    }
}

TEST_F(AfterLoadGateTest, DamagedStoredShowsStayInRange)
{
    struct Row {
        const char* name;
        int64_t lastSession;
        int64_t lastTime;
        int64_t sessionsLeft;
        int64_t secondsLeft;
    };
    // With session 5 and a clock of 100000, plain arithmetic would leave the int64 range: 5 -
    // INT64_MIN and 100000 - INT64_MIN overflow, as does INT64_MAX + 120. The first three rows
    // expect no wait at all. The last expects the end of the wait to be held at INT64_MAX, which
    // leaves INT64_MAX - 100000 seconds.
    const Row rows[] = {
        {"a session beyond the current one", INT64_MAX, 0, 0, 0},
        {"a session below 0", INT64_MIN, 0, 0, 0},
        {"a time before 0", 0, INT64_MIN, 0, 0},
        {"a time at the limit", 0, INT64_MAX, 0, INT64_MAX - now},
    };
    session(5);
    auto storage = NX3::Services::instance()->get<NX3::IKeyValueStorage>();
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        storage->setInt64("PREFS_AFTER_LOAD_INTERSTITIAL_LAST_SESSION_SHOWN", row.lastSession);
        storage->setInt64("PREFS_AFTER_LOAD_INTERSTITIAL_LAST_TIME_SHOWN", row.lastTime);
        EXPECT_EQ(gate().sessionsLeft(), row.sessionsLeft);
        EXPECT_EQ(gate().secondsLeft(), row.secondsLeft);
    }
}

TEST_F(AfterLoadGateTest, OfflineAdsRemovedAndNotReady)
{
    // each new session preloads every system
    manager->banners.clear();
    session(2);
    EXPECT_FALSE(gate().tryShowAfterLoadInterstitial(1)) << "not ready";
    EXPECT_EQ(stored("PREFS_AFTER_LOAD_INTERSTITIAL_LAST_SESSION_SHOWN"), 0) << "stores nothing";

    manager->banners[NX3::Bms::InterstitialLocation::AfterLoad] =
        banner("al", NX3::Bms::BannerData::Kind::CrossPromo, "lk:map");
    NX3::Host::setReachabilityOverride(NX3::Host::ReachabilityOverride::Unreachable);
    configuration->parameters["bms_game_parameter_show_offline_crosspromo"] = "no";
    EXPECT_FALSE(tryShow());
    // With the parameter gone, being offline no longer refuses the show, so the next refusal is
    // down to the ads-removed switch.
    configuration->parameters.clear();
    setAdDisabled();
    EXPECT_FALSE(tryShow());
    EXPECT_EQ(stored("PREFS_AFTER_LOAD_INTERSTITIAL_LAST_SESSION_SHOWN"), 0);
}

TEST_F(AfterLoadGateTest, OnlyANonRewardedNetworkAdCountsAsWatched)
{
    struct Row {
        const char* name = nullptr;
        int32_t type;
        bool rewarded;
        bool watched;
    };
    // The events are posted by hand, without a show. Nothing is reset between rows, so the one
    // that should set the flag stands last; a row after it couldn't tell its own effect from the
    // earlier one.
    const Row rows[] = {
        {"banner-management", 3, false, false},
        {"rewarded video", 2, true, false},
        {"static", 1, false, true},
    };
    for (const Row& row : rows) {
        Events::AdsAdWatched event;
        event.type = row.type;
        event.rewarded = row.rewarded;
        bus().post(event);
        EXPECT_EQ(gate().wasInterstitialWatched(), row.watched) << row.name;
    }
}

// The systems outlive the services, while a creative they hold may use them (a playable's server runs on the
// thread manager's worker): the application's end drops every loaded or showing creative first.
TEST_F(AdLogicFlowTest, TheApplicationsEndDropsLoadedAndShowingCreatives)
{
    setUserAge(30);
    manager->banners[NX3::Bms::InterstitialLocation::BetweenLevels] =
        banner("cp1", NX3::Bms::BannerData::Kind::CrossPromo, "lk:map");
    bus().post(mok2::coppa::events::AgeSelected {30});
    serve();
    ASSERT_TRUE(SharedAds::staticInterstitialSystem()->isReady());
    int continued = 0;
    SharedAds::setAdLogicHandlers([&continued] { ++continued; });
    ASSERT_EQ(SharedAds::adLogic()->performAction(nxad::AdAction::ShowCrossPromo), SharedAds::AdLogic::Performed);
    // The test keeps a weak pointer and lets go of the fake manager's strong one; otherwise `last`
    // would hold the creative and it could not expire. That it's still alive after the reset shows
    // that the ad code owns it during the show.
    const std::weak_ptr<FakeCreative> showing = manager->last;
    manager->last.reset();
    ASSERT_FALSE(showing.expired());

    bus().post(NX3::Events::ApplicationWillTerminate {});
    EXPECT_TRUE(showing.expired()) << "the showing creative is gone";
    // Each system has to be back at None, those with a loaded creative as well as the one that was
    // showing.
    for (nxad::InterstitialSystem* system : SharedAds::interstitialSystems()) {
        EXPECT_FALSE(system->isReady());
        EXPECT_EQ(system->getState(), nxad::InterstitialSystem::State::None);
    }
    EXPECT_EQ(continued, 0) << "a dropped show never continues";
    EXPECT_TRUE(log.empty());
}

namespace {

/// Pages without a look: the lines and buttons are read, never drawn.
class PlainMenuDelegate : public mok::debugmenu::MenuDelegate {
public:
    RGBAColor backgroundColor() override { return {}; }
    RGBAColor barColor() override { return {}; }
    BaseElement* createLabel(const std::string&) override { return nullptr; }
    BaseElement* createButton(const std::string&, std::function<void()>) const override { return nullptr; }
    void present(BaseElement*) override { }
};

} // namespace

TEST_F(AfterLoadGateTest, TheDeveloperMenuReadsTheLimitsAndTheGate)
{
    const std::shared_ptr<NX3::Services> services = NX3::Services::instance();
    // The menu has to be registered before the two add calls, which get it through the services.
    // The page takes a function that returns the gate, not the gate itself.
    services->set<mok::debugmenu::Menu>(
        std::make_shared<mok::debugmenu::Menu>(std::make_unique<PlainMenuDelegate>()));
    mok2::addDebugMenuSections(services);
    mok2::addCrossPromoLimitsPage(services, [this]() -> InterstitialAdLogic& { return gate(); });
    const auto page = services->get<mok::debugmenu::Menu>()->getRoot()->findSection("Ads")->findSection(
        "Cross-promo Limits");
    ASSERT_NE(page, nullptr);

    session(5);
    ASSERT_TRUE(tryShow());
    struct Row {
        const char* name = nullptr;
        std::map<std::string, std::string> parameters;
        int64_t later;
        int session;
        std::vector<std::string> lines;
    };
    // The first five lines are count/limit. Without parameters the limits are 2 per session and 4
    // per day, and the other three are 2147483647, the largest int32. The show was in session 5,
    // so with "3" set session 6 leaves 3 - 1 = 2 sessions; 119 s after the show, 120 - 119 = 1
    // second is left.
    const Row rows[] = {
        {"the defaults, just after a show", {}, 0, 5,
            {"per session: 1/2", "per day: 2/4", "per week: 3/2147483647", "per month: 4/2147483647",
                "in a lifetime: 5/2147483647", "afterload sessions left: 1", "afterload seconds left: 120",
                "allow offline: true"}},
        {"the feeder's limits, 119 s later in the next session",
            {{"bms_game_parameter_interstitials_max_per_session", "3"},
                {"bms_game_parameter_interstitials_max_per_day", "5"},
                {"bms_game_parameter_interstitials_max_per_week", "6"},
                {"bms_game_parameter_interstitials_max_per_month", "7"},
                {"bms_game_parameter_interstitials_max_lifetime", "8"},
                {"bms_game_parameter_show_offline_crosspromo", "no"}},
            119, 6,
            {"per session: 1/3", "per day: 2/5", "per week: 3/6", "per month: 4/7", "in a lifetime: 5/8",
                "afterload sessions left: 0", "afterload seconds left: 1", "allow offline: false"}},
        {"every 3 sessions, long after", {{"bms_game_parameter_interstitials_sessions", "3"}}, 5000, 6,
            {"per session: 1/2", "per day: 2/4", "per week: 3/2147483647", "per month: 4/2147483647",
                "in a lifetime: 5/2147483647", "afterload sessions left: 2", "afterload seconds left: 0",
                "allow offline: true"}},
    };
    manager->shown = {1, 2, 3, 4, 5};
    const int64_t shownAt = now;
    for (const Row& row : rows) {
        // Replaces the whole map, so no parameter of one row reaches the next; the third row is
        // back at the default limits.
        configuration->parameters = row.parameters;
        now = shownAt + row.later;
        session(row.session);
        EXPECT_EQ(page->readStatusLabels(), row.lines) << row.name;
    }
    const mok::debugmenu::MenuButton* reset = page->findButton("Reset Limits");
    ASSERT_NE(reset, nullptr);
    // Runs the button's action directly. The session count drops to 0, while the limit stays 2
    // because the last row set no maximum.
    reset->action();
    EXPECT_EQ(page->readStatusLabels().front(), "per session: 0/2");
}
