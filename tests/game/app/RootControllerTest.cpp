/*
 * Drives the whole application headless, frame by frame, and checks what its root controller does
 * at launch, on switching screens, on suspending and on quitting. Tests replace the static hooks
 * of Mok2RootController, the debug switch, the build settings or the network state, then launch
 * and step frames until a wanted screen is active. Most hooks are read during a launch or its
 * first frames, so a stub goes in before launch() or relaunch(). State that outlives a launch sits
 * in ShellSettings, Preferences and the cache folder, which the tables of rows use to carry a
 * setting into the next start.
 */
#include "tests/game/app/ShellApp.h"

#include "game/ads/SharedAds.h"
#include "game/banners/SponsorshipManager.h"
#include "game/devtools/MapPickerElement.h"
#include "game/devtools/ZNetMapLoader.h"
#include "game/level/GameController.h"
#include "game/online/FacebookNetworkManager.h"
#include "game/online/SocialProgressProvider.h"
#include "game/shell/FeatureSwitches.h"
#include "game/shell/ScreenIndex.h"
#include "game/widgets/DelayedDispatcher.h"
#include "game/widgets/TimerElement.h"
#include "game/shell/ZMapLoader.h"
#include "nxad/InterstitialEvents.h"
#include "nxad/InterstitialSystem.h"
#include "game/shell/BuildSettings.h"
#include "game/shell/GameProgress.h"
#include "game/app/Mok2MapPickerController.h"
#include "game/shell/Mok2Preferences.h"
#include "game/shell/PlayerSettings.h"
#include "game/shell/PreferenceKeys.h"
#include "game/app/LoadingController.h"
#include "game/app/LoadingView.h"
#include "game/widgets/CroppedImage.h"
#include "game/app/ShellSettings.h"
#include "game/app/StartupController.h"
#include "game/app/SwitchTransition.h"
#include "game/shell/view/AppLifecycleListener.h"
#include "nxbuild_generated/ResourceDefinitions.h"
#include "nxkit/app/LaunchContext.h"
#include "nxkit/app/RootViewProxy.h"
#include "nxkit/app/SessionHelper.h"
#include "nxkit/core/ApplicationDataFolder.h"
#include "nxkit/platform/host/NetworkReachability.h"
#include "nxkit/core/EventBus.h"
#include "nxkit/ui/LegacyColorTransition.h"
#include "nxkit/platform/host/TrustedAuthorities.h"
#include "nxkit/platform/ios/CloudStorage.h"
#include "nxkit/platform/ios/LocalNotifications.h"
#include "nxkit/platform/ios/ZNative.h"
#include "nxkit/core/ZDictionary.h"
#include "nxkit/core/ZNumber.h"
#include "tests/core/RecordingLogObserver.h"
#include "tests/core/StoreTestFolder.h"
#include "tests/support/TestHttpServer.h"

#include <algorithm>
#include <ctime>
#include <filesystem>
#include <fstream>

namespace {

// The month counts from 0 as in std::tm, while the year is the full one: dayOf(2026, 3, 10) is 10
// April 2026, with tm_year 126 and tm_mon 3.
std::tm dayOf(int year, int month, int day)
{
    // Zeroed first, so the time of day is midnight. The weekday and day of the year stay 0 too,
    // since nothing here normalises the date; code that reads those fields would not get the real
    // ones.
    std::tm date{};
    date.tm_year = year - 1900;
    date.tm_mon = month;
    date.tm_mday = day;
    return date;
}

// Saves the root controller's hooks and puts them back around each test. A test may therefore
// replace any hook listed here without restoring it, but must undo other global changes itself,
// such as TimerElement::clock.
class RootControllerTest : public ShellAppTest {
protected:
    // The hooks return before the base class's teardown runs. Several stubs capture a test's local
    // variables by reference, and those are gone by now, so a call from the base teardown into a
    // stub would read dead memory.
    void TearDown() override
    {
        // the product's own hooks back: stubs left here would hold up later tests' deferred purchases
        Mok2RootController::today = today;
        Mok2RootController::deferredPurchasesRunning = deferredPurchasesRunning;
        Mok2RootController::requestVideoConfiguration = requestVideoConfiguration;
        Mok2RootController::specialOfferImages = specialOfferImages;
        Mok2RootController::videoInterstitialBus = videoInterstitialBus;
        // These four settings are process-wide rather than part of the application object, so a
        // new launch in the next test would otherwise start with this test's shortcut, debug
        // switch, network state or web host.
        NX::iOS::LaunchContext::instance().setLaunchOptions({});
        setDebugEnabledForTesting(false);
        NX3::Host::setReachabilityOverride(NX3::Host::ReachabilityOverride::None);
        applyBuildSettings(BuildSettings());
        ShellAppTest::TearDown();
    }

    /// Launches with an age stored and runs to the first screen.
    void launchToFirstScreen()
    {
        launch();
        // Stored after launch() and before the first frame is stepped, so the start-up finds an
        // age by the time it chooses the first screen and does not stop at the age gate.
        setUserAge(30);
        // A failed ASSERT leaves only this helper, not the test that called it. The calling test
        // goes on, so its own later checks may fail as well.
        ASSERT_TRUE(runUntilChild(ScreenIndex::Level));
    }

