/*
 * Drives ad-server interstitials from request to close against the scripted display client. Early
 * tests call the provider directly and check what is sent, how queued requests follow one another
 * and how failures arrive; later ones show an ad through InterstitialSystem and its launcher, or
 * through the interstitial itself. Loads are answered by DisplayAdClient::update, so runFrames
 * decides when a result arrives, while closePresented ends a presentation. Outcomes are mostly
 * compared as one ordered journal.
 */
#include "nxad/AdDevice.h"
#include "nxad/AdSettings.h"
#include "nxad/DfpInterstitialProvider.h"
#include "nxad/InterstitialLauncher.h"
#include "nxad/InterstitialSystem.h"

#include "FakeAds.h"
#include "nxkit/core/EventBus.h"
#include "nxkit/core/Services.h"

#include <gtest/gtest.h>

// Every test runs in a process of its own (the display-ad client is process-wide).

using nxad::DfpInterstitialProvider;
using nxad::Interstitial;

namespace {

const char kDfpInterstitialAdapterPhoneUnit[] = "/1234/phone_static";
const char kDfpInterstitialAdapterTabletUnit[] = "/1234/tablet_static";

// The "observer" prefix keeps these entries apart from the requester's in the same journal. The
// completed flag is left out.
class FakeInterstitialObserver : public nxad::InterstitialObserver {
public:
    explicit FakeInterstitialObserver(Journal& journal)
        : journal(journal)
    {
    }
    void onInterstitialWillBeShown(Interstitial*) override { note(journal, "observer will be shown"); }
    void onInterstitialWasShown(Interstitial*, bool) override { note(journal, "observer shown"); }
    void onInterstitialWasPressed(Interstitial*) override { note(journal, "observer pressed"); }
    void onInterstitialError(Interstitial*) override { note(journal, "observer error"); }

private:
    Journal& journal;
};

class DfpInterstitialAdapterTest : public testing::Test {
protected:
    DfpInterstitialAdapterTest()
    {
        NX3::registerEventBus(services);
        nxad::registerAdSettings(services);
        // Targeting and child flag are set before a provider exists; the first test finds both in
        // the request that was sent.
        services->get<nxad::AdSettings>()->setTargetingProvider([] { return nxad::Targeting {{"COPPA", "1"}}; });
        services->get<nxad::AdSettings>()->setChildDirected(true);
        // Back to unscripted units, which answer with no fill. The no-fill and queue tests rely on
        // that and set no script.
        client().forgetScripts();
    }
    ~DfpInterstitialAdapterTest() override
    {
        // the developer switch is process-wide: a test that turned interstitials off leaves them on for the next
        nxad::DfpDebugSettings::instance()->setEnabled(nxad::AdFormat::Interstitial, true);
        services->releaseAll();
    }

    static DisplayAdClient& client() { return DisplayAdClient::instance(); }
    static std::string deviceUnit() { return nxad::isTablet() ? kDfpInterstitialAdapterTabletUnit : kDfpInterstitialAdapterPhoneUnit; }

    // frames is the number of updates until the answer, so the default of 1 answers on the next
    // one.
    void script(DisplayAdUnitScript::Kind kind, int frames = 1)
    {
        DisplayAdUnitScript unit;
        unit.kind = kind;
        unit.frames = frames;
        client().setUnitScript(deviceUnit(), unit);
    }

    void runFrames(int frames)
    {
        for (int i = 0; i < frames; ++i) {
            client().update();
        }
    }

