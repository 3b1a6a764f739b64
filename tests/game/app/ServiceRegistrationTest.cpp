/*
 * Checks which services the startup steps register, in what order, and how build-table entries
 * switch two of them. One group of tests runs `NX2::initEarlyServices` and then
 * `NX2::initFrameworkServices` over a container of its own; the other launches the whole
 * application and reads the process-wide container. Two records are compared: the registration
 * trail, a list of step names in the order they ran, and the container's registration order, a
 * list of service type indexes. The trail and the build table outlive a test, so the trail is
 * cleared before the steps under test and changed table entries are put back afterwards.
 */
#include "game/analytics/DelayedAnalyticsManager.h"
#include "game/analytics/IAnalyticsManager.h"
#include "game/devtools/Menu.h"
#include "game/devtools/Section.h"
#include "game/features/coinfruits/Configuration.h"
#include "game/features/extralevels/Manager.h"
#include "game/map/popups/CoinFruitsEvent.h"
#include "game/map/screen/MapButtons.h"
#include "game/map/screen/MapEntryOffer.h"
#include "game/shell/BuildTable.h"
#include "game/shell/EarlyServices.h"
#include "game/store/RunningPersonalOffer.h"
#include "game/store/screen/PersonalOfferCard.h"
#include "game/store/screen/SeasonalContent.h"
#include "game/app/ProductServices.h"
#include "game/widgets/screen/DailyRewardScreens.h"
#include "nxad/AdSettings.h"
#include "nxkit/bms/ICache.h"
#include "nxkit/bms/IConfiguration.h"
#include "nxkit/bms/IInterstitialManager.h"
#include "nxkit/core/ApplicationDataFolder.h"
#include "nxkit/core/EventBus.h"
#include "nxkit/core/IScheduler.h"
#include "nxkit/core/IThreadManager.h"
#include "nxkit/core/IosStuff.h"
#include "nxkit/core/IFileSystem.h"
#include "nxkit/core/IKeyValueStorage.h"
#include "nxkit/core/LowMemoryListener.h"
#include "nxkit/core/Preferences.h"
#include "nxkit/core/ReaderList.h"
#include "nxkit/core/Services.h"
#include "nxkit/core/SessionWatcher.h"
#include "nxkit/core/TypeIndex.h"
#include "nxkit/core/ZAutoreleasePool.h"
#include "nxkit/platform/host/AnalyticsEventLog.h"
#include "nxkit/platform/ios/HockeyApp.h"
#include "nxkit/platform/ios/HttpHelper.h"
#include "nxkit/platform/ios/IInfoPresenter.h"
#include "nxkit/platform/ios/INetworkManager.h"
#include "nxkit/playcanvas/IPlaycanvasManager.h"
#include "nxkit/text/DumbTextLayoutEngine.h"
#include "nxkit/text/IFontReader.h"
#include "nxkit/text/IFontProvider.h"
#include "nxkit/text/IIncrementalAtlasPacker.h"
#include "nxkit/text/ITextLayoutEngine.h"
#include "nxkit/text/NX2FontTextureManager.h"
#include "nxkit/ui/TextureRebindingTracker.h"
#include "tests/core/RecordingLogObserver.h"
#include "tests/game/app/ShellApp.h"
#include "tests/platform/ios/ScopedTestHome.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>

namespace NX3 {
// A forward declaration is enough, because the type is named here just as the argument of
// `NX3::ReaderList` when that list's type index is asked for.
class IImageReader;
}

namespace {

using Trail = std::vector<std::string>;

// Leaves the container with the early services alone, so that each test can change the build table
// or register an object of its own before it calls `NX2::initFrameworkServices`.
class ServiceRegistrationTest : public testing::Test {
protected:
    void SetUp() override
    {
        // The trail is shared by the process, so without this the names recorded by an earlier
        // test would stand in front of the expected ones.
        mok2::registrationTrail().clear();
        NX2::initEarlyServices(services);
    }

