/*
 * Runs the Supersonic interstitial and video adapters against a scripted mediation client and
 * checks what they report, through a journal of short text entries. A typical test scripts the
 * client, initializes the SDK, lets a custom event ask for an ad and then steps time frame by
 * frame, since the client's answers reach the event when a frame runs. The wrappers, the
 * initializer and the client are single shared objects, so several events meet in them and share
 * one load state. The last tests cover the ad server's mediation, the SDK's log bridge, the list
 * of networks and the client's script reader.
 */
#include "nxad/AdSettings.h"
#include "nxad/DfpInterstitialProvider.h"
#include "nxad/AdNetworkCustomEvents.h"
#include "nxad/DfpSupersonicAdapter.h"
#include "nxad/InterstitialLauncher.h"
#include "nxad/NxAdSupersonicLogObserver.h"
#include "nxad/SupersonicDebugSettings.h"
#include "nxad/SupersonicInitializer.h"
#include "nxad/SupersonicInterstitialWrapper.h"
#include "nxad/SupersonicVideoWrapper.h"

#include "FakeAds.h"
#include "nxad/AdDevice.h"
#include "nxkit/core/EventBus.h"
#include "nxkit/core/EventBusScheduler.h"
#include "nxkit/core/Events.h"
#include "nxkit/core/Services.h"
#include "nxkit/core/ThreadManager.h"
#include "tests/core/ManualClock.h"
#include "tests/core/RecordingLogObserver.h"

#include <gtest/gtest.h>

// The mediation client and its start-up are process-wide, as on the device: each test resets them.

using nxad::DfpSupersonicCustomEventInterstitial;

namespace {

// The display-ad client's side of a custom event: notes what the event reports.
class EventDelegate : public DFPCustomEventInterstitialDelegate {
public:
    // The journal is held by reference and shared by the delegates of a test, so entries from
    // several events keep their order; the name tells them apart.
    EventDelegate(Journal& journal, std::string name)
        : journal(journal)
        , name(std::move(name))
    {
    }
    void customEventInterstitialDidReceiveAd(DFPCustomEventInterstitial*) override { note(journal, name, " received"); }
    void customEventInterstitialDidFailAd(DFPCustomEventInterstitial*, const AdError& error) override
    {
        note(journal, name, " failed ", error.domain, " ", error.code);
    }
    void customEventInterstitialWillPresent(DFPCustomEventInterstitial*) override { note(journal, name, " will present"); }
    void customEventInterstitialWasClicked(DFPCustomEventInterstitial*) override { note(journal, name, " clicked"); }
    void customEventInterstitialWillLeaveApplication(DFPCustomEventInterstitial*) override
    {
        note(journal, name, " will leave");
    }
    void customEventInterstitialWillDismiss(DFPCustomEventInterstitial*) override { note(journal, name, " will dismiss"); }
    void customEventInterstitialDidDismiss(DFPCustomEventInterstitial*) override { note(journal, name, " did dismiss"); }

private:
    Journal& journal;
    std::string name;
};

// A display listener straight on a wrapper, to see the refusal it gets.
class DisplayListener : public nxad::ZSupersonicDisplayListener {
public:
    explicit DisplayListener(Journal& journal)
        : journal(journal)
    {
    }
    void onInterstitialStarted() override { note(journal, "started"); }
    void onInterstitialEnded() override { note(journal, "ended"); }
    void onInterstitialClicked() override { note(journal, "clicked"); }
    void onInterstitialError(const AdError& error) override { note(journal, "error ", error.domain, " ", error.code); }

private:
    Journal& journal;
};

class SupersonicAdapterTest : public testing::Test {
protected:
    SupersonicAdapterTest()
    {
        // These objects outlive a test, so whatever the last one left in them, such as a ready ad,
        // a waiting event or a disabled format, is cleared before this test's services are
        // registered.
        client().reset();
        nxad::SupersonicInitializer::reset();
        nxad::SupersonicInterstitialWrapper::instance()->reset();
        nxad::SupersonicVideoWrapper::instance()->reset();
        nxad::SupersonicDebugSettings::instance()->setEnabled(nxad::AdFormat::Interstitial, true);
        nxad::SupersonicDebugSettings::instance()->setLoading(nxad::AdFormat::Interstitial, false);
        NX3::registerEventBus(services);
        // The scheduler takes its time from the manual clock, so the 13-second time-out passes
        // only when frames advance that clock.
        services->set<NX3::IScheduler>(std::make_shared<NX3::EventBusScheduler>(services, clock.steady()));
        services->set<NX3::IThreadManager>(threads);
        nxad::registerAdSettings(services);
    }
    ~SupersonicAdapterTest() override
    {
        // Callbacks run on the client's own threads, so they are waited for before the services
        // are released.
        client().waitForCallbacks();
        services->releaseAll();
    }

