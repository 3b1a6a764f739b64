#include "tests/game/app/ShellApp.h"

#include "game/ads/SharedAds.h"
#include "game/shell/BuildTable.h"
#include "game/level/GameController.h"
#include "game/level/hud/PauseScreen.h"
#include "game/shell/EnergyHelper.h"
#include "game/shell/GameEvents.h"
#include "game/shell/GameProgress.h"
#include "game/app/CoppaController.h"
#include "game/shell/ScreenIndex.h"
#include "game/widgets/Rollbar.h"
#include "nxad/AdDevice.h"
#include "nxad/DfpInterstitialProvider.h"
#include "nxad/InterstitialLauncher.h"
#include "nxad/InterstitialSystem.h"
#include "nxkit/platform/host/AdOverlay.h"
#include "nxkit/platform/host/PngWriter.h"

#include <algorithm>
#include <cstdlib>
#include <vector>

namespace {

const char kPhoneUnit[] = "/42/mok2_ios_smt_banner";
const char kTabletUnit[] = "/42/mok2_ios_tblt_banner";

/// The banner units of this binary's build, set before any test runs, as the program applies its build settings at
/// start: the process's one banner system reads them when it is made, whichever test makes it.
class BannerUnitsEnvironment : public testing::Environment {
public:
    void SetUp() override
    {
        buildTable[BT_PHONE_BANNER_UNIT] = kPhoneUnit;
        buildTable[BT_PHONE_BANNER_UNIT + 1] = kTabletUnit;
    }
};

const testing::Environment* const kBannerUnits = testing::AddGlobalTestEnvironment(new BannerUnitsEnvironment());
const Pixel kStrip{46, 74, 120, 255};
const Pixel kCross{242, 242, 242, 255};
const Pixel kFakeBanner{217, 217, 217, 255};
const Pixel kFakeInterstitial{128, 128, 128, 255};
const Pixel kLevelBackground{188, 230, 178, 255};

class CloseReports : public nxad::AdBannerObserver {
public:
    void onBannerShowingFinished(nxad::AdBanner*) override { ++shown; }
    void onBannerHidingFinished(nxad::AdBanner*) override { ++hidden; }
    void onBannerCloseButtonPressed(nxad::AdBanner*) override { ++closes; }
    void onBannerClicked(nxad::AdBanner*) override { }
    int shown = 0;
    int hidden = 0;
    int closes = 0;
};

/// The product application with the scripted display-ad client filling the bottom
/// banner unit; each frame moves the client and draws its views over the game, as the
/// host loop does.
class AdsOverTheLevelRenderTest : public ShellAppTest {
protected:
    void SetUp() override
    {
        ShellAppTest::SetUp();
        // what an earlier test asked of the scripted client stays with it otherwise
        DisplayAdClient::instance().forgetScripts();
        DisplayAdUnitScript fill;
        fill.kind = DisplayAdUnitScript::Fill;
        fill.frames = 2;
        DisplayAdClient::instance().setUnitScript(kPhoneUnit, fill);
        DisplayAdClient::instance().setUnitScript(kTabletUnit, fill);
    }

    void adFrames(int count)
    {
        for (int i = 0; i < count; ++i) {
            AdOverlay::update(kFrame, AdRootView{{0.0f, 0.0f, 640.0f, 960.0f}, 0.0f});
            app->update(kFrame);
            app->draw();
            AdOverlay::draw(640.0f, 960.0f, 1.0f);
        }
    }

    /// Past the age gate into the first level, the screen the banner is shown on.
    void enterLevel()
    {
        launch();
        ASSERT_TRUE(runUntilChild(ScreenIndex::AgeGate));
        auto* gate = dynamic_cast<CoppaController*>(root()->getChildView(ScreenIndex::AgeGate));
        gate->getRoller()->dragged = true;
        gate->getRoller()->setValue(30);
        gate->onButtonPressed(CoppaController::kOkButton);
        ASSERT_TRUE(runUntilChild(ScreenIndex::Level));
        ASSERT_TRUE(passIntro());
    }