    // The table holds plain pointers and is shared by the process, so the four entries go back to
    // the saved ones whether or not the test changed them. The pool is drained last, after the
    // container has let go of its services.
    void TearDown() override
    {
        buildTable[BT_CRASH_REPORT_LIVE_ID] = savedLive;
        buildTable[BT_CRASH_REPORT_BETA_ID] = savedBeta;
        buildTable[BT_SPONSORSHIP_ANALYTICS_KEY] = savedSponsorshipKey;
        buildTable[BT_SPONSORSHIP_ANALYTICS_NAME] = savedSponsorshipName;
        services->releaseAll();
        ZAutoreleasePool::drain();
    }

    // The position of a service in the registration order. For a service that was never registered
    // `std::find` gives the end, so the result is the size of the order, which is larger than
    // every real place.
    template <typename T>
    size_t placeOf() const
    {
        const std::vector<uint32_t>& order = services->getRegistrationOrder();
        return static_cast<size_t>(std::find(order.begin(), order.end(), NX3::serviceTypeIndex<T>()) - order.begin());
    }

    ScopedTestHome home;
    // Declared after `home`, so it is made once the test home is in place and destroyed before
    // that home goes.
    std::shared_ptr<NX3::Services> services = std::make_shared<NX3::Services>();
    // The four saved pointers are read while the fixture is constructed, before `SetUp` and the
    // test body, so they are the values from before the test.
    const char* savedLive = buildTable[BT_CRASH_REPORT_LIVE_ID];
    const char* savedBeta = buildTable[BT_CRASH_REPORT_BETA_ID];
    const char* savedSponsorshipKey = buildTable[BT_SPONSORSHIP_ANALYTICS_KEY];
    const char* savedSponsorshipName = buildTable[BT_SPONSORSHIP_ANALYTICS_NAME];
};

/// The whole application started, so the product steps run inside its launch.
class ProductRegistrationTest : public ShellAppTest {};

/// How many log records of the event each analytics client instance wrote.
int countLoggedEvents(const std::string& event)
{
    // One sum over the three logs, not a count for each: a comparison adds 1 for a matching
    // `logEvent` record and 0 for others. An event found once in two of the logs gives 2.
    int count = 0;
    const std::string folder = NX3::applicationDataFolder() + "/analytics";
    for (const char* stem : {"events", "events-mok-sponsorship", "session"}) {
        for (const Json::Value& record : NX3::Host::AnalyticsEventLog::readAll(folder, stem))
            count += record["call"].asString() == "logEvent" && record["name"].asString() == event;
    }
    return count;
}

} // namespace

// The trail shows the FreeType and ICU steps running before the font-provider step, which then
// repeats the atlas-packer and font steps. What counts is therefore what is registered at the end,
// not what was registered first.
TEST_F(ServiceRegistrationTest, TheFontStepsLeaveTheSimpleEngineAndTheFirstGenerationTextureManager)
{
    NX2::initFrameworkServices(services);
    // The cast gives null both for an absent service and for one of another class, so this checks
    // presence and concrete type together.
    EXPECT_NE(std::dynamic_pointer_cast<NX3::DumbTextLayoutEngine>(services->get<NX3::ITextLayoutEngine>()), nullptr);
    EXPECT_NE(std::dynamic_pointer_cast<NX2::FontTextureManager>(services->get<NX3::IFontTextureManager>()), nullptr);
    EXPECT_NE(services->get<NX3::IFontProvider>(), nullptr);
    // the repeated steps keep the places of the first registrations
    EXPECT_LT(placeOf<NX3::IIncrementalAtlasPackerFactory>(), placeOf<NX3::IFontTextureManager>());
    EXPECT_LT(placeOf<NX3::IFontTextureManager>(), placeOf<NX3::ITextLayoutEngine>());
    EXPECT_LT(placeOf<NX3::ITextLayoutEngine>(), placeOf<TextureRebindingTracker>());
    EXPECT_LT(placeOf<TextureRebindingTracker>(), placeOf<NX3::IFontProvider>());
    // Closes the chain of comparisons above. A missing font provider would have the place `size()`
    // and fail here; since each earlier place is smaller than the next, this also proves that the
    // other four services are registered.
    EXPECT_LT(placeOf<NX3::IFontProvider>(), services->getRegistrationOrder().size());
}

