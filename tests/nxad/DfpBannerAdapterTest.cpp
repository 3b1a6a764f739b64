/*
 * Loads ad-server banners from a scripted display client and checks where the view sits, what
 * showing and hiding report, and who owns the banner. The fixture scripts the device's unit to
 * fill on the second frame, and runFrames advances the client, so a load ends after a counted
 * number of updates. Requester, panel and banner observer note into one journal. Without a panel
 * factory the view is attached and removed at once; with one, the banner asks its panel and waits
 * for its reports.
 */
#include "nxad/AdBannerSystem.h"
#include "nxad/AdDevice.h"
#include "nxad/AdSettings.h"
#include "nxad/DfpRegularBanner.h"
#include "nxad/DfpRegularBannerProvider.h"

#include "FakeAds.h"
#include "nxkit/core/EventBus.h"
#include "nxkit/core/Services.h"

#include <gtest/gtest.h>

// Every test runs in a process of its own (the display-ad client is process-wide).

using nxad::AdBanner;
using nxad::DfpRegularBanner;
using nxad::DfpRegularBannerProvider;

namespace {

const char kPhoneUnit[] = "/1234/phone_banner";
const char kTabletUnit[] = "/1234/tablet_banner";

class BannerEvents : public nxad::AdBannerObserver {
public:
    explicit BannerEvents(Journal& journal)
        : journal(journal)
    {
    }
    void onBannerShowingFinished(AdBanner*) override { note(journal, "showing finished"); }
    void onBannerHidingFinished(AdBanner*) override { note(journal, "hiding finished"); }
    void onBannerCloseButtonPressed(AdBanner*) override { note(journal, "close pressed"); }
    void onBannerClicked(AdBanner*) override { note(journal, "clicked"); }

private:
    Journal& journal;
};

// A panel that notes what it is asked and reports when the test says so.
class FakePanel : public nxad::BannerUiDelegate {
public:
    explicit FakePanel(Journal& journal)
        : journal(journal)
    {
    }
    void show(bool immediately) override { note(journal, "panel show ", immediately); }
    void hide(bool immediately) override { note(journal, "panel hide ", immediately); }
    // Plays the panel's side of the exchange: the banner listens as an observer and passes the
    // event on to its own observers.
    void pressClose() { notify([](nxad::BannerUiDelegateObserver* o) { o->onCloseButtonPressed(); }); }
    void finishShowing() { notify([](nxad::BannerUiDelegateObserver* o) { o->onShowingFinished(); }); }

private:
    Journal& journal;
};

class PanelFactory : public nxad::BannerUiDelegateFactory {
public:
    explicit PanelFactory(Journal& journal)
        : journal(journal)
    {
    }
    std::unique_ptr<nxad::BannerUiDelegate> create() override
    {
        auto panel = std::make_unique<FakePanel>(journal);
        // Not an owner: the pointer is good only as long as the panel returned here is alive.
        last = panel.get();
        return panel;
    }
    FakePanel* last = nullptr;

private:
    Journal& journal;
};

// Lets a test start a second platform request while one loads.
class ExposedProvider : public DfpRegularBannerProvider {
public:
    using DfpRegularBannerProvider::DfpRegularBannerProvider;
    using DfpRegularBannerProvider::startRequest;
};

class DfpBannerAdapterTest : public testing::Test {
protected:
    DfpBannerAdapterTest()
    {
        NX3::registerEventBus(services);
        nxad::registerAdSettings(services);
        // Clears scripts left in the shared client, then the lines below script just the unit this
        // device kind will ask for.
        client().forgetScripts();
        DisplayAdUnitScript fill;
        fill.kind = DisplayAdUnitScript::Fill;
        fill.frames = 2;
        client().setUnitScript(nxad::isTablet() ? kTabletUnit : kPhoneUnit, fill);
        // The numbers behind the position test: a root 375 wide and 812 high, with a bottom inset
        // of 34.
        client().setRootView(AdRootView {{0.0f, 0.0f, 375.0f, 812.0f}, 34.0f});
    }
    ~DfpBannerAdapterTest() override
    {
        // the developer switch is process-wide: a test that turned banners off leaves them on for the next
        nxad::DfpDebugSettings::instance()->setEnabled(nxad::AdFormat::Banner, true);
        services->releaseAll();
    }

    static DisplayAdClient& client() { return DisplayAdClient::instance(); }

    void runFrames(int frames)
    {
        for (int i = 0; i < frames; ++i) {
            client().update();
        }
    }

    // a banner loaded through the provider, with or without a panel
    std::unique_ptr<AdBanner> loadBanner(std::shared_ptr<nxad::BannerUiDelegateFactory> factory)
    {
        // Requester and provider are gone when this returns, so the banner must work without them.
        // The result is null when the load failed.
        NamedBannerRequester requester(journal);
        DfpRegularBannerProvider provider(kPhoneUnit, kTabletUnit, std::move(factory));
        provider.request(&requester);
        // Matches the two frames in the fill script; one fewer would return null.
        runFrames(2);
        return std::move(requester.banner);
    }

