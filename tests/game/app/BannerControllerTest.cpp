/*
 * Drives the banner controller with game events and update() steps, on top of a real banner system
 * whose provider and banners are scripted. A request stays open until the test answers it with
 * load() or failLoad(), and a loaded banner reports back when the test calls appear(), click() or
 * pressClose(). What the controller does is read from three places: the `calls` list the banners
 * write to, the controller's log lines, and the provider's request count. Delays and ages are
 * tested by the seconds handed to update(), without real waiting. The feeder values and the offers
 * are shared beyond one test, so the fixture resets them.
 */
#include "game/banners/BannerSystemManager.h"
#include "game/shell/EarlyServices.h"
#include "game/app/Mok2BannerController.h"
#include "game/app/ShellSettings.h"
#include "nxad/AdsEvents.h"
#include "game/shell/AdsDisabled.h"
#include "nxad/AdBannerSystem.h"
#include "nxkit/core/EventBus.h"
#include "nxkit/core/Preferences.h"
#include "nxkit/core/Services.h"
#include "tests/core/RecordingLogObserver.h"
#include "tests/game/shell/ShellTestSupport.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

using Lines = std::vector<std::string>;

/// A loaded banner that writes what is done to it into the shared list.
class ScriptedBanner : public nxad::AdBanner {
public:
    ScriptedBanner(std::string name, Lines& calls)
        : name(std::move(name)), calls(calls)
    {
    }

    // The " at once" ending lets a test tell an immediate call from a plain one: show(true) on
    // "kept" gives "show kept at once". Nothing is reported to the observers here; that takes
    // appear().
    void show(bool immediately) override { calls.push_back("show " + name + (immediately ? " at once" : "")); }
    void hide(bool immediately) override { calls.push_back("hide " + name + (immediately ? " at once" : "")); }
    bool isValid() override { return valid; }
    std::string getDescription() override { return name; }
    void hideAndInvalidate() override
    {
        // The object lives on after this and just answers false from isValid(); freeing it is up
        // to its owner.
        valid = false;
        calls.push_back("drop " + name);
    }

    void appear()
    {
        notify([this](nxad::AdBannerObserver* observer) { observer->onBannerShowingFinished(this); });
    }
    void click()
    {
        notify([this](nxad::AdBannerObserver* observer) { observer->onBannerClicked(this); });
    }
    /// Like a platform banner, it still uses itself after telling its observers.
    void pressClose()
    {
        // An observer that destroyed the banner inside this call would leave the next line using
        // freed members, so owners have to put off the deletion.
        notify([this](nxad::AdBannerObserver* observer) { observer->onBannerCloseButtonPressed(this); });
        calls.push_back("closed " + name);
    }

private:
    std::string name;
    Lines& calls;
    bool valid = true;
};

/// Loads when the test says so.
class ScriptedBannerProvider : public nxad::Provider<nxad::AdBanner> {
public:
    explicit ScriptedBannerProvider(Lines& calls)
        : calls(calls)
    {
    }

    void setDescription(NX3::Any value) override { description = std::move(value); }
    NX3::Any& getDescription() override { return description; }

    void load(const std::string& name)
    {
        auto banner = std::make_unique<ScriptedBanner>(name, calls);
        // Taken before the move, which empties `banner`. The pointer does not own the banner and
        // is stale once the banner is destroyed.
        last = banner.get();
        deliver(std::move(banner));
    }
    void failLoad() { fail(); }

    int requests = 0;
    ScriptedBanner* last = nullptr;

protected:
    void startRequest() override { ++requests; }

private:
    Lines& calls;
    NX3::Any description;
};

class BannerControllerTest : public ShellPreferencesTest {
protected:
    void SetUp() override
    {
        ShellPreferencesTest::SetUp();
        NX2::initEarlyServices(NX3::Services::instance());
        // Level 0 lets banners run with no completed level, which most tests here need; the first
        // test puts -1 back to get the default threshold.
        setFirstBannerLevel(0);
        controller = std::make_unique<Mok2BannerController>(system);
    }

    void TearDown() override
    {
        // The controller goes first, while the system it works on and the services are still
        // there.
        controller.reset();
        setFirstBannerLevel(-1);
        // The offers are static and may hold lambdas that capture a finished test's locals by
        // reference, so they must not stay set.
        Mok2BannerController::offers = Mok2BannerController::Offers();
        NX3::Services::instance()->releaseAll();
        ShellPreferencesTest::TearDown();
    }