    // gtest builds a new fixture for each test, so these copies are taken before the body can
    // install a stub. A further hook needs both a copy here and a line in TearDown, or its stub
    // lasts into the next test.
    const std::function<std::tm()> today = Mok2RootController::today;
    const std::function<bool()> deferredPurchasesRunning = Mok2RootController::deferredPurchasesRunning;
    const std::function<void()> requestVideoConfiguration = Mok2RootController::requestVideoConfiguration;
    const std::function<std::vector<std::string>()> specialOfferImages = Mok2RootController::specialOfferImages;
    const std::function<NX3::EventBus*()> videoInterstitialBus = Mok2RootController::videoInterstitialBus;
};

} // namespace

// Three launches under a stubbed date: the first and second on the same day leave the day count at
// 0, and the third, one day later, raises it to 1. The count thus follows a change of date, not
// the number of launches.
TEST_F(RootControllerTest, TheFirstLaunchStoresTheJoinVersionAndCountsADayOnlyOnTheNextDay)
{
    Mok2RootController::today = [] { return dayOf(2026, 3, 10); };
    launch();
    EXPECT_EQ(ShellSettings::getString("PREFS_JOIN_VERSION"), ShellSettings::appVersion());
    EXPECT_GT(ShellSettings::getInt("PREFS_COHORT_NUMBER", 0), 0);
    EXPECT_EQ(ShellSettings::getInt("PREFS_PLAYED_DAYS", 0), 0);
    relaunch();
    EXPECT_EQ(ShellSettings::getInt("PREFS_PLAYED_DAYS", 0), 0) << "the same day";
    Mok2RootController::today = [] { return dayOf(2026, 3, 11); };
    relaunch();
    EXPECT_EQ(ShellSettings::getInt("PREFS_PLAYED_DAYS", 0), 1);
}

// A launch drops what an earlier session left for its own end: the outro and the new-video popup's link.
TEST_F(RootControllerTest, ALaunchForgetsTheLastSessionsOutroAndVideoLink)
{
    launch();
    // Both marks are set in the running session and asserted before the relaunch, so the later
    // checks cannot pass merely because the marks were never stored.
    setShouldPlayOutro(true);
    auto* preferences = dynamic_cast<Mok2Preferences*>(Preferences::instance);
    ASSERT_NE(preferences, nullptr);
    preferences->setVideoLinkPopup(ZString::createWithCString("cartoon-7"));
    ASSERT_TRUE(shouldPlayOutro());
    ASSERT_TRUE(preferences->hasVideoLinkPopup());
    relaunch();
    // Looked up again because the relaunch may have put another object behind
    // Preferences::instance; the pointer from before it is not used any further.
    preferences = dynamic_cast<Mok2Preferences*>(Preferences::instance);
    ASSERT_NE(preferences, nullptr);
    EXPECT_FALSE(shouldPlayOutro());
    EXPECT_FALSE(preferences->hasVideoLinkPopup());
}

// Posts a session start by hand for each row. With push type 1 the id decides: 42 sets the mark
// and 7 clears it. With type 0 the mark keeps its value, even though the id is 42.
TEST_F(RootControllerTest, ASessionFromALocalNotificationSetsTheComeBackPresent)
{
    launch();
    struct Row {
        const char* name = nullptr;
        int32_t pushType;
        int32_t pushId;
        bool before;
        bool after;
    };
    // In the two notification rows the stored value starts as the opposite of the expected one, so
    // a handler that does nothing fails them. The last row expects no change and starts with true,
    // so a handler that clears the mark fails it.
    const Row rows[] = {
        {"notification 42", 1, 42, false, true},
        {"notification 7", 1, 7, true, false},
        {"not from a notification", 0, 42, true, true},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        ShellSettings::setBool("PREFS_SHOULD_SHOW_COME_BACK_PRESENT", row.before);
        Events::SessionStart session;
        session.pushType = row.pushType;
        session.pushId = row.pushId;
        NX3::getEventBus()->post(session);
        // The default passed is the opposite of the expected value, so a key that is missing fails
        // the check instead of matching by chance.
        EXPECT_EQ(ShellSettings::getBool("PREFS_SHOULD_SHOW_COME_BACK_PRESENT", !row.after), row.after);
    }
}

// While the hook answers true, no screen gets an update and activeChild() stays -1 through 120
// frames. Once it answers false, the start-up screen becomes active.
TEST_F(RootControllerTest, RunningDeferredPurchasesFreezeTheScreens)
{
    bool running = true;
    Mok2RootController::deferredPurchasesRunning = [&] { return running; };
    launch();
    frames(120);
    EXPECT_EQ(activeChild(), -1) << "not even the start-up screen got its first update";
    running = false;
    EXPECT_TRUE(runUntilChild(ScreenIndex::Startup));
    // a video interstitial on screen holds the purchases back instead
    running = true;
    // With this flag false the root no longer lets the purchases hold up the screens, although the
    // hook answers true again. The start-up therefore runs on and is left within the 200 frames.
    root()->noVideoInterstitialOnScreen = false;
    frames(200);
    EXPECT_NE(activeChild(), ScreenIndex::Startup);
}