// Goes through the four combinations of live and beta identifier. The beta one makes no difference
// to the result: without a live identifier there is no service, and with one there is.
TEST_F(ServiceRegistrationTest, TheCrashServiceComesOnlyWithALiveIdentifier)
{
    struct Row {
        const char* name;
        const char* live;
        const char* beta;
        bool registered;
    };
    const Row rows[] = {
        {"no identifiers", "", "", false},
        {"beta only", "", "0123456789abcdef0123456789abcdef", false},
        {"live only", "fedcba9876543210fedcba9876543210", "", true},
        {"both", "fedcba9876543210fedcba9876543210", "0123456789abcdef0123456789abcdef", true},
    };
    // the event logs stay in the process's data folder: each run of the test counts probes of its own
    static int runs = 0;
    ++runs;
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        // Each row starts from an empty container; otherwise the crash service registered for
        // "live only" would still be found in the row "both". The early services go with the rest,
        // so they are registered again before the framework steps.
        services->releaseAll();
        NX2::initEarlyServices(services);
        // Set before the framework steps run, since that is when the entry takes effect. The table
        // keeps the pointer, which stays valid because the rows hold string literals.
        buildTable[BT_CRASH_REPORT_LIVE_ID] = row.live;
        buildTable[BT_CRASH_REPORT_BETA_ID] = row.beta;
        NX2::initFrameworkServices(services);
        EXPECT_EQ(services->get<NX3::IHockeyApp>() != nullptr, row.registered);
    }
}

TEST_F(ServiceRegistrationTest, TheFrameworkStepsRunInTheirOrderAndTheFontProviderRepeatsThree)
{
    NX2::initFrameworkServices(services);
    // The whole trail since `SetUp` cleared it is compared, so a missing, extra or moved step
    // fails. `NX3::initAtlasPackerFactory` and `NX3::initFonts` appear twice, the second time
    // right after `NX2::initFontProvider`.
    EXPECT_EQ(mok2::registrationTrail(), (Trail{
                                             "NX2::initPreferences",
                                             "nxad::initAdSettings",
                                             "NX3::initScheduler",
                                             "NX3::Bms::initConfiguration",
                                             "NX3::Bms::initCache",
                                             "nxad::SupersonicInitializer::initialize",
                                             "NX3::Bms::initInterstitialManager",
                                             "NX3::PlayCanvas::initPlaycanvasManager",
                                             "NX3::initSessionWatcher",
                                             "NX3::initAnalyticsManager",
                                             "NX3::initAmplitude",
                                             "NX3::initFlurry",
                                             "NX3::initLowMemoryListener",
                                             "NX3::initImageReaders",
                                             "NX3::initAtlasPackerFactory",
                                             "NX3::initFonts",
                                             "NX3::initFreeTypeFontReader",
                                             "NX3::initIcuTextLayoutEngine",
                                             "NX2::initFontProvider",
                                             "NX3::initAtlasPackerFactory",
                                             "NX3::initFonts",
                                             "NX3::Legal::initInfoPresenter",
                                             "NX3::initNetworkManager",
                                             "NX3::initHockeyApp",
                                         }));
}