    std::shared_ptr<NX3::Services> services = std::make_shared<NX3::Services>();
    Journal journal;
};

TEST_F(DfpInterstitialAdapterTest, LoadsFromTheDeviceUnitWithChildFlagAndTargeting)
{
    script(DisplayAdUnitScript::Fill, 3);
    NamedRequester<Interstitial> a(journal, "A");
    // Keeps the received ad in kept so that it can be inspected after the callback.
    a.keep = true;
    DfpInterstitialProvider provider(kDfpInterstitialAdapterPhoneUnit, kDfpInterstitialAdapterTabletUnit);
    EXPECT_EQ(provider.getUnitId(), deviceUnit());
    provider.setDescription(std::string("static"));
    provider.request(&a);
    EXPECT_TRUE(nxad::DfpDebugSettings::instance()->isLoading(nxad::AdFormat::Interstitial));
    runFrames(2);
    // Two of three frames have run, so nothing may have arrived yet; the third delivers the ad.
    EXPECT_TRUE(a.kept.empty());
    runFrames(1);
    ASSERT_EQ(a.kept.size(), 1u);
    EXPECT_EQ(a.kept[0]->description, NX3::Any(std::string("static")));
    EXPECT_TRUE(a.kept[0]->isValid());
    EXPECT_FALSE(nxad::DfpDebugSettings::instance()->isLoading(nxad::AdFormat::Interstitial));

    // at throws if the device's unit was never requested, so this also checks the choice between
    // phone and tablet unit.
    const DFPRequest& request = client().lastRequests.at(deviceUnit());
    EXPECT_TRUE(request.childDirectedTagged);
    EXPECT_TRUE(request.childDirected);
    EXPECT_EQ(request.customTargeting, (nxad::Targeting {{"COPPA", "1"}}));
}

TEST_F(DfpInterstitialAdapterTest, NoFillFailsTheRequester)
{
    NamedRequester<Interstitial> a(journal, "A");
    DfpInterstitialProvider provider(kDfpInterstitialAdapterPhoneUnit, kDfpInterstitialAdapterTabletUnit);
    provider.request(&a);
    // A refusal from the client comes with a frame, not inside request.
    EXPECT_TRUE(journal.empty());
    runFrames(1);
    EXPECT_EQ(journal, (Journal {"A failed"}));
    EXPECT_FALSE(provider.isBusy());
}

TEST_F(DfpInterstitialAdapterTest, DisabledFormatFailsWithoutAnSdkObject)
{
    // The unit would fill, so the failure below comes from the switch. It arrives inside request,
    // with no frame run.
    script(DisplayAdUnitScript::Fill);
    nxad::DfpDebugSettings::instance()->setEnabled(nxad::AdFormat::Interstitial, false);
    NamedRequester<Interstitial> a(journal, "A");
    DfpInterstitialProvider provider(kDfpInterstitialAdapterPhoneUnit, kDfpInterstitialAdapterTabletUnit);
    provider.request(&a);
    EXPECT_EQ(journal, (Journal {"A failed"}));
    EXPECT_EQ(client().interstitialsMade, 0);
    EXPECT_FALSE(nxad::DfpDebugSettings::instance()->isLoading(nxad::AdFormat::Interstitial));
}

// The answer of one load starts the next queued one; it must not be taken for the first.
TEST_F(DfpInterstitialAdapterTest, QueuedRequestersEachGetTheirOwnLoad)
{
    NamedRequester<Interstitial> a(journal, "A");
    NamedRequester<Interstitial> b(journal, "B");
    DfpInterstitialProvider provider(kDfpInterstitialAdapterPhoneUnit, kDfpInterstitialAdapterTabletUnit);
    provider.request(&a);
    provider.request(&b);
    EXPECT_EQ(client().interstitialsMade, 1);
    runFrames(1);
    EXPECT_EQ(journal, (Journal {"A failed"}));
    EXPECT_TRUE(provider.isBusy());
    // A's answer started B's load within the same frame, but B is not answered until the next one.
    EXPECT_EQ(client().interstitialsMade, 2);
    runFrames(1);
    EXPECT_EQ(journal, (Journal {"A failed", "B failed"}));
    EXPECT_FALSE(provider.isBusy());
}

TEST_F(DfpInterstitialAdapterTest, CancelledLoadLetsTheNextOneRun)
{
    script(DisplayAdUnitScript::Fill, 2);
    NamedRequester<Interstitial> a(journal, "A");
    NamedRequester<Interstitial> b(journal, "B");
    b.keep = true;
    DfpInterstitialProvider provider(kDfpInterstitialAdapterPhoneUnit, kDfpInterstitialAdapterTabletUnit);
    provider.request(&a);
    provider.request(&b);
    provider.cancelRequest(&a);
    EXPECT_EQ(journal, (Journal {"A failed"}));
    // Two frames counted from the cancel are enough for B, so its load began at the cancel and not
    // when A's would have ended.
    runFrames(2);
    EXPECT_EQ(b.kept.size(), 1u);
}

struct ShowFixture {
    explicit ShowFixture(Journal& journal)
        : journal(journal)
        , system(std::make_unique<DfpInterstitialProvider>(kDfpInterstitialAdapterPhoneUnit, kDfpInterstitialAdapterTabletUnit))
    {
    }