// Counts how often the root asks the hook, which shows directly whether purchases are considered
// in a frame. WillBeShown stops the asking and Shown starts it again.
TEST_F(RootControllerTest, NoDeferredPurchaseStartsWhileAVideoInterstitialIsBetweenItsTwoEvents)
{
    // the program's own video interstitial system, as the ad layer reports its shows on it
    NX3::EventBus& interstitials = SharedAds::videoInterstitialSystem()->getEventBus();
    int asked = 0;
    // Answers false so that the screens keep running; only the number of calls matters here.
    Mok2RootController::deferredPurchasesRunning = [&asked] {
        ++asked;
        return false;
    };
    launch();
    frames(1);
    // Shows that the root does ask when no interstitial is up. Without this, the 0 expected below
    // would also pass for a hook that is never called.
    ASSERT_GT(asked, 0);
    interstitials.post(nxad::events::WillBeShown{});
    // Cleared after the event is posted, so the count covers only the 10 frames that follow it.
    asked = 0;
    frames(10);
    EXPECT_EQ(asked, 0) << "purchases wait while the interstitial shows";
    EXPECT_FALSE(root()->noVideoInterstitialOnScreen);
    interstitials.post(nxad::events::Shown{});
    frames(1);
    // One frame gives exactly one question, so the hook is polled once per update.
    EXPECT_EQ(asked, 1);
}

// The stub only counts. One request comes with the first frame and none in the next 60, so the
// request is not repeated on every update.
TEST_F(RootControllerTest, TheFirstUpdateAsksForTheVideoConfiguration)
{
    int requests = 0;
    Mok2RootController::requestVideoConfiguration = [&] { ++requests; };
    launch();
    frames(1);
    EXPECT_EQ(requests, 1);
    frames(60);
    EXPECT_EQ(requests, 1) << "the next one after the refresh period";
}

// The root's delayed dispatcher counts its calls down with the frames, and not while the root is paused.
TEST_F(RootControllerTest, TheDelayedDispatcherFiresWithTheFramesItWaited)
{
    launch();
    int32_t calls = 0;
    // The target is a plain counter passed as an untyped pointer, and the callback adds 1 to it.
    // It must outlive the scheduled call, which it does because the call fires within this test.
    root()->getDelayedDispatcher()->scheduleDispatch(
        &calls, [](void* target, void*) { ++*static_cast<int32_t*>(target); }, nullptr, 0.25f);
    root()->pause();
    // Half a second at 60 frames a second, twice the delay, so a countdown that went on during the
    // pause would have fired by now.
    frames(30);
    EXPECT_EQ(calls, 0) << "paused";
    root()->resume();
    // A delay of 0.25 s is 15 frames at 60 a second. The check after 14 frames comes just before
    // it and the one after 16 just past it, which leaves a frame on either side for rounding in
    // the summed frame times.
    frames(14);
    EXPECT_EQ(calls, 0);
    frames(2);
    EXPECT_EQ(calls, 1) << "fired once a quarter of a second of frames has passed";
    // Another half second, long enough for a repeating call to show up as a second one.
    frames(30);
    EXPECT_EQ(calls, 1);
}

// A switch runs through the loading screen, which holds the target child. A request made while one
// is still under way leaves that target as it was, so the switch to the map has to be made again
// once the menu is active.
TEST_F(RootControllerTest, SwitchesUseTheTransitionOfTheirPairAndASecondRequestIsDropped)
{
    launchToFirstScreen();
    root()->switchToChild(ScreenIndex::Menu, nullptr);
    EXPECT_STREQ(root()->transition->className(), "LegacyColorTransition") << "3 to 2 fades";
    EXPECT_EQ(root()->getLoadingController()->getTargetChild(), ScreenIndex::Menu);
    root()->switchToChild(ScreenIndex::Map, nullptr);
    EXPECT_EQ(root()->getLoadingController()->getTargetChild(), ScreenIndex::Menu) << "dropped";
    ASSERT_TRUE(runUntilChild(ScreenIndex::Menu));
    root()->switchToChild(ScreenIndex::Map, nullptr);
    EXPECT_STREQ(root()->transition->className(), "AppertureTransition") << "2 to 8 closes the iris";
    EXPECT_TRUE(runUntilChild(ScreenIndex::Map));
}

// Covers a suspension that comes when no level exists yet to be paused. The root remembers the
// pause as pending, and the level takes it over when it starts after the resume.
TEST_F(RootControllerTest, PausingWhileSwitchingIntoTheLoadingScreenStartsTheLevelPaused)
{
    launchToFirstScreen();
    root()->switchToChild(ScreenIndex::Menu, nullptr);
    ASSERT_TRUE(runUntilChild(ScreenIndex::Menu));
    // The level from the first screen is still kept as a child. Removing it makes the switch build
    // a new one, which is the case where a pending pause has to be handed over.
    root()->removeChildView(ScreenIndex::Level);
    root()->switchToChild(ScreenIndex::Level, nullptr);
    for (int i = 0; i < 60 && activeChild() != ScreenIndex::Loading; ++i)
        frames(1);
    // The loop above stops on the first frame with the loading screen active. Both conditions must
    // hold at the suspension: the loading screen is in place and the transition into it is still
    // running.
    ASSERT_TRUE(root()->isTransitionActive());
    ASSERT_EQ(activeChild(), ScreenIndex::Loading);
    app->willSuspend();
    EXPECT_TRUE(root()->isPaused());
    EXPECT_TRUE(root()->isGamePausePending());
    app->didResume();
    ASSERT_TRUE(runUntilChild(ScreenIndex::Level));
    auto* level = dynamic_cast<GameController*>(root()->getChildView(ScreenIndex::Level));
    ASSERT_NE(level, nullptr);
    EXPECT_TRUE(level->isPaused()) << "the level paused as it started";
}