// Compares the complete order of 25 services, each listed once even though some steps run twice.
// The atlas packer factory, for instance, stays at index 16, ahead of the font provider at 21,
// although its step runs again after the font-provider step has begun.
TEST_F(ServiceRegistrationTest, ServicesKeepThePlaceOfTheirFirstRegistration)
{
    // With no live identifier the crash service is not registered, so the list ends with
    // `NX3::HttpHelper` whatever the build table held before.
    buildTable[BT_CRASH_REPORT_LIVE_ID] = "";
    NX2::initFrameworkServices(services);
    using NX3::serviceTypeIndex;
    const std::vector<uint32_t> expected = {
        serviceTypeIndex<NX3::IosStuff>(),
        serviceTypeIndex<NX3::EventBus>(),
        serviceTypeIndex<NX3::IKeyValueStorage>(),
        serviceTypeIndex<NX3::IFileSystem>(),
        serviceTypeIndex<NX3::IThreadManager>(),
        serviceTypeIndex<Preferences>(),
        serviceTypeIndex<nxad::AdSettings>(),
        serviceTypeIndex<NX3::IScheduler>(),
        serviceTypeIndex<NX3::Bms::IConfiguration>(),
        serviceTypeIndex<NX3::Bms::ICache>(),
        serviceTypeIndex<NX3::Bms::IInterstitialManager>(),
        serviceTypeIndex<NX3::PlayCanvas::IPlaycanvasManager>(),
        serviceTypeIndex<NX3::ISessionWatcher>(),
        serviceTypeIndex<NX3::IAnalyticsManager>(),
        serviceTypeIndex<NX3::LowMemoryListener>(),
        serviceTypeIndex<NX3::ReaderList<NX3::IImageReader>>(),
        serviceTypeIndex<NX3::IIncrementalAtlasPackerFactory>(),
        serviceTypeIndex<NX3::ReaderList<NX3::IFontReader>>(),
        serviceTypeIndex<NX3::IFontTextureManager>(),
        serviceTypeIndex<NX3::ITextLayoutEngine>(),
        serviceTypeIndex<TextureRebindingTracker>(),
        serviceTypeIndex<NX3::IFontProvider>(),
        serviceTypeIndex<NX3::Legal::IInfoPresenter>(),
        serviceTypeIndex<NX3::INetworkManager>(),
        serviceTypeIndex<NX3::HttpHelper>(),
    };
    EXPECT_EQ(services->getRegistrationOrder(), expected);
    // the FreeType reader went with the list the font-provider step replaced
    EXPECT_TRUE(services->get<NX3::ReaderList<NX3::IFontReader>>()->snapshot().empty());
}

TEST_F(ServiceRegistrationTest, ARegisteredPreferencesObjectIsKept)
{
    // The object is reference counted, so the shared pointer's deleter gives its reference back
    // with `release` instead of deleting it.
    auto mine = std::shared_ptr<Preferences>((new Preferences())->init(), [](Preferences* p) { p->release(); });
    // Must come before the framework steps, whose first one is `NX2::initPreferences`: that step
    // has to find an object already there.
    services->set<Preferences>(mine);
    NX2::initFrameworkServices(services);
    // Shared pointers compare by address, so an equal but newly made preferences object would
    // fail.
    EXPECT_EQ(services->get<Preferences>(), mine);
}

TEST_F(ProductRegistrationTest, TheProductStepsRunInTheirOrderRightAfterTheFrameworks)
{
    // The base fixture's `SetUp` has already registered the early services, and earlier tests may
    // have left names too; clearing here leaves just what the launch records.
    mok2::registrationTrail().clear();
    launch();
    const Trail& trail = mok2::registrationTrail();
    const auto last = std::find(trail.begin(), trail.end(), "NX3::initHockeyApp");
    // Has to stop the test: with no such entry `last` would be the end, and `last + 1` below would
    // step past it.
    ASSERT_NE(last, trail.end());
    // Takes everything after the last framework step up to the end of the launch, so a step
    // slipped in between, or one added at the end, fails as well.
    EXPECT_EQ(Trail(last + 1, trail.end()), (Trail{
                                                 "SharedAds::setupAdLogic",
                                                 "mok2::initializeDebugMenu",
                                                 "mok2::addDebugMenuSections",
                                                 "mok2::initializeDelayedAnalytics",
                                                 "mok2::rateme::initialize",
                                                 "mok2::personaloffer::initialize",
                                                 "mok2::externalpurchases::initialize",
                                                 "mok2::coinfruits::initialize",
                                                 "mok2::customization::initialize",
                                                 "mok2::extralevels::initialize",
                                                 "mok2::dailyrewards::registerModule",
                                                 "mok2::dailyspin::registerModule",
                                                 "mok2::initializeTimeCounter",
                                             }));
    // The application registers into the process-wide container, unlike the other fixture's tests,
    // which use their own.
    const std::shared_ptr<NX3::Services>& services = NX3::Services::instance();
    EXPECT_NE(services->get<mok::delayedanalytics::Manager>(), nullptr);
    EXPECT_NE(services->get<mok2::extralevels::Manager>(), nullptr);
    // the screens find the features only through these
    EXPECT_NE(services->get<MapEntryOffer>(), nullptr);
    EXPECT_NE(services->get<PersonalOfferCard>(), nullptr);
    EXPECT_NE(services->get<RunningPersonalOffer>(), nullptr);
    EXPECT_NE(services->get<SeasonalContent>(), nullptr);
    const auto menu = services->get<mok::debugmenu::Menu>();
    // Stops the test when there is no menu, since the checks below go through it.
    ASSERT_NE(menu, nullptr);
    EXPECT_EQ(menu->getRoot()->getTitle(), "Debug Menu");
    Trail titles;
    for (const auto& section : menu->getRoot()->getSections())
        titles.push_back(section->getTitle());
    // The titles are collected in the order the sections were added to the root, so this checks
    // their order as well as their presence.
    EXPECT_EQ(titles, (Trail{"Ads", "HockeyApp", "Device", "RateMe", "Personal Offer", "InApp Status", "Coin Fruits",
                             "Extra Levels Event"}));
    const auto& ads = menu->getRoot()->getSections().front()->getSections();
    // Exactly one subsection; stopping here also keeps `front()` below from being called on an
    // empty list.
    ASSERT_EQ(ads.size(), 1u);
    EXPECT_EQ(ads.front()->getTitle(), "Cross-promo Limits");
}