    void launch()
    {
        // These temporaries are gone at the end of the statement, while the close comes later, so
        // the show is detached to go on without a holder. The callbacks hold this: the fixture
        // must outlive the show.
        nxad::InterstitialLauncher(&system)
            .setOnWillBeShown([this](const nxad::events::WillBeShown&) { note(journal, "will be shown"); })
            .setOnPressed([this](const nxad::events::Pressed&) { note(journal, "pressed"); })
            .setOnShown([this](const nxad::events::Shown& e) { note(journal, "shown ", e.completed); })
            .setOnFailed([this](const nxad::events::Failed&) { note(journal, "failed"); })
            .setOnFinished([this](const NX3::Any&) { note(journal, "finished"); })
            .show()
            .detach();
    }

    Journal& journal;
    nxad::InterstitialSystem system;
};

TEST_F(DfpInterstitialAdapterTest, ShownInterstitialReportsPressAndCompletion)
{
    script(DisplayAdUnitScript::Fill);
    ShowFixture f(journal);
    f.system.preload();
    runFrames(1);
    ASSERT_TRUE(f.system.isReady());
    f.launch();
    // The test makes no separate tap: passing true gives the press before the completed close.
    client().closePresented(true);
    EXPECT_EQ(journal, (Journal {"will be shown", "pressed", "shown 1", "finished"}));
    // A shown ad is used up, and the system is not ready until another is loaded.
    EXPECT_FALSE(f.system.isReady());
}

TEST_F(DfpInterstitialAdapterTest, PresentationFailureEndsTheShow)
{
    script(DisplayAdUnitScript::PresentFails);
    ShowFixture f(journal);
    f.system.preload();
    runFrames(1);
    f.launch();
    // The ad loaded, but "will be shown" is missing because presenting failed. "finished" closes
    // the sequence here as it does after a good show.
    EXPECT_EQ(journal, (Journal {"failed", "finished"}));
}

TEST_F(DfpInterstitialAdapterTest, InvalidatedInterstitialHearsNothingMore)
{
    script(DisplayAdUnitScript::Fill);
    NamedRequester<Interstitial> a(journal, "A");
    a.keep = true;
    DfpInterstitialProvider provider(kDfpInterstitialAdapterPhoneUnit, kDfpInterstitialAdapterTabletUnit);
    provider.setDescription(std::string("static"));
    provider.request(&a);
    runFrames(1);
    ASSERT_EQ(a.kept.size(), 1u);
    Interstitial& ad = *a.kept[0];
    FakeInterstitialObserver observer(journal);
    ad.addObserver(&observer);
    ad.show();
    // Falls between show and close: the client still closes the presentation, but the observer
    // gets neither "shown" nor "error".
    ad.invalidate();
    EXPECT_FALSE(ad.isValid());
    client().closePresented(false);
    EXPECT_EQ(journal, (Journal {"A received static", "observer will be shown"}));
}

} // namespace
