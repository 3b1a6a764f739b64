/*
 * Runs the VAST video provider, the custom event through which the ad server plays a VAST tag, and
 * the mediation path that joins them, against a scripted player and display-ad client. A test
 * stores a script for a tag, requests or preloads, then steps time with runSeconds so that loading
 * and playing can move on. What requesters, delegates and launchers hear goes into the journal,
 * which is compared whole; what is merely logged is looked up in the recorded log. Scripts and
 * debug settings sit in shared instances, so a value stays in force until the test sets it again.
 */
#include "nxad/AdNetworkCustomEvents.h"
#include "nxad/AdSettings.h"
#include "nxad/DfpImaCustomEventInterstitial.h"
#include "nxad/DfpInterstitialProvider.h"
#include "nxad/GoogleImaVideoProvider.h"
#include "nxad/InterstitialLauncher.h"
#include "nxad/InterstitialSystem.h"

#include "FakeAds.h"
#include "nxkit/core/EventBus.h"
#include "nxkit/core/Services.h"
#include "tests/core/RecordingLogObserver.h"

#include <gtest/gtest.h>

// Every test runs in a process of its own (the player and the display-ad client are
// process-wide).

namespace {

const char kTag[] = "https://ads.example.test/vast?unit=video";

// A negative clickAt or skipAt means the click or skip does not happen: video(3.0f, -1.0f, 0.5f)
// is a three second video skipped half a second in, with no click.
VastTagScript video(float duration, float clickAt = -1.0f, float skipAt = -1.0f)
{
    VastTagScript script;
    // Cleared by hand because a script left at its defaults fails to load, which
    // LoadErrorFailsTheRequest relies on.
    script.error = false;
    script.duration = duration;
    script.clickAt = clickAt;
    script.skipAt = skipAt;
    return script;
}

// Notes the custom event's answers. Leaving the application and the start of a dismissal stay
// silent, so a journal without them does not prove that they were not reported.
class CustomEventDelegate : public DFPCustomEventInterstitialDelegate {
public:
    explicit CustomEventDelegate(Journal& journal)
        : journal(journal)
    {
    }
    void customEventInterstitialDidReceiveAd(DFPCustomEventInterstitial*) override { note(journal, "received"); }
    void customEventInterstitialDidFailAd(DFPCustomEventInterstitial*, const AdError& error) override
    {
        note(journal, "failed ", error.domain, " ", error.code, " ", error.description);
    }
    void customEventInterstitialWillPresent(DFPCustomEventInterstitial*) override { note(journal, "will present"); }
    void customEventInterstitialWasClicked(DFPCustomEventInterstitial*) override { note(journal, "clicked"); }
    void customEventInterstitialWillLeaveApplication(DFPCustomEventInterstitial*) override { }
    void customEventInterstitialWillDismiss(DFPCustomEventInterstitial*) override { }
    void customEventInterstitialDidDismiss(DFPCustomEventInterstitial*) override { note(journal, "dismissed"); }

private:
    Journal& journal;
};

class GoogleImaAdapterTest : public testing::Test {
protected:
    GoogleImaAdapterTest()
    {
        NX3::registerEventBus(services);
        nxad::registerAdSettings(services);
    }
    // The body runs before the members are destroyed, so the journal and the log observer are
    // still alive while the services are released.
    ~GoogleImaAdapterTest() override { services->releaseAll(); }

    void runSeconds(float seconds)
    {
        // Steps of a tenth of a second. The small tolerance absorbs float rounding, so a sum that
        // lands just under the target adds no extra step: 0.2f gives two steps, at 0.0 and 0.1.
        for (float passed = 0.0f; passed < seconds - 1e-4f; passed += 0.1f) {
            VastPlayer::instance().update(0.1f);
            DisplayAdClient::instance().update();
        }
    }