// Suspending and resuming are each sent twice, and the listener must hear each once. A repeated
// notice from the system therefore does not pause the listeners again.
TEST_F(RootControllerTest, WillSuspendWhilePausedDoesNotPauseAgain)
{
    struct Counter : AppLifecycleListener {
        int paused = 0;
        int resumed = 0;
        void onAppResumed() override { ++resumed; }
        void onAppPaused() override { ++paused; }
    } counter;
    launchToFirstScreen();
    addAppLifecycleListener(appLifecycleListeners(), &counter);
    app->willSuspend();
    app->willSuspend();
    EXPECT_EQ(counter.paused, 1);
    app->didResume();
    app->didResume();
    EXPECT_EQ(counter.resumed, 1);
    // The listener is a local registered by address, so it has to be removed before the test
    // returns. Only EXPECT checks stand between adding and removing it; an ASSERT there could
    // return early and leave a dangling pointer in the list.
    removeAppLifecycleListener(appLifecycleListeners(), &counter);
}

// No suspension takes place here: coming from the video player is reason enough for a newly made
// level to start paused.
TEST_F(RootControllerTest, ReturningFromTheVideoPlayerToTheLevelLeavesItPaused)
{
    launchToFirstScreen();
    root()->switchToChild(ScreenIndex::VideoPlayer, nullptr);
    ASSERT_TRUE(runUntilChild(ScreenIndex::VideoPlayer));
    root()->removeChildView(ScreenIndex::Level);
    root()->switchToChild(ScreenIndex::Level, nullptr);
    ASSERT_TRUE(runUntilChild(ScreenIndex::Level));
    EXPECT_TRUE(dynamic_cast<GameController*>(root()->getChildView(ScreenIndex::Level))->isPaused());
}

// The level screen is made once: coming back to it loads nothing of the packs, whatever level is current by then.
TEST_F(RootControllerTest, ReturningToTheKeptLevelScreenLoadsNoOtherLevel)
{
    launchToFirstScreen();
    ZMapLoader* loader = root()->getMapLoader();
    ASSERT_NE(loader, nullptr);
    const int32_t shown = loader->getIndex();
    root()->switchToChild(ScreenIndex::VideoPlayer, nullptr);
    ASSERT_TRUE(runUntilChild(ScreenIndex::VideoPlayer));
    auto* level = dynamic_cast<GameController*>(root()->getChildView(ScreenIndex::Level));
    ASSERT_NE(level, nullptr) << "kept while the video player shows";
    // Makes the current level differ from the one on screen, two further on. If the return loaded
    // the current level, the loader's index would change from shown to shown + 2 and the last
    // check would fail.
    setCurrentLevel(shown + 2);
    root()->switchToChild(ScreenIndex::Level, nullptr);
    ASSERT_TRUE(runUntilChild(ScreenIndex::Level));
    // Compares pointers, so a level screen rebuilt with the same content would fail as well.
    EXPECT_EQ(root()->getChildView(ScreenIndex::Level), level);
    EXPECT_EQ(root()->getMapLoader(), loader);
    EXPECT_EQ(loader->getIndex(), shown);
}

// Checks the choice as a plain function of the two screen numbers, with no application running,
// hence TEST without the fixture.
TEST(SwitchTransitionTable, PairsPickTheirTransitionAndMusic)
{
    using Kind = SwitchTransition::Kind;
    struct Row {
        int32_t from;
        int32_t to;
        Kind kind;
        bool stopMusic;
    };
    // The from value -1 is what activeChild() gives while no screen is active. The music flag does
    // not follow from the kind of transition: 8 to 3 and 3 to 3 both fade, yet only the first
    // stops the music.
    const Row rows[] = {
        {2, 8, Kind::Aperture, false},  {8, 3, Kind::ColourFade, true}, {3, 3, Kind::ColourFade, false},
        {-1, 2, Kind::Aperture, true},  {0, 2, Kind::ColourFade, false}, {7, 2, Kind::Aperture, true},
        {9, 8, Kind::Aperture, false},  {3, 7, Kind::Aperture, true},     {5, 9, Kind::Aperture, true},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(testing::Message() << row.from << " to " << row.to);
        const SwitchTransition chosen = chooseSwitchTransition(row.from, row.to);
        EXPECT_EQ(chosen.kind, row.kind);
        EXPECT_EQ(chosen.stopMusic, row.stopMusic);
    }
}