TEST_F(ProductRegistrationTest, TheFeaturesFillWhatTheScreensAskFor)
{
    launch();
    const std::shared_ptr<NX3::Services>& services = NX3::Services::instance();
    EXPECT_NE(services->get<DailyRewardScreens>(), nullptr);
    const auto buttons = services->get<MapButtons>();
    // The two entries are read through this pointer, so a missing service ends the test here.
    ASSERT_NE(buttons, nullptr);
    EXPECT_NE(buttons->corner, nullptr) << "the daily spin";
    EXPECT_NE(buttons->event, nullptr) << "the extra-levels event";
    const auto coinFruits = services->get<CoinFruitsEvent>();
    ASSERT_NE(coinFruits, nullptr);
    // Compares addresses: the popup's service must hand out the very configuration object that is
    // registered, not a copy with the same contents.
    EXPECT_EQ(coinFruits->rewards(), services->get<mok2::coinfruits::Configuration>()) << "the registered configuration";
}

// Counts consumers by their effect: one event is sent to the analytics manager and its records are
// counted across the logs. Two are expected without the sponsorship client and three with it, so a
// key or a name alone must leave the count at 2.
TEST_F(ServiceRegistrationTest, TheSponsorshipConsumerNeedsBothItsKeyAndItsName)
{
    struct Row {
        const char* name;
        const char* key;
        const char* instance;
        int consumers;
    };
    const Row rows[] = {
        {"neither", "", "", 2},
        {"key only", "0123456789abcdef0123456789abcdef", "", 2},
        {"name only", "", "mok-sponsorship", 2},
        {"both", "0123456789abcdef0123456789abcdef", "mok-sponsorship", 3},
    };
    // the event logs stay in the process's data folder: each run of the test counts probes of its own
    static int runs = 0;
    ++runs;
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        // Drops the previous row's analytics manager, so that the next one is set up from the
        // table entries written below.
        services->releaseAll();
        NX2::initEarlyServices(services);
        buildTable[BT_SPONSORSHIP_ANALYTICS_KEY] = row.key;
        buildTable[BT_SPONSORSHIP_ANALYTICS_NAME] = row.instance;
        // Has to exist before the framework steps, because the message checked at the end of the
        // row is logged while they run.
        RecordingLogObserver log;
        NX2::initFrameworkServices(services);
        // Row name and run number keep the counts apart, as in "PROBE both 1" and "PROBE both 2".
        // With one fixed name a repeated run would find the earlier records too and count 6
        // instead of 3.
        const std::string probe = std::string("PROBE ") + row.name + " " + std::to_string(runs);
        services->get<NX3::IAnalyticsManager>()->logEvent(probe, NX3::allAnalyticsCategories);
        EXPECT_EQ(countLoggedEvents(probe), row.consumers);
        // Both sides are booleans, so the message must be there in the row with 3 consumers and
        // must be absent in the rows with 2.
        EXPECT_EQ(log.contains("Extra Amplitude SDK instance initialized: 'mok-sponsorship'."), row.consumers == 3);
    }
}