    static MediationClient& client() { return MediationClient::instance(); }

    void initialize(const MediationScript& script, const char* key = "0a1b2c3d")
    {
        // The script and the key have to be in place first, because initialize takes the key from
        // the settings and the client answers by its script from then on.
        client().setScript(script);
        services->get<nxad::AdSettings>()->setMediationAppKey(key);
        nxad::SupersonicInitializer::initialize(services);
    }

    std::unique_ptr<DfpSupersonicCustomEventInterstitial> event(EventDelegate& delegate)
    {
        auto made = std::make_unique<DfpSupersonicCustomEventInterstitial>();
        // The event is given a bare pointer, so a test declares the delegate first and the event
        // is destroyed before it.
        made->setDelegate(&delegate);
        return made;
    }

    // an event that has asked for an interstitial
    std::unique_ptr<DfpSupersonicCustomEventInterstitial> requestedEvent(EventDelegate& delegate)
    {
        auto made = event(delegate);
        made->requestInterstitialAdWithParameter("", "", DFPRequest::request());
        return made;
    }

    // One frame: the client answers on its threads, the scheduler runs, then the main queue.
    void runFrame(float seconds)
    {
        // The order matters: the clock moves before the scheduler is asked, and the callbacks have
        // finished before the main queue is drained, so an answer due in this frame is in the
        // journal when the method returns.
        clock.advance(seconds);
        client().update(seconds);
        client().waitForCallbacks();
        services->get<NX3::EventBus>()->post(NX3::Events::ApplicationWillRunFrame {});
        while (!threads->runTasksForFrame()) {
        }
    }

    void runFrames(float seconds)
    {
        // Adding 0.1f repeatedly drifts, and the small tolerance keeps that drift from adding a
        // frame: 0.5 seconds gives five frames.
        for (float passed = 0.0f; passed < seconds - 1e-4f; passed += 0.1f) {
            runFrame(0.1f);
        }
    }