    static void setFirstBannerLevel(int32_t level)
    {
        BannerSystemManager::FeederValues values;
        values.bottomBannersFirstLevel = level;
        BannerSystemManager::instance()->setFeederValuesForTesting(values);
    }

    void frames(float seconds, float step = 1.0f)
    {
        // Runs whole steps until `seconds` is reached, so a length that is no multiple of the step
        // overshoots: 14.5 s in steps of 0.5 is exactly 29 updates, while 1.2 s in steps of 1
        // would be two updates, 2 s in all.
        for (float passed = 0.0f; passed < seconds; passed += step)
            controller->update(step);
    }

    /// The controller's log lines since the last call.
    Lines takeLog()
    {
        Lines lines;
        for (size_t i = logRead; i < log.messages.size(); ++i) {
            if (log.messages[i].tag == "Mok2BannerController")
                lines.push_back(log.messages[i].message);
        }
        // Moves past lines with other tags too. A call whose result is ignored therefore discards
        // everything logged so far, which tests use to skip the setup's lines.
        logRead = log.messages.size();
        return lines;
    }

    /// The pause screen opens and the banner asked for arrives and shows.
    ScriptedBanner* showOnPauseScreen(const std::string& name)
    {
        controller->onGameEvent(BannerEvent::GameplayPaused);
        // The event and this update come before load(), so the controller has asked for a banner
        // by the time one is delivered.
        controller->update(0.1f);
        provider->load(name);
        provider->last->appear();
        return provider->last;
    }

    Lines calls;
    // The next member, `system`, takes ownership, and this pointer stays as a plain view of it.
    // The declaration order matters: `calls` has to exist before the provider, and the provider
    // before the system.
    ScriptedBannerProvider* provider = new ScriptedBannerProvider(calls);
    nxad::AdBannerSystem system{std::unique_ptr<ScriptedBannerProvider>(provider)};
    RecordingLogObserver log;
    size_t logRead = 0;
    // Declared after `system`, so it is destroyed before it even if TearDown() has not reset it.
    std::unique_ptr<Mok2BannerController> controller;
};

} // namespace

TEST_F(BannerControllerTest, WithTooFewCompletedLevelsAPauseOnlyLogsTheEvent)
{
    setFirstBannerLevel(-1); // the feeder sends none: three completed levels are needed, none are
    takeLog();
    controller->onGameEvent(BannerEvent::GameplayPaused);
    frames(10.0f);
    EXPECT_EQ(takeLog(), (Lines{"Event: GameplayPaused."}));
    EXPECT_FALSE(controller->isBannerWanted());
    EXPECT_EQ(provider->requests, 0);
}

TEST_F(BannerControllerTest, TheFirstPauseScreenAsksForABannerAndShowsItWhenItArrives)
{
    takeLog();
    controller->onGameEvent(BannerEvent::GameplayPaused);
    controller->update(0.1f);
    EXPECT_EQ(provider->requests, 1);
    provider->load("first");
    provider->last->appear();
    // "Try to show banner" appears twice: the first try finds nothing loaded and leads to the
    // request, the second follows the delivery and shows the banner.
    EXPECT_EQ(takeLog(), (Lines{
                             "Event: GameplayPaused.",
                             "Try to show banner, immediately: 0.",
                             "Try to request banner.",
                             "Request banner.",
                             "Banner request success, banner type first.",
                             "Try to show banner, immediately: 0.",
                             "Set new banner to show.",
                             "Show banner first.",
                             "Banner shown.",
                         }));
    EXPECT_EQ(calls, (Lines{"show first"}));
    EXPECT_EQ(ShellSettings::getInt("PREFS_ADMARVEL_ADS_COUNTER", 0), 1);
    controller->onGameEvent(BannerEvent::GameplayPauseClosed);
    EXPECT_EQ(calls.back(), "hide first");
    EXPECT_EQ(controller->getPlacement(), 3);
}

TEST_F(BannerControllerTest, AFailedRequestIsRepeatedFiveSecondsLaterAndNeverTwiceAtOnce)
{
    controller->onGameEvent(BannerEvent::GameplayResult);
    controller->update(0.1f);
    ASSERT_EQ(provider->requests, 1);
    frames(20.0f);
    EXPECT_EQ(provider->requests, 1) << "no second request while one runs";
    provider->failLoad();
    // Five updates of 1 s bring the wait to exactly 5 s, which is not yet enough; the single
    // update after the check passes the limit and sends the second request.
    frames(5.0f);
    EXPECT_EQ(provider->requests, 1) << "the retry waits five seconds";
    controller->update(1.0f);
    EXPECT_EQ(provider->requests, 2);
}