// Each row launches against a local server and compares the exact list of data requests in order:
// the two data files first, then the pictures. The row without a web host must ask for nothing.
TEST_F(RootControllerTest, DataFilesBringOnlyTheMissingSafeOfferPicturesAndNothingWithoutAHost)
{
    // the data files are missing on the server: the offer pictures still follow the finished batch
    TestHttpServer server(true);
    server.route("/data/mok2/sales_images/sale_1.png", {TestHttpServer::response(200, "first picture")});
    server.route("/data/mok2/sales_images/sale-2.png", {TestHttpServer::response(200, "second picture")});
    // Makes the client accept the certificate of the test server, without which its requests to
    // that server would not succeed.
    NX3::Host::setTrustedAuthorityFile(TestHttpServer::certificateAuthorityFile());
    const std::vector<std::string> everything = {
        "GET /data/mok2/hardlaunch_1_15_0/store.xml", "GET /data/mok2/hardlaunch_1_15_0/!_MapSelectController.xml",
        "GET /data/mok2/sales_images/sale_1.png", "GET /data/mok2/sales_images/sale-2.png"};
    struct Row {
        const char* name = nullptr;
        bool webHost = false;
        std::vector<std::string> expected;
    };
    const Row rows[] = {
        {"no web host", false, {}},
        {"web host", true, everything},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        BuildSettings settings;
        settings.webHost = row.webHost ? "127.0.0.1:" + std::to_string(server.port()) : "";
        applyBuildSettings(settings);
        std::filesystem::create_directories(NX3::applicationCacheFolder());
        // Puts one of the offered pictures into the cache before the launch, so that it counts as
        // already there and is not requested.
        std::ofstream(NX3::applicationCacheFolder() + "/cached.png") << "picture";
        Mok2RootController::specialOfferImages = [] {
            // Of the six names only two lead to a request. The one with a parent folder, the one
            // starting with a dot and the one already cached are dropped, and the second
            // sale_1.png adds no second request.
            return std::vector<std::string>{"sale_1.png", "../store.xml", "cached.png", "sale-2.png", "sale_1.png",
                                            ".hidden.png"};
        };
        // The server keeps its requests across the rows, so each row looks only at those that came
        // after this count.
        const size_t before = server.requests().size();
        launch();
        const std::string lastPicture = NX3::applicationCacheFolder() + "/sale-2.png";
        std::filesystem::remove(lastPicture);
        // The last expected picture on disk means the requests before it have been made too. The
        // limit of 6000 frames keeps a failed download from looping forever; the comparison below
        // then reports it.
        for (int frame = 0; frame < 6000 && row.webHost && !std::filesystem::exists(lastPicture); ++frame)
            frames(1);
        const std::vector<std::string> requests = server.requests();
        std::vector<std::string> asked;
        // the legal pages a first session fetches from the same host are not data files
        for (size_t i = before; i < requests.size(); ++i)
            if (requests[i].rfind("GET /data/", 0) == 0)
                asked.push_back(requests[i].substr(0, requests[i].find(" HTTP/")));
        EXPECT_EQ(asked, row.expected);
        // Takes the application and its services down by hand, so the next row starts from a new
        // launch with its own settings. The pool is drained after the services are released and
        // before new ones start.
        app->terminate();
        delete app;
        app = nullptr;
        NX3::Services::instance()->releaseAll();
        ZAutoreleasePool::drain();
        startServices();
    }
    EXPECT_EQ(readFileBytes(NX3::applicationCacheFolder() + "/sale-2.png"), "second picture");
    NX3::Host::setTrustedAuthorityFile("");
}

// The offer needs no stubbed picture list: the running sponsorship alone brings the picture. It is
// set before the launch because the start-up is what asks for the picture.
TEST_F(RootControllerTest, ARunningSponsorsOfferBringsItsPictureAfterTheDataFiles)
{
    TestHttpServer server(true);
    server.route("/data/mok2/sales_images/test_img_640x960.png", {TestHttpServer::response(200, "offer picture")});
    NX3::Host::setTrustedAuthorityFile(TestHttpServer::certificateAuthorityFile());
    BuildSettings settings;
    settings.webHost = "127.0.0.1:" + std::to_string(server.port());
    applyBuildSettings(settings);
    SponsorshipDef campaign;
    campaign.id = 31;
    campaign.additionalInfo = std::string("balloons 5");
    campaign.storeImagesExist = true;
    SponsorshipManager::instance()->setSponsorship(campaign);
    // the picture of the screen's resolution set, as the start-up asks for it
    const std::string picture = NX3::applicationCacheFolder() + "/test_img_640x960.png";
    // Removes any earlier copy, so the wait below can end only on a file fetched by this launch.
    std::filesystem::remove(picture);
    launch();
    for (int frame = 0; frame < 6000 && !std::filesystem::exists(picture); ++frame)
        frames(1);
    // The sponsorship manager is a singleton that outlives the application object, so the campaign
    // has to be withdrawn before other tests run.
    SponsorshipManager::instance()->setSponsorship(std::nullopt);
    NX3::Host::setTrustedAuthorityFile("");
    EXPECT_EQ(readFileBytes(picture), "offer picture") << "the bundled catalogue's one offer names it";
}