    struct NamedBannerRequester : nxad::Requester<AdBanner> {
        explicit NamedBannerRequester(Journal& journal)
            : journal(journal)
        {
        }
        void onReceived(std::unique_ptr<AdBanner>& received) override
        {
            // Noted before the move, which leaves received empty.
            note(journal, "received ", received->getDescription());
            banner = std::move(received);
        }
        void onFailed() override { note(journal, "failed"); }
        Journal& journal;
        std::unique_ptr<AdBanner> banner;
    };

    std::shared_ptr<NX3::Services> services = std::make_shared<NX3::Services>();
    Journal journal;
};

TEST_F(DfpBannerAdapterTest, BannerSitsAboveTheBottomInset)
{
    auto banner = loadBanner(nullptr);
    ASSERT_NE(banner, nullptr);
    const DFPBannerView* view = static_cast<DfpRegularBanner&>(*banner).getBannerView();
    const nxad::BannerSize size = nxad::bannerSize();
    EXPECT_EQ(view->frame.width, static_cast<float>(size.width));
    // Centred: half of 375 is 187.5, for either banner width.
    EXPECT_EQ(view->frame.x + view->frame.width * 0.5f, 187.5f);
    EXPECT_EQ(view->centerY(), 812.0f - static_cast<float>(size.height) * 0.5f - 34.0f);
    // A phone banner is 50 high, so its centre is at 812 - 25 - 34 = 753.
    if (!nxad::isTablet()) {
        EXPECT_EQ(view->centerY(), 753.0f);
    }
}

TEST_F(DfpBannerAdapterTest, SecondPlatformRequestDropsTheFirstView)
{
    NamedBannerRequester requester(journal);
    ExposedProvider provider(kPhoneUnit, kTabletUnit, nullptr);
    provider.request(&requester);
    runFrames(1);
    // The first load is due at frame 2 and this one, started after frame 1, at frame 3. Two
    // answers, or one a frame early, would mean the first view was still heard.
    provider.startRequest();
    runFrames(1);
    // the first view would have answered now; it was dropped
    EXPECT_TRUE(journal.empty());
    runFrames(1);
    EXPECT_EQ(journal, (Journal {"received direct"}));
}

TEST_F(DfpBannerAdapterTest, DisabledBannersFailWithoutAView)
{
    nxad::DfpDebugSettings::instance()->setEnabled(nxad::AdFormat::Banner, false);
    EXPECT_EQ(loadBanner(nullptr), nullptr);
    EXPECT_EQ(journal, (Journal {"failed"}));
    // count is 0 or 1 for each unit, so a zero sum means neither was requested.
    EXPECT_EQ(client().lastRequests.count(kPhoneUnit) + client().lastRequests.count(kTabletUnit), 0u);
    EXPECT_FALSE(nxad::DfpDebugSettings::instance()->isLoading(nxad::AdFormat::Banner));
}

TEST_F(DfpBannerAdapterTest, WithoutPanelShowAndHideFinishAtOnce)
{
    auto banner = loadBanner(nullptr);
    BannerEvents events(journal);
    banner->addObserver(&events);
    const DFPBannerView* view = static_cast<DfpRegularBanner&>(*banner).getBannerView();
    banner->show(false);
    // A repeated show reports again, which accounts for the second "showing finished" below.
    banner->show(false);
    EXPECT_TRUE(view->hasSuperview());
    banner->hide(false);
    EXPECT_FALSE(view->hasSuperview());
    // The banner is already hidden, yet this still reports "hiding finished". The show after it
    // neither attaches the view nor reports anything.
    banner->hideAndInvalidate();
    banner->show(false);
    EXPECT_FALSE(view->hasSuperview());
    EXPECT_EQ(journal, (Journal {"received direct", "showing finished", "showing finished", "hiding finished",
                           "hiding finished"}));
}

TEST_F(DfpBannerAdapterTest, PanelAnimatesAndReportsBack)
{
    auto factory = std::make_shared<PanelFactory>(journal);
    auto banner = loadBanner(factory);
    BannerEvents events(journal);
    banner->addObserver(&events);
    banner->show(false);
    // Asking the panel to show reports nothing by itself; "showing finished" is noted when the
    // panel says so.
    factory->last->finishShowing();
    factory->last->pressClose();
    static_cast<DfpRegularBanner&>(*banner).getBannerView()->tap();
    // The panel is told to hide immediately, and the fake panel sends no report, so the journal
    // ends with "panel hide 1".
    banner->hideAndInvalidate();
    EXPECT_EQ(journal, (Journal {"received direct", "panel show 0", "showing finished", "close pressed", "clicked",
                           "panel hide 1"}));
    EXPECT_FALSE(banner->isValid());
}

TEST_F(DfpBannerAdapterTest, BannerSystemHoldsTheAdServerBanner)
{
    nxad::AdBannerSystem system(std::make_unique<DfpRegularBannerProvider>(kPhoneUnit, kTabletUnit, nullptr));
    system.request();
    EXPECT_TRUE(system.isRequesting());
    runFrames(2);
    EXPECT_EQ(system.getDescription(), "direct");
    // Taking the banner passes ownership to the caller; the temporary is destroyed here and the
    // system is left with none.
    EXPECT_NE(system.takeBanner(), nullptr);
    EXPECT_EQ(system.takeBanner(), nullptr);
}

} // namespace