TEST_F(BannerControllerTest, BannersAgeOutAfterFifteenSecondsOffScreenAndThirtyFromLoading)
{
    struct Row {
        const char* name;
        float seconds;
        bool dropped;
    };
    // a banner shown on the pause screen, then the screen closed: off screen, it is replaced after 15 s
    for (const Row& row : {Row{"14 s off screen", 14.5f, false}, Row{"16 s off screen", 16.0f, true}}) {
        SCOPED_TRACE(row.name);
        // Each row starts with a new controller, so no timer carries over. The new one is built
        // before the old one is destroyed, so for a moment both exist on the same system.
        controller = std::make_unique<Mok2BannerController>(system);
        calls.clear();
        showOnPauseScreen("paused");
        controller->onGameEvent(BannerEvent::GameplayPauseClosed);
        // The rows lie on both sides of the 15 s limit, and steps of 0.5 add up without rounding
        // error.
        frames(row.seconds, 0.5f);
        EXPECT_EQ(calls.back() == "drop paused", row.dropped);
        controller->onGameEvent(BannerEvent::GameplayStarted);
        // One step longer than the 30 s a loaded banner may live, so the banner that the 14.5 s
        // row left in place is gone before the next row.
        controller->update(31.0f);
    }
    // during play a loaded banner is never shown: it goes 30 s after loading and none is asked for
    controller = std::make_unique<Mok2BannerController>(system);
    calls.clear();
    controller->onGameEvent(BannerEvent::GameplayStarted);
    controller->onGameEvent(BannerEvent::GameplayCandyEaten);
    const int requests = provider->requests;
    provider->load("played");
    // Ends at exactly 30 s, where the banner is still kept; the half second after it makes 30.5
    // and drops it.
    frames(30.0f, 0.5f);
    EXPECT_EQ(calls, Lines{});
    controller->update(0.5f);
    EXPECT_EQ(calls, (Lines{"drop played"}));
    EXPECT_EQ(provider->requests, requests);
}

TEST_F(BannerControllerTest, AClosedBannerStaysOffUntilTheScreenChangesAndEveryThirdCloseOffersSomething)
{
    int personalOffers = 0;
    Mok2BannerController::offers.personalOfferActive = [] { return true; };
    Mok2BannerController::offers.showPersonalOffer = [&personalOffers](int32_t) { ++personalOffers; };
    ScriptedBanner* banner = showOnPauseScreen("closable");
    banner->pressClose();
    EXPECT_EQ(ShellSettings::getInt("PREFS_DISABLE_AD_POPUP_VIEWS", 0), 1);
    // The same screen reported again does not lift the block; the result screen below does.
    controller->onGameEvent(BannerEvent::GameplayPaused);
    EXPECT_FALSE(controller->isBannerWanted()) << "closed on this screen";
    controller->onGameEvent(BannerEvent::GameplayResult);
    EXPECT_TRUE(controller->isBannerWanted()) << "another screen";

    struct Row {
        int closes;
        int personalOffers;
    };
    for (const Row& row : {Row{2, 0}, Row{3, 1}, Row{5, 1}, Row{6, 2}, Row{9, 3}}) {
        // The closes add up over the rows, starting from the one made by pressClose(). The loop
        // ends because each close raises the stored counter by one. An offer comes at 3, 6 and 9,
        // so 5 closes still give one.
        while (ShellSettings::getInt("PREFS_DISABLE_AD_POPUP_VIEWS", 0) < row.closes)
            controller->onBannerCloseButtonPressed(nullptr);
        EXPECT_EQ(personalOffers, row.personalOffers) << row.closes << " closes";
    }
    // with no personal offer and no bundle nothing shows, but the count goes on
    Mok2BannerController::offers = Mok2BannerController::Offers();
    for (int i = 0; i < 3; ++i)
        controller->onBannerCloseButtonPressed(nullptr);
    // Nine closes plus three. The twelfth is a multiple of three, so an offer would have been due
    // here.
    EXPECT_EQ(ShellSettings::getInt("PREFS_DISABLE_AD_POPUP_VIEWS", 0), 12);
    EXPECT_EQ(ShellSettings::getInt("PREFS_ROYAL_BUNDLE_SHOW_COUNTER", 0), 0);
}