    ManualClock clock;
    std::shared_ptr<NX3::Services> services = std::make_shared<NX3::Services>();
    std::shared_ptr<NX3::ThreadManager> threads = std::make_shared<NX3::ThreadManager>(1);
    Journal journal;
    RecordingLogObserver log;
};

MediationScript fillAfter(float delay)
{
    MediationScript script;
    script.interstitialDelay = delay;
    script.interstitialOutcome = "fill";
    return script;
}

TEST_F(SupersonicAdapterTest, RequestBeforeInitializationFailsAtOnceWithoutTimeOut)
{
    EventDelegate delegate(journal, "A");
    auto a = requestedEvent(delegate);
    EXPECT_EQ(journal, (Journal {"A failed DisabledByDebugMode 403"}));
    // Fourteen seconds is past the 13-second limit, so a time-out armed for the refused request
    // would add a second entry.
    runFrames(14.0f);
    EXPECT_EQ(journal.size(), 1u);
    EXPECT_TRUE(log.contains("Tried to request interstitial, but SDK was not initialized yet."));
    EXPECT_EQ(client().record().interstitialLoads, 0);
}

TEST_F(SupersonicAdapterTest, InitializationPassesKeyUserIdAndConsent)
{
    initialize(MediationScript());
    // This is a copy, so the consent given below, which reaches the client without another
    // initialization, is checked on a freshly read record.
    const MediationClient::Record record = client().record();
    EXPECT_EQ(record.appKey, "0a1b2c3d");
    EXPECT_EQ(record.userId, nxad::vendorIdentifier());
    EXPECT_TRUE(record.consentSet);
    EXPECT_FALSE(record.consent);
    EXPECT_FALSE(record.adaptersDebug);
    EXPECT_TRUE(nxad::SupersonicInitializer::isSdkInitialized());

    services->get<nxad::AdSettings>()->setGdprConsent(true);
    EXPECT_TRUE(client().record().consent);
}

TEST_F(SupersonicAdapterTest, EmptyKeyLeavesTheNetworkOff)
{
    initialize(fillAfter(0.1f), "");
    EXPECT_FALSE(nxad::SupersonicInitializer::isSdkInitialized());
    EXPECT_TRUE(log.contains("Tried to initialize Supersonic SDK, but AppKey ID is empty."));
    EXPECT_EQ(client().record().appKey, "");
}

TEST_F(SupersonicAdapterTest, TwoWaitingEventsStartTwoLoadsAndOneSuccessAnswersBoth)
{
    initialize(fillAfter(0.5f));
    EventDelegate delegateA(journal, "A");
    EventDelegate delegateB(journal, "B");
    auto a = event(delegateA);
    auto b = event(delegateB);
    a->requestInterstitialAdWithParameter("", "", DFPRequest::request());
    b->requestInterstitialAdWithParameter("", "", DFPRequest::request());
    // Each request starts its own load while nothing is ready, but the waiting events are shared,
    // so one success answers both and each event hears of it once.
    EXPECT_EQ(client().record().interstitialLoads, 2);
    EXPECT_TRUE(nxad::SupersonicDebugSettings::instance()->isLoading(nxad::AdFormat::Interstitial));
    runFrames(1.0f);
    EXPECT_EQ(journal, (Journal {"A received", "B received"}));
    EXPECT_FALSE(nxad::SupersonicDebugSettings::instance()->isLoading(nxad::AdFormat::Interstitial));

    // ready now: a third request is answered at once, without a load
    EventDelegate delegateC(journal, "C");
    auto c = requestedEvent(delegateC);
    EXPECT_EQ(journal.back(), "C received");
    EXPECT_EQ(client().record().interstitialLoads, 2);
}

TEST_F(SupersonicAdapterTest, SilentLoadIsCutOffAfterThirteenSeconds)
{
    MediationScript silent;
    silent.interstitialOutcome = "silent";
    initialize(silent);
    EventDelegate delegateA(journal, "A");
    auto a = requestedEvent(delegateA);
    runFrames(12.9f);
    EXPECT_TRUE(journal.empty());
    runFrames(0.2f);
    // The time-out carries the same domain and code as a refusal by debug mode or before
    // initialization, so the log line is what tells them apart.
    EXPECT_EQ(journal, (Journal {"A failed DisabledByDebugMode 403"}));
    EXPECT_TRUE(log.contains("Request took too much time, aborting..."));

    // the next load fills; only the one who asked after the time-out hears of it
    client().setScript(fillAfter(0.1f));
    EventDelegate delegateB(journal, "B");
    auto b = requestedEvent(delegateB);
    runFrames(0.5f);
    EXPECT_EQ(journal, (Journal {"A failed DisabledByDebugMode 403", "B received"}));
}

TEST_F(SupersonicAdapterTest, TimeOutLeavesTheLoadRunning)
{
    initialize(fillAfter(14.0f));
    EventDelegate delegateA(journal, "A");
    auto a = requestedEvent(delegateA);
    // The event gives up at 13 seconds while the client's load goes on to 14, so by 14.1 the ad is
    // there although its first asker was already told of a failure.
    runFrames(13.1f);
    EXPECT_EQ(journal, (Journal {"A failed DisabledByDebugMode 403"}));
    runFrames(1.0f);
    // the load answered after all: the next request is served without a new one
    EventDelegate delegateB(journal, "B");
    auto b = requestedEvent(delegateB);
    EXPECT_EQ(journal.back(), "B received");
    EXPECT_EQ(client().record().interstitialLoads, 1);
}

TEST_F(SupersonicAdapterTest, DisplayRefusalsCarryTheirDomainAndCode)
{
    initialize(fillAfter(0.2f));
    auto* wrapper = nxad::SupersonicInterstitialWrapper::instance();
    DisplayListener listener(journal);
    // The three refusals follow the state reached: nothing loaded, a load under way after the
    // request, and an ad already presented. No frame runs between the present and the last
    // display, so the wrapper must count the ad as shown at once.
    wrapper->display(&listener);

    EventDelegate delegateA(journal, "A");
    auto a = requestedEvent(delegateA);
    wrapper->display(&listener);
    runFrames(0.5f);
    a->presentFromRootViewController(nullptr);
    wrapper->display(&listener);

    EXPECT_EQ(journal, (Journal {"error notAvailable 404", "error RequestInProgress 404", "A received",
                           "error AlreadyShown 403"}));
}

TEST_F(SupersonicAdapterTest, RefusedPresentDismissesWithoutPresenting)
{
    initialize(MediationScript());
    EventDelegate delegateA(journal, "A");
    auto a = event(delegateA);
    // Nothing was loaded, so the show is refused; the event still sends the dismiss pair, which
    // tells its delegate that the presentation is over.
    a->presentFromRootViewController(nullptr);
    EXPECT_EQ(journal, (Journal {"A will dismiss", "A did dismiss"}));
}

TEST_F(SupersonicAdapterTest, ShownInterstitialReportsPresentClickAndDismiss)
{
    initialize(fillAfter(0.1f));
    EventDelegate delegateA(journal, "A");
    auto a = requestedEvent(delegateA);
    runFrames(0.2f);
    a->presentFromRootViewController(nullptr);
    runFrame(0.1f);
    // Closing with true brings the click and the leaving of the application ahead of the
    // dismissal. The wrapper is not ready afterwards, so another show needs another load.
    client().closeInterstitial(true);
    runFrame(0.1f);
    EXPECT_EQ(journal, (Journal {"A received", "A will present", "A clicked", "A will leave", "A will dismiss",
                           "A did dismiss"}));
    EXPECT_FALSE(nxad::SupersonicInterstitialWrapper::instance()->isReady());
}

TEST_F(SupersonicAdapterTest, ShowWithoutLoadStartsANewLoad)
{
    MediationScript script = fillAfter(0.1f);
    // The ad loads but its show is scripted to fail, so the event skips the present and goes
    // straight to the dismiss pair. The test asks for one ad only; the second load is started by
    // the failed show.
    script.showErrorCode = 509;
    initialize(script);
    EventDelegate delegateA(journal, "A");
    auto a = requestedEvent(delegateA);
    runFrames(0.2f);
    a->presentFromRootViewController(nullptr);
    runFrame(0.1f);
    EXPECT_EQ(journal, (Journal {"A received", "A will dismiss", "A did dismiss"}));
    EXPECT_EQ(client().record().interstitialLoads, 2);
}

TEST_F(SupersonicAdapterTest, DisabledInterstitialsFailWithoutTheSdk)
{
    initialize(fillAfter(0.1f));
    // The format is switched off after initialization, which shows that the setting is read at
    // request time; the refusal comes before any load reaches the client.
    nxad::SupersonicDebugSettings::instance()->setEnabled(nxad::AdFormat::Interstitial, false);
    EventDelegate delegateA(journal, "A");
    auto a = requestedEvent(delegateA);
    EXPECT_EQ(journal, (Journal {"A failed DisabledByDebugMode 403"}));
    EXPECT_EQ(client().record().interstitialLoads, 0);
    EXPECT_TRUE(log.contains("Supersonic interstitials are disabled by debug mode. Won't request them."));
}

TEST_F(SupersonicAdapterTest, DestroyedEventHearsNothing)
{
    initialize(fillAfter(0.1f));
    EventDelegate delegateA(journal, "A");
    auto a = requestedEvent(delegateA);
    a.reset();
    // The wait covers both the fill at 0.1 seconds and the time-out at 13, the two moments at
    // which the event could still be called. The delegate is alive, so such a call would land in
    // the journal.
    runFrames(14.0f);
    EXPECT_TRUE(journal.empty());
}

TEST_F(SupersonicAdapterTest, VideoUnavailableWhileShownStillReportsItsClose)
{
    MediationScript script;
    script.videoAvailableAfter = 0.5f;
    initialize(script);
    EventDelegate delegateV(journal, "V");
    nxad::DfpSupersonicCustomEventVideo video;
    video.setDelegate(&delegateV);
    video.requestInterstitialAdWithParameter("", "", DFPRequest::request());
    runFrames(1.0f);
    video.presentFromRootViewController(nullptr);
    runFrame(0.1f);
    // Withdraws the availability while the video is on screen by calling the wrapper's callback
    // directly. This must not make the wrapper forget the event that is showing, or the close
    // below would go unreported.
    nxad::SupersonicVideoWrapper::instance()->rewardedVideoHasChangedAvailability(false);
    client().closeRewardedVideo(true);
    runFrame(0.1f);
    EXPECT_EQ(journal, (Journal {"V received", "V will present", "V will dismiss", "V did dismiss"}));
}

TEST_F(SupersonicAdapterTest, AvailabilityIsReadWhileTheSdkThreadWritesIt)
{
    initialize(fillAfter(0.0f));
    EventDelegate delegateA(journal, "A");
    auto a = requestedEvent(delegateA);
    // the main thread asks for readiness until the load's callback thread has written it,
    // with nothing ordering the two but the flag itself
    client().update(0.1f);
    bool ready = false;
    // The number of polls is bounded so that a flag that never changes fails the test instead of
    // hanging it.
    for (int64_t polls = 0; !ready && polls < 100000000; ++polls) {
        ready = nxad::SupersonicInterstitialWrapper::instance()->isReady();
    }
    // Waiting before the loop would order the two threads and hide a race between them. Here it
    // only lets the callbacks finish, and ready keeps the value the loop read.
    client().waitForCallbacks();
    EXPECT_TRUE(ready);
}

// The whole road: the ad server's mediation names the custom event, which loads and shows
// through the mediation network; the interstitial system sees an ordinary show.
TEST_F(SupersonicAdapterTest, AdServerMediationShowsTheNetworkAd)
{
    initialize(fillAfter(0.2f));
    // The ad unit below names its custom event by class name, so the classes are registered before
    // the unit is loaded.
    nxad::registerAdNetworkCustomEvents();
    DisplayAdUnitScript unit;
    unit.kind = DisplayAdUnitScript::CustomEvent;
    unit.customEventClass = "DfpSupersonicCustomEventInterstitial";
    // Both units get the same script, so the result does not depend on whether the device counts
    // as a tablet.
    DisplayAdClient::instance().setUnitScript("/1234/phone", unit);
    DisplayAdClient::instance().setUnitScript("/1234/tablet", unit);

    nxad::InterstitialSystem system(std::make_unique<nxad::DfpInterstitialProvider>("/1234/phone", "/1234/tablet"));
    system.preload();
    runFrames(0.5f);
    ASSERT_TRUE(system.isReady());

    // The subscription that show returns is not kept in a variable, so it is detached to let the
    // handlers outlive this statement.
    nxad::InterstitialLauncher(&system)
        .setOnWillBeShown([this](const nxad::events::WillBeShown&) { note(journal, "will be shown"); })
        .setOnShown([this](const nxad::events::Shown& e) { note(journal, "shown ", e.completed); })
        .setOnFailed([this](const nxad::events::Failed&) { note(journal, "failed"); })
        .show()
        .detach();
    runFrame(0.1f);
    client().closeInterstitial(false);
    runFrame(0.1f);
    EXPECT_EQ(journal, (Journal {"will be shown", "shown 1"}));
}

struct SdkLogCase {
    int32_t level;
    int32_t tag;
    NX3::LogLevel expectedLevel;
    const char* expectedText;
};

// The labels are padded to 19 characters, the length of "Supersonic Delegate", so the messages
// line up. The last row has a level and a tag without a mapping, which fall back to Debug and
// Unknown.
const SdkLogCase kSdkLogCases[] = {
    {0, 0, NX3::LogLevel::Debug, "Supersonic API     : line"},
    {1, 1, NX3::LogLevel::Info, "Supersonic Delegate: line"},
    {2, 4, NX3::LogLevel::Warning, "Network            : line"},
    {4, 6, NX3::LogLevel::Error, "Internal           : line"},
    {9, 7, NX3::LogLevel::Debug, "Unknown            : line"},
};

TEST(NxAdSupersonicLogObserver, MapsLevelsAndNamesTags)
{
    for (const SdkLogCase& c : kSdkLogCases) {
        SCOPED_TRACE(c.expectedText);
        RecordingLogObserver log;
        nxad::NxAdSupersonicLogObserver::instance()->sendLog("line", c.level, c.tag);
        ASSERT_EQ(log.messages.size(), 1u);
        EXPECT_EQ(log.messages[0].level, c.expectedLevel);
        EXPECT_EQ(log.messages[0].tag, "Supersonic");
        EXPECT_EQ(log.messages[0].message, c.expectedText);
    }
}

// Nothing is initialized here, so the entries must exist without any start-up. The whole map is
// compared, so a network added to the storage or dropped from it needs a change here as well.
TEST(NetworkDebugSettings, EveryNetworkIsListedBeforeStart)
{
    std::map<std::string, nxad::AdFormats> listed;
    for (const auto& settings : nxad::AdNetworkDebugSettingsStorage::instance()->settings()) {
        listed[settings->name()] = settings->supportedFormats();
    }
    const std::map<std::string, nxad::AdFormats> expected = {
        {"DFP", {nxad::AdFormat::Interstitial, nxad::AdFormat::Banner}},
        {"Google IMA", {nxad::AdFormat::Interstitial}},
        {"Supersonic", {nxad::AdFormat::Interstitial}},
    };
    EXPECT_EQ(listed, expected);
}

TEST(MediationClientScript, ReadsJsonAndRefusesOtherText)
{
    MediationClient client;
    // The first text is valid JSON but an array, the second is not JSON at all; after both
    // refusals the client still accepts a proper object.
    EXPECT_FALSE(client.setScriptJson("[1, 2]"));
    EXPECT_FALSE(client.setScriptJson("{broken"));
    EXPECT_TRUE(client.setScriptJson(R"({"interstitial": {"delay": 0.5, "outcome": "fill"}})"));
    client.setInterstitialDelegate(nullptr);
    client.initWithAppKey("0a1b2c3d");
    client.loadInterstitial();
    // The scripted delay of 0.5 seconds falls between the two updates: 0.4 is too early and 0.4 +
    // 0.2 = 0.6 is past it. The fill arrives through a callback, so it is waited for before the
    // last check.
    client.update(0.4f);
    EXPECT_FALSE(client.hasInterstitial());
    client.update(0.2f);
    client.waitForCallbacks();
    EXPECT_TRUE(client.hasInterstitial());
}

} // namespace