// Writes the settings into a running session, saves them and relaunches, since the first screen is
// chosen at start-up. A pending intro leads to the level screen, a played one to the menu, and the
// shortcut to the next level to play.
TEST_F(RootControllerTest, TheFirstScreenIsTheIntroTheShortcutsLevelOrTheMenu)
{
    struct Row {
        const char* name = nullptr;
        bool introPending = false;
        bool shortcut = false;
        int32_t screen = 0;
        LevelRef current;
    };
    const Row rows[] = {
        {"intro still to play", true, false, ScreenIndex::Level, {0, 0}},
        {"intro played", false, false, ScreenIndex::Menu, {0, 0}},
        {"launched from the shortcut", false, true, ScreenIndex::Level, {0, 2}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        // Clears the options of the row before, so that its shortcut does not count for this one.
        NX::iOS::LaunchContext::instance().setLaunchOptions({});
        if (!app)
            launch();
        setUserAge(30);
        ShellSettings::setBool("PREFS_PLAY_INTRO", row.introPending);
        for (int32_t level = 0; level < 3; ++level)
            setLevelUnlocked(0, level, true);
        // Levels 0 and 1 are done and level 2 is unlocked but not done, so the next level to play
        // is pack 0, level 2, as the shortcut row expects. The other two rows expect level 0 under
        // the same progress.
        setLevelCompleted(0, 0, true);
        setLevelCompleted(0, 1, true);
        ShellSettings::save();
        NX::LaunchOptions options;
        options.shortcutType = row.shortcut ? Mok2Application::kPlayNextLevelShortcut : "";
        NX::iOS::LaunchContext::instance().setLaunchOptions(options);
        relaunch();
        ASSERT_TRUE(runUntilChild(row.screen));
        // the start-up screen made the level current and preloaded it before the first screen showed
        EXPECT_EQ(getCurrentPackAndLevel().pack, row.current.pack);
        EXPECT_EQ(getCurrentPackAndLevel().level, row.current.level);
        EXPECT_NE(root()->getChildView(ScreenIndex::Loading), nullptr);
        EXPECT_FALSE(root()->isTransitionActive());
    }
}

TEST_F(RootControllerTest, ALostContextShowsTheRestoreScreenUntilEverythingIsBackAndTellsTheBanners)
{
    // Created before the launch, so it also holds what was logged on the way to the first screen.
    // The event names below are matched with the full stop that ends each logged line, as in
    // "Event: RebindingStarted."
    RecordingLogObserver log;
    const auto bannerSaw = [&log](const char* event) {
        return log.contains(std::string("Event: ") + event + ".");
    };
    launchToFirstScreen();
    app->onRebindingStarted();
    EXPECT_TRUE(bannerSaw("RebindingStarted"));
    ASSERT_TRUE(app->isRebinding()) << "the restore screen shows";
    EXPECT_FALSE(bannerSaw("RebindingFinished"));
    int restoreFrames = 1;
    while (app->isRebinding() && restoreFrames < 2000)
        ++restoreFrames;
    EXPECT_LT(restoreFrames, 2000);
    EXPECT_TRUE(bannerSaw("RebindingFinished"));
}

struct FinishedTimers : TimerElementDelegate {
    // Counts instead of setting a flag, so a countdown that reports twice can be told from one
    // that reports once.
    void timerFinished(TimerElement*) override { ++reports; }
    int32_t reports = 0;
};

// A countdown that ran out in the background shows 00:00:00 and reports at the resume, before any frame.
TEST_F(RootControllerTest, ResumingReadsEveryCountdownFromTheClockAtOnce)
{
    launchToFirstScreen();
    int64_t seconds = 1'700'000'000;
    // The clock reads a local by reference, so moving it by 30 seconds needs no waiting. It has to
    // be reset before the test returns, as done at the end, because this fixture does not restore
    // it.
    TimerElement::clock = [&seconds] { return seconds; };
    FinishedTimers finished;
    TimerElement* timer = TimerElement::alloc()->initWithDuration(&finished, FNT_SMALL_FONT, 20);
    root()->pause();
    seconds += 30;
    root()->resume();
    // The countdown of 20 s is overrun by 10 s, yet the value is -1 and not -10: a finished
    // countdown holds -1, however late it is noticed.
    EXPECT_EQ(timer->secondsLeft, -1);
    EXPECT_EQ(finished.reports, 1);
    EXPECT_NE(timer->label, nullptr);
    // The timer came from alloc, so the test owns it. It is released while its delegate, a local
    // of this test, still exists.
    timer->release();
    TimerElement::clock = nullptr;
}

TEST_F(RootControllerTest, PausingAndResumingWithTheApplicationReachTheBannerController)
{
    launchToFirstScreen();
    // Created after the first screen is reached, so the events of the start-up are not in the list
    // and the comparison can be exact.
    RecordingLogObserver log;
    root()->pause();
    root()->resume();
    std::vector<std::string> events;
    for (const RecordingLogObserver::Message& message : log.messages) {
        if (message.tag == "Mok2BannerController" && message.message.rfind("Event: ", 0) == 0)
            events.push_back(message.message);
    }
    // Comparing the whole list checks the order as well, and fails on a repeated or an additional
    // event.
    EXPECT_EQ(events, (std::vector<std::string>{"Event: AppPause.", "Event: AppResume."}));
}

TEST_F(RootControllerTest, ADebuggingBuildOpensTheLevelThroughThePickersListOfThePack)
{
    setDebugEnabledForTesting(true);
    NX3::Host::setReachabilityOverride(NX3::Host::ReachabilityOverride::Reachable);
    launchToFirstScreen();
    auto* picker = dynamic_cast<Mok2MapPickerController*>(root()->getChildView(ScreenIndex::MapPicker));
    // These reads tolerate a missing picker or an empty list because the assertions come only
    // after them.
    const bool picked = picker && picker->getLoader()->isPicked();
    const int32_t entries = picker ? picker->getRowCount() : 0;
    const std::string first = entries ? picker->getRow(0)->entry.entryName : "";
    const std::string current = picker ? picker->getLoader()->getCurrentMapName()->getUtf8String() : "";
    ASSERT_NE(picker, nullptr);
    EXPECT_TRUE(picked);
    EXPECT_GT(entries, 0);
    EXPECT_EQ(current, first) << "pack 0, level 0 is the list's first entry";
}

// A stalled frame on the loading screen counts as 0.032 s: the picture stays up through its 0.5 s before closing.
TEST_F(RootControllerTest, ALongFrameOnTheLoadingScreenCountsAsAThirtySecondOfASecond)
{
    launchToFirstScreen();
    frames(60);
    root()->switchToChild(ScreenIndex::Map, nullptr);
    auto* loading = dynamic_cast<LoadingController*>(root()->getChildView(ScreenIndex::Loading));
    ASSERT_NE(loading, nullptr);
    auto* view = dynamic_cast<LoadingView*>(loading->getLoadingView());
    ASSERT_NE(view, nullptr);
    // The picture's waiting time begins only after loading, so the test goes on at the point where
    // the view is loaded and no transition is running, with the picture still visible.
    ASSERT_TRUE(runUntil([this, view] { return view->isLoaded() && !root()->isTransitionActive(); }));
    CroppedImage* picture = view->getProgressPicture();
    ASSERT_TRUE(picture && picture->visible) << "still waiting to close";
    // Taken in full, 1 s would exceed the 0.5 s wait and hide the picture at once. Counted as
    // 0.032 s, it would take 16 such frames (16 x 0.032 = 0.512) to use up the wait.
    loading->update(1.0f);
    EXPECT_TRUE(picture->visible) << "a second's stall closed the picture";
    EXPECT_TRUE(runUntilChild(ScreenIndex::Map));
}

// Follows the order of a real interruption: resigning active writes the cloud copy and schedules
// the reminders, and entering the foreground and becoming active again cancels them.
TEST_F(RootControllerTest, SuspendingSavesProgressToTheCloudAndSchedulesTheRemindersUntilTheReturn)
{
    launchToFirstScreen();
    // Both switches are set explicitly, so the outcome does not hang on their defaults.
    setCloudStorageOn(true);
    setNotificationsOn(true);
    ZNative::registerForNotifications();
    // A distinctive value to look for in the cloud copy, where pack 0, level 0 appears in the key
    // as the ending 0_0.
    setLevelStatus(0, 0, 0x23, false);
    app->onWillResignActive();
    const auto* status = dynamic_cast<ZNumber*>(
        CloudStorage::readProgress()->objectForKey(ZString::createWithUtf8("PREFS_LEVEL_STATUS__0_0")));
    ASSERT_NE(status, nullptr);
    EXPECT_EQ(status->intValue(), 0x23);
    std::vector<std::string> ids;
    for (const ZNative::LocalNotification& n : ZNative::getScheduledLocalNotifications())
        ids.push_back(n.id);
    EXPECT_NE(std::find(ids.begin(), ids.end(), "0"), ids.end()) << "the daily reminder";
    EXPECT_NE(std::find(ids.begin(), ids.end(), "1"), ids.end()) << "the weekly reminder";
    app->onWillEnterForeground();
    app->onDidBecomeActive();
    // Checks every one of these ids against the whole list, so it also covers reminders that were
    // not asserted above.
    for (const char* id : {"0", "1", "2", "3", "4", "5", "41"}) {
        for (const ZNative::LocalNotification& n : ZNative::getScheduledLocalNotifications())
            EXPECT_NE(n.id, id) << "cancelled on the return";
    }
}

// A host quit comes without a suspension before it: the reminders are scheduled all the same, their stamps saved,
// and the social pair stop hearing each other (a logout after it leaves the provider's cache alone).
TEST_F(RootControllerTest, QuittingWithoutASuspensionSchedulesTheRemindersAndUnlinksTheSocialPair)
{
    launchToFirstScreen();
    setNotificationsOn(true);
    ZNative::registerForNotifications();
    // kept as text: the autoreleased path goes with the pool the relaunch below drains
    const std::string cache =
        ZNative::getCachesPath(ZString::createWithUtf8(SocialProgressProvider::kCacheFileName))->getUtf8String();
    // Writes a cache file, reports a logout and tells whether the file survived. While the two are
    // linked, the logout deletes it; after the quit nobody reacts and it stays. Each call writes
    // the file anew, so the calls do not depend on each other.
    const auto logoutKeepsCache = [cache] {
        std::ofstream(cache) << "[]";
        FacebookNetworkManager::instance()->onLoggedOut();
        return ZNative::fileExists(ZString::createWithStdString(cache));
    };
    ASSERT_FALSE(logoutKeepsCache()) << "linked after the start-up screen";
    app->onWillTerminate();
    std::vector<std::string> ids;
    for (const ZNative::LocalNotification& n : ZNative::getScheduledLocalNotifications())
        ids.push_back(n.id);
    EXPECT_NE(std::find(ids.begin(), ids.end(), "1"), ids.end()) << "the weekly reminder";
    EXPECT_NE(std::find(ids.begin(), ids.end(), "2"), ids.end()) << "the give-up reminder";
    EXPECT_TRUE(logoutKeepsCache()) << "unlinked";
    delete app;
    app = nullptr;
    NX3::Services::instance()->releaseAll();
    ZAutoreleasePool::drain();
    // Replaces the store in memory with one read from its file. The stamp checked below can then
    // only come from what the quit wrote to disk.
    NX3::PropertyStore::setStandard(std::make_shared<NX3::PropertyStore>(NX3::PropertyStore::defaultPath()));
    startServices();
    launch();
    EXPECT_GT(Preferences::instance->getDoubleForKey(PREFS_TARGETSALE_USER_GIVEUP_GIFT_TIMESTAMP, 0.0), 0.0)
        << "the give-up gift's stamp was saved with the quit";
    // The second logout left this file in place on purpose, so it is removed here.
    std::filesystem::remove(cache);
}

// The counter shows only when debugging is on and the stored mark is set. Each row is checked
// twice, right after the launch and again on the first screen, so a later step of the start-up
// cannot change it unnoticed.
TEST_F(RootControllerTest, ARestartShowsTheFrameCounterAsTheDeveloperLeftIt)
{
    struct Row {
        const char* name = nullptr;
        bool debugging;
        bool stored;
        bool shown;
    };
    const Row rows[] = {
        {"a developer left it on", true, true, true},
        {"a developer left it off", true, false, false},
        {"no debug switch: the stored mark is not read", false, true, false},
    };
    NX3::Host::setReachabilityOverride(NX3::Host::ReachabilityOverride::Reachable);
    launch();
    setUserAge(30);
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        setDebugEnabledForTesting(row.debugging);
        ShellSettings::setBool("DEBUG_INFORMATION", row.stored);
        relaunch();
        ASSERT_NE(app->getRootViewProxy(), nullptr);
        EXPECT_EQ(app->getRootViewProxy()->showFps, row.shown) << "set by the launch, before any screen";
        // Either screen may come first, depending on whether the intro is still to play, so both
        // are accepted.
        ASSERT_TRUE(runUntil([this] {
            return (activeChild() == ScreenIndex::Level || activeChild() == ScreenIndex::Menu) &&
                !root()->isTransitionActive();
        }));
        // the counter shows a rate once a cycle of frames has passed with its font
        frames(10);
        const NX::RootViewProxy* proxy = app->getRootViewProxy();
        ASSERT_NE(proxy, nullptr);
        EXPECT_EQ(proxy->showFps, row.shown);
        EXPECT_EQ(proxy->getFpsText().empty(), !row.shown) << "a shown counter has its font";
    }
}