    static BaseElement* lastChild(BaseElement* element)
    {
        for (int32_t i = element->childrenCount() - 1; i >= 0; --i) {
            if (BaseElement* child = element->getChild(i))
                return child;
        }
        return nullptr;
    }

    static void expectNear(const char* name, int32_t x, int32_t y, const Pixel& expected)
    {
        SCOPED_TRACE(name);
        EXPECT_PIXEL_NEAR(readPixel(x, y), expected);
    }

    static void screenshot(const char* variable)
    {
        const char* path = std::getenv(variable);
        if (!path)
            return;
        writeFramebufferPng(path, 640, 960);
    }
};

} // namespace

TEST_F(AdsOverTheLevelRenderTest, TheFakeBannerShowsInTheRegularPanelUntilItsCloseButtonIsPressed)
{
    enterLevel();
    const Pixel levelAtStrip = readPixel(100, 900);
    const std::shared_ptr<nxad::AdBannerSystem> system = SharedAds::regularBannerSystem();
    system->request();
    adFrames(2);
    ASSERT_TRUE(system->isReady());
    std::unique_ptr<nxad::AdBanner> banner = system->takeBanner();
    CloseReports reports;
    banner->addObserver(&reports);

    banner->show(false);
    adFrames(30);
    EXPECT_EQ(reports.shown, 1) << "the panel faded in";
    screenshot("NX_BOTTOM_BANNER_SCREENSHOT");
    const nxad::BannerSize size = nxad::bannerSize();
    const int32_t bannerLeft = 320 - size.width / 2;
    expectNear("strip, left of the banner", bannerLeft / 2, 900, kStrip);
    expectNear("strip above the banner", 320, 880, kStrip);
    expectNear("tab", 590, 845, kStrip);
    expectNear("cross", 615, 840, kCross);
    expectNear("banner", bannerLeft + 4, 960 - size.height + 4, kFakeBanner);

    // in play the level screen gives every touch to the scene, so the panel is tapped itself
    BaseElement* panel = lastChild(root()->getActiveChildView());
    ASSERT_NE(panel, nullptr);
    EXPECT_STREQ(panel->className(), "RegularBannerPanel");
    panel->onTouchDown(NX::Touch{0, 615.0f, 840.0f});
    panel->onTouchUp(NX::Touch{0, 615.0f, 840.0f});
    EXPECT_EQ(reports.closes, 1);

    // what the banner's owner does on a close
    banner->hide(false);
    adFrames(20);
    EXPECT_EQ(reports.hidden, 1);
    EXPECT_PIXEL_NEAR(readPixel(100, 900), levelAtStrip);
    EXPECT_PIXEL_NEAR(readPixel(bannerLeft + 4, 960 - size.height + 4), readPixel(bannerLeft - 40, 960 - size.height + 4));
    EXPECT_FALSE(system->isReady()) << "no banner comes back by itself";
    banner->removeObserver(&reports);
}