    // shows the system's loaded interstitial and notes what the launcher hears
    void launch(nxad::InterstitialSystem& system)
    {
        // The launcher is a temporary that dies with this statement. Detaching the handle from
        // show() lets the callbacks go on running until the launch ends.
        nxad::InterstitialLauncher(&system)
            .setOnWillBeShown([this](const nxad::events::WillBeShown&) { note(journal, "will be shown"); })
            .setOnPressed([this](const nxad::events::Pressed&) { note(journal, "pressed"); })
            .setOnShown([this](const nxad::events::Shown& e) { note(journal, "shown ", e.completed); })
            .setOnFailed([this](const nxad::events::Failed&) { note(journal, "failed"); })
            .show()
            .detach();
    }

    std::shared_ptr<NX3::Services> services = std::make_shared<NX3::Services>();
    Journal journal;
    RecordingLogObserver log;
};

struct PlayCase {
    const char* name;
    VastTagScript script;
    Journal expected;
};

TEST_F(GoogleImaAdapterTest, DirectVideoReportsWhetherItWasWatchedWhole)
{
    const PlayCase cases[] = {
        {"watched to the end", video(1.0f), {"will be shown", "shown 1"}},
        {"skipped", video(3.0f, -1.0f, 0.5f), {"will be shown", "shown 0"}},
        {"clicked and still playing", video(1.0f, 0.3f), {"will be shown", "pressed", "shown 1"}},
    };
    for (const PlayCase& c : cases) {
        SCOPED_TRACE(c.name);
        journal.clear();
        // Replaces the script the previous case left for the same tag, so it has to come before
        // the preload.
        VastPlayer::instance().setTagScript(kTag, c.script);
        nxad::InterstitialSystem system(std::make_unique<nxad::GoogleImaVideoProvider>(kTag));
        system.preload();
        runSeconds(0.2f);
        ASSERT_TRUE(system.isReady());
        launch(system);
        // Longer than the longest script, 3.0 seconds, so even a video whose skip was missed would
        // come to its end and show up as a wrong journal.
        runSeconds(3.5f);
        EXPECT_EQ(journal, c.expected);
    }
}

// The requester learns just that the load failed; the player's message goes to the log.
TEST_F(GoogleImaAdapterTest, LoadErrorFailsTheRequest)
{
    VastTagScript broken;
    broken.errorMessage = "Empty VAST response";
    VastPlayer::instance().setTagScript(kTag, broken);
    NamedRequester<nxad::Interstitial> a(journal, "A");
    nxad::GoogleImaVideoProvider provider(kTag);
    provider.request(&a);
    runSeconds(0.2f);
    EXPECT_EQ(journal, (Journal {"A failed"}));
    EXPECT_TRUE(log.contains("Failed to receive video: 'Empty VAST response'."));
}

// Opens startRequest to the test. A second request() would wait in the provider's queue, so the
// start during a running load has to be called directly.
class ExposedImaProvider : public nxad::GoogleImaVideoProvider {
public:
    using GoogleImaVideoProvider::GoogleImaVideoProvider;
    using GoogleImaVideoProvider::startRequest;
};

TEST_F(GoogleImaAdapterTest, SecondRequestWhileLoadingOnlyLogs)
{
    VastPlayer::instance().setTagScript(kTag, video(1.0f));
    NamedRequester<nxad::Interstitial> a(journal, "A");
    ExposedImaProvider provider(kTag);
    provider.request(&a);
    provider.startRequest();
    EXPECT_TRUE(log.contains("Tried to fetch video, but request is already active."));
    runSeconds(0.3f);
    // One answer for two starts: the extra start neither fails the running load nor delivers
    // twice. The line ends in a space because this video's description prints as nothing.
    EXPECT_EQ(journal, (Journal {"A received "}));
}

TEST_F(GoogleImaAdapterTest, InvalidatedVideoOnlyLogsWhatItHears)
{
    VastPlayer::instance().setTagScript(kTag, video(0.5f));
    NamedRequester<nxad::Interstitial> a(journal, "A");
    // Taking ownership keeps the video alive after the delivery; otherwise the provider would
    // still own it and there would be nothing in kept to invalidate.
    a.keep = true;
    nxad::GoogleImaVideoProvider provider(kTag);
    provider.request(&a);
    runSeconds(0.2f);
    ASSERT_EQ(a.kept.size(), 1u);
    nxad::Interstitial& ad = *a.kept[0];
    ad.invalidate();
    EXPECT_FALSE(ad.isValid());
    ad.show();
    // Outlasts the half second video, so its completion arrives and can be seen to reach the log
    // but not the journal.
    runSeconds(1.0f);
    EXPECT_EQ(journal, (Journal {"A received "}));
    EXPECT_TRUE(log.contains("Going to show video, but don't want to."));
    EXPECT_TRUE(log.contains("Got ad event 'Complete' when was not waiting for it."));
    EXPECT_TRUE(log.contains("Video has ended when it was not supposed to."));
}

// One way for the custom event to turn a request down, with the description its error must carry.
struct RefusalCase {
    const char* name;
    bool enabled;
    const char* parameter;
    const char* expected;
};

TEST_F(GoogleImaAdapterTest, CustomEventRefusalsCarryTheirMessage)
{
    const std::string domain = nxad::DfpImaCustomEventInterstitial::errorDomain();
    const RefusalCase cases[] = {
        {"disabled in debug", false, kTag, "Dfp-Ima mediation is disabled in debug"},
        {"no server parameter", true, "", "There is no required server parameter from Dfp to Ima mediation"},
    };
    for (const RefusalCase& c : cases) {
        SCOPED_TRACE(c.name);
        journal.clear();
        // The settings are shared between the cases, so the switch is set both ways here: the
        // first case turns the format off, the second turns it back on to get past that check.
        nxad::GoogleImaDebugSettings::instance()->setEnabled(nxad::AdFormat::Interstitial, c.enabled);
        CustomEventDelegate delegate(journal);
        nxad::DfpImaCustomEventInterstitial event;
        event.setDelegate(&delegate);
        event.requestInterstitialAdWithParameter(c.parameter, "", DFPRequest::request());
        // No time is stepped after the request: the refusal reaches the delegate inside the call,
        // which is why the delegate has to be set first.
        EXPECT_EQ(journal, (Journal {"failed " + domain + " -1 " + c.expected}));
        // A refused request must not leave the format marked as loading.
        EXPECT_FALSE(nxad::GoogleImaDebugSettings::instance()->isLoading(nxad::AdFormat::Interstitial));
    }
}

// The ad server's mediation names the VAST custom event for a video unit.
TEST_F(GoogleImaAdapterTest, AdServerMediationPlaysTheVastTag)
{
    nxad::registerAdNetworkCustomEvents();
    DisplayAdUnitScript unit;
    unit.kind = DisplayAdUnitScript::CustomEvent;
    unit.customEventClass = "DfpImaCustomEventInterstitial";
    unit.parameter = kTag;
    DisplayAdClient::instance().setUnitScript("/1234/phone_video", unit);
    // Both units get the same script, so the test holds whichever of the two the provider picks
    // for the device.
    DisplayAdClient::instance().setUnitScript("/1234/tablet_video", unit);
    // Skipped at 0.4 of 1.0 seconds. Played directly this would end as "shown 0"; through the ad
    // server it ends as "shown 1".
    VastPlayer::instance().setTagScript(kTag, video(1.0f, -1.0f, 0.4f));

    nxad::InterstitialSystem system(
        std::make_unique<nxad::DfpInterstitialProvider>("/1234/phone_video", "/1234/tablet_video"));
    system.preload();
    runSeconds(0.3f);
    ASSERT_TRUE(system.isReady());
    launch(system);
    runSeconds(1.0f);
    // the ad server counts every shown interstitial as completed
    EXPECT_EQ(journal, (Journal {"will be shown", "shown 1"}));
}

} // namespace