// Levels mode 2 needs four things at once: the debug switch, the wish to start in the game, no
// built-in levels and a reachable network. Each row after the first changes just one of them and
// must fall back to mode 1.
TEST_F(RootControllerTest, StartingInTheGameTakesTheSwitchTheWishAndServerLevels)
{
    struct Row {
        const char* name = nullptr;
        bool debugging;
        bool startInGame;
        bool localLevels;
        NX3::Host::ReachabilityOverride network;
        int32_t levelsMode;
    };
    const auto reachable = NX3::Host::ReachabilityOverride::Reachable;
    const Row rows[] = {
        {"a developer starting in the game", true, true, false, reachable, 2},
        {"no debug switch", false, true, false, reachable, 1},
        {"not asked", true, false, false, reachable, 1},
        {"built-in levels", true, true, true, reachable, 1},
        {"offline", true, true, false, NX3::Host::ReachabilityOverride::Unreachable, 1},
    };
    launch();
    setUserAge(30);
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        setDebugEnabledForTesting(row.debugging);
        NX3::Host::setReachabilityOverride(row.network);
        ShellSettings::setBool("START_IN_GAME_ON", row.startInGame);
        ShellSettings::setBool("USE_LOCAL_LEVELS", row.localLevels);
        ShellSettings::setString("MY_LEVEL", "editor_level.xml");
        // The mode is checked directly after this call, so the settings above must be stored
        // before it.
        relaunch();
        EXPECT_EQ(root()->getLevelsMode(), row.levelsMode);
        if (row.levelsMode == 2) {
            // the level screen comes first, without the splash, its map asked of the editor server by the stored name
            bool splashPlayed = false;
            ASSERT_TRUE(runUntil([&] {
                // The start-up screen may be gone once the level shows, so the splash is looked
                // for on each pass of the wait, and the flag stays true once it has been seen.
                if (auto* startup = dynamic_cast<StartupController*>(root()->getChildView(ScreenIndex::Startup)))
                    splashPlayed = splashPlayed || startup->getSplash();
                return activeChild() == ScreenIndex::Level && !root()->isTransitionActive();
            }));
            EXPECT_FALSE(splashPlayed);
            auto* picker = dynamic_cast<Mok2MapPickerController*>(root()->getChildView(ScreenIndex::MapPicker));
            ASSERT_NE(picker, nullptr);
            // The type of the location tells that the map is asked of the server; the name alone
            // would not show where it comes from.
            EXPECT_NE(dynamic_cast<ZNetMapLoader*>(picker->getLoader()->getLocation()), nullptr);
            EXPECT_EQ(picker->getLoader()->getCurrentMapName()->getUtf8String(), "editor_level.xml");
            EXPECT_EQ(picker->getLocationLabel(), "net");
        }
    }
}