TEST_F(AdsOverTheLevelRenderTest, ALaunchedStaticInterstitialCoversTheLevelUntilItsCloseBoxIsTapped)
{
    enterLevel();
    expectNear("the level", 100, 300, kLevelBackground);
    DisplayAdUnitScript fill;
    fill.kind = DisplayAdUnitScript::Fill;
    DisplayAdClient::instance().setUnitScript("/42/phone_static", fill);
    DisplayAdClient::instance().setUnitScript("/42/tablet_static", fill);
    nxad::InterstitialSystem system(std::make_unique<nxad::DfpInterstitialProvider>("/42/phone_static", "/42/tablet_static"));
    system.preload();
    adFrames(1);
    ASSERT_TRUE(system.isReady());
    int finished = 0;
    const NX3::Subscription show =
        nxad::InterstitialLauncher(&system).setOnFinished([&](const NX3::Any&) { ++finished; }).show();
    adFrames(1);
    screenshot("NX_LEVEL_INTERSTITIAL_SCREENSHOT");
    expectNear("the level's sky", 100, 300, kFakeInterstitial);
    expectNear("the candy", 500, 330, kFakeInterstitial);
    expectNear("the floor", 100, 930, kFakeInterstitial);

    // the host loop offers every touch to the ad views first
    const AdRect box = AdOverlay::closeBox(DisplayAdClient::instance().rootView());
    EXPECT_TRUE(AdOverlay::catchTouch(box.x + box.width / 2, box.y + box.height / 2, 1.0f));
    adFrames(1);
    EXPECT_EQ(finished, 1);
    expectNear("the level again", 100, 300, kLevelBackground);
    adFrames(10);
    EXPECT_EQ(finished, 1) << "once";
}

// The level runner's road through the product's ad logic: with three levels completed and
// no video to show, the third restart from the pause screen shows the ad server's static
// interstitial; its close box lets the restarted level go on.
TEST_F(AdsOverTheLevelRenderTest, AThirdRestartFromThePauseScreenShowsTheStaticInterstitial)
{
    buildTable[BT_PHONE_INTERSTITIAL_UNIT] = "/42/mok2_ios_smt_interstitial";
    buildTable[BT_PHONE_INTERSTITIAL_UNIT + 1] = "/42/mok2_ios_tblt_interstitial";
    DisplayAdUnitScript fill;
    fill.kind = DisplayAdUnitScript::Fill;
    DisplayAdClient::instance().setUnitScript("/42/mok2_ios_smt_interstitial", fill);
    DisplayAdClient::instance().setUnitScript("/42/mok2_ios_tblt_interstitial", fill);
    enterLevel();
    for (int32_t level = 0; level < 3; ++level)
        setLevelCompleted(0, level, true);
    auto* level = dynamic_cast<GameController*>(root()->getChildView(ScreenIndex::Level));
    ASSERT_NE(level, nullptr);
    int restarted = 0;
    const NX3::Subscription restarts = NX3::getEventBus()->subscribeVoid<Events::Game::LevelRestarted>(
        [&restarted](const Events::Game::LevelRestarted&) { ++restarted; });
    for (int restart = 1; restart <= 3; ++restart) {
        SCOPED_TRACE(restart);
        level->onKeyDown(0);
        ASSERT_TRUE(level->isPaused());
        adFrames(20);
        // restarts cost energy: keep enough for the next one
        EnergyHelper::addEnergy(1, 0);
        level->onPauseScreenEvent(PauseScreen::RESTART);
        adFrames(1);
        if (restart < 3) {
            EXPECT_NE(SharedAds::staticInterstitialSystem()->getState(), nxad::InterstitialSystem::State::Showing)
                << "no ad yet";
            adFrames(60);
        }
    }
    screenshot("NX_RESTART_INTERSTITIAL_SCREENSHOT");
    expectNear("the ad over the level", 100, 300, kFakeInterstitial);
    EXPECT_TRUE(level->isFrozen());
    EXPECT_EQ(restarted, 2) << "the third restart waits for the ad";

    const AdRect box = AdOverlay::closeBox(DisplayAdClient::instance().rootView());
    EXPECT_TRUE(AdOverlay::catchTouch(box.x + box.width / 2, box.y + box.height / 2, 1.0f));
    adFrames(60);
    // the restarted level greets a player who restarts often with its free-hints offer
    screenshot("NX_RESTART_AFTER_SCREENSHOT");
    EXPECT_EQ(activeChild(), ScreenIndex::Level);
    EXPECT_EQ(restarted, 3) << "the continuation restarted the level";
    EXPECT_EQ(level->getStartKind(), 2);
    EXPECT_FALSE(nearPixel(readPixel(100, 150), kFakeInterstitial)) << "the ad is gone";
}
