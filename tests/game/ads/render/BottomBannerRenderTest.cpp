/*
 * Takes the whole application into the first level, shows a banner from the shared banner system
 * there and checks pixels and observer counts while it fades in, is closed and goes away. The ad
 * units and their scripts are set before the launch, and the age given at the gate is what lets
 * the request go out. After that nothing moves by itself: adFrames advances the ad client, the
 * game and the drawing together, so each check follows enough frames for its step.
 */
#include "tests/game/shell/upper/ShellApp.h"

#include "game/ads/SharedAds.h"
#include "game/shell/BuildTable.h"
#include "game/shell/upper/CoppaController.h"
#include "game/shell/upper/ScreenIndex.h"
#include "game/widgets/Rollbar.h"
#include "nxad/AdDevice.h"
#include "nxkit/platform/host/AdOverlay.h"
#include "nxkit/platform/host/PngWriter.h"

#include <algorithm>
#include <cstdlib>
#include <vector>

// The process runs this test alone: the banner system reads its ad units on first use.

namespace {

const char kPhoneUnit[] = "/42/mok2_ios_smt_banner";
const char kTabletUnit[] = "/42/mok2_ios_tblt_banner";
const Pixel kStrip{46, 74, 120, 255};
const Pixel kCross{242, 242, 242, 255};
const Pixel kFakeBanner{217, 217, 217, 255};

// Presses and finished hides are counted apart because a press is only reported; the banner stays
// until its owner calls hide.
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
class BottomBannerRenderTest : public ShellAppTest {
protected:
    void SetUp() override
    {
        ShellAppTest::SetUp();
        buildTable[BT_PHONE_BANNER_UNIT] = kPhoneUnit;
        buildTable[BT_PHONE_BANNER_UNIT + 1] = kTabletUnit;
        DisplayAdUnitScript fill;
        fill.kind = DisplayAdUnitScript::Fill;
        // The test runs two ad frames between the request and the check for a ready banner; keep
        // the two numbers in step.
        fill.frames = 2;
        DisplayAdClient::instance().setUnitScript(kPhoneUnit, fill);
        DisplayAdClient::instance().setUnitScript(kTabletUnit, fill);
    }

    void adFrames(int count)
    {
        for (int i = 0; i < count; ++i) {
            // The ad views are updated before the game but drawn after it, so that their pixels
            // lie on top of the level.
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
        // The value is set directly, with no touch sent to the roller, so the mark a touch would
        // leave is set by hand.
        gate->getRoller()->touched = true;
        gate->getRoller()->setValue(30);
        gate->onButtonPressed(CoppaController::kOkButton);
        ASSERT_TRUE(runUntilChild(ScreenIndex::Level));
    }

    // Searches from the last slot down and skips empty ones: slots A, null, B, null give B.
    // Returns null when there is no child at all.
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

    // Does nothing unless the environment variable names an output path, so ordinary runs write no
    // file.
    static void screenshot(const char* variable)
    {
        const char* path = std::getenv(variable);
        if (!path)
            return;
        const std::vector<uint8_t> rgba = readPixels(0, 0, 640, 960);
        std::vector<uint8_t> rows(rgba.size());
        // Turns the rows upside down for the PNG: a row has 640 * 4 = 2560 bytes, and output row 0
        // is copied from source row 959, at byte 2455040.
        for (int row = 0; row < 960; ++row)
            std::copy_n(rgba.begin() + (959 - row) * 640 * 4, 640 * 4, rows.begin() + row * 640 * 4);
        writePng(path, 640, 960, rows);
    }
};

} // namespace

TEST_F(BottomBannerRenderTest, TheFakeBannerShowsInTheRegularPanelUntilItsCloseButtonIsPressed)
{
    enterLevel();
    // Read before any ad is drawn, to be compared with the same point once the banner is hidden.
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
    // Centres the banner on the 640 wide screen: a width of 320 would give a left edge at 160, and
    // the strip would be sampled at x = 80.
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
    // Down and up land on the point where the cross was just seen.
    panel->onTouchDown(NX::Touch{0, 615.0f, 840.0f});
    panel->onTouchUp(NX::Touch{0, 615.0f, 840.0f});
    EXPECT_EQ(reports.closes, 1);

    // what the banner's owner does on a close
    banner->hide(false);
    adFrames(20);
    EXPECT_EQ(reports.hidden, 1);
    EXPECT_PIXEL_NEAR(readPixel(100, 900), levelAtStrip);
    // Compares the banner's former corner with a point 44 pixels to its left in the same row, so
    // no level colour has to be known here. The left point is on screen only for banners up to 560
    // wide.
    EXPECT_PIXEL_NEAR(readPixel(bannerLeft + 4, 960 - size.height + 4), readPixel(bannerLeft - 40, 960 - size.height + 4));
    EXPECT_FALSE(system->isReady()) << "no banner comes back by itself";
    // Needed before the scope ends: reports is destroyed ahead of banner.
    banner->removeObserver(&reports);
}