TEST_F(BannerControllerTest, TheBundleIsOfferedWhenNoPersonalOfferRuns)
{
    int bundles = 0;
    Mok2BannerController::offers.royalBundleAvailable = [] { return true; };
    Mok2BannerController::offers.showRoyalBundle = [&bundles] { ++bundles; };
    for (int i = 0; i < 6; ++i)
        controller->onBannerCloseButtonPressed(nullptr);
    // The third and the sixth close each bring one bundle.
    EXPECT_EQ(bundles, 2);
    EXPECT_EQ(ShellSettings::getInt("PREFS_ROYAL_BUNDLE_SHOW_COUNTER", 0), 2);
    // The exact time can't be known, so any positive value will do; a missing key reads as 0.0 and
    // fails.
    EXPECT_GT(Preferences::instance->getDoubleForKey(ZString::createWithUtf8("PREFS_ROYAL_BUNDLE_SHOW_TIME"), 0.0), 0.0);
}

TEST_F(BannerControllerTest, ABannerClosingItselfWhileAnotherWaitsOutlivesItsOwnCallback)
{
    ScriptedBanner* banner = showOnPauseScreen("old");
    // Asks for a second banner while the first is on screen, so that the close has to deal with
    // both.
    system.request();
    provider->load("waiting");
    banner->pressClose();
    // "closed old" is written by the old banner after its observers have returned, so its place at
    // the end shows that the banner was dropped yet still alive then.
    EXPECT_EQ(calls, (Lines{"show old", "hide old", "drop old", "drop waiting", "closed old"}));
    // One more update, outside the callback, has to cope with both banners being gone.
    controller->update(0.1f);
}

TEST_F(BannerControllerTest, PausingHidesAtOnceAndResumingOnThePauseScreenShowsAgain)
{
    ScriptedBanner* banner = showOnPauseScreen("kept");
    controller->onGameEvent(BannerEvent::AppPause);
    EXPECT_EQ(calls.back(), "hide kept at once");
    // Sent while the app is paused, so the pause screen's placement 4 stays and the resume below
    // still finds a screen that shows banners.
    controller->onGameEvent(BannerEvent::GameplayResult);
    EXPECT_EQ(controller->getPlacement(), 4) << "events while paused keep the placement";
    controller->onGameEvent(BannerEvent::AppResume);
    EXPECT_EQ(calls.back(), "show kept");
    banner->click();
    EXPECT_TRUE(controller->isShowing());
}

TEST_F(BannerControllerTest, TheBannerPostsWhatThePlayerSawAndPressed)
{
    std::vector<int32_t> watched;
    std::vector<int32_t> pressed;
    auto bus = NX3::getEventBus();
    NX3::Subscription a = bus->subscribeVoid<Events::AdsAdWatched>([&](const Events::AdsAdWatched& event) {
        // Packs both fields into one number for the comparison: type 0 at location 4 gives 4,
        // while type 1 there would give 104.
        watched.push_back(event.type * 100 + event.location);
    });
    NX3::Subscription b = bus->subscribeVoid<Events::AdsAdPressed>([&](const Events::AdsAdPressed& event) {
        pressed.push_back(event.type * 100 + event.location);
    });
    showOnPauseScreen("seen")->click();
    EXPECT_EQ(watched, (std::vector<int32_t>{4}));
    EXPECT_EQ(pressed, (std::vector<int32_t>{4}));
}

TEST_F(BannerControllerTest, AdsDisabledHidesAtOnceAndLaterEventsOnlyLog)
{
    showOnPauseScreen("last");
    takeLog();
    // Goes through the event bus and not through a controller method, so the controller's own
    // subscription is tested too.
    NX3::getEventBus()->post(Events::AdsDisabled{});
    EXPECT_EQ(calls.back(), "hide last at once");
    EXPECT_EQ(takeLog(), (Lines{"Hide banner, immediately: 1.", "Banners disabled."}));
    const int requests = provider->requests;
    controller->onGameEvent(BannerEvent::GameplayResult);
    // 40 s is longer than the 5 s retry and the 15 s and 30 s age limits, so each of them would
    // have had time to cause a new request.
    frames(40.0f);
    EXPECT_EQ(takeLog(), (Lines{"Event: GameplayResult."}));
    EXPECT_EQ(provider->requests, requests);
    EXPECT_TRUE(controller->isDisabled());
}
