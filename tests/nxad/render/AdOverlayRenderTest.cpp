/*
 * Draws a scripted interstitial and a scripted banner through AdOverlay into an off-screen
 * framebuffer of 640 by 960 and checks pixels, touches and observer calls. A test scripts an ad
 * unit, asks for the ad through its provider and then alternates frames with taps: a frame
 * advances the client and redraws, and the probes read what the last frame left. The result of
 * catchTouch tells whether the overlay took a touch or the game may have it. Positions are
 * drawable pixels, and the scale relates them to the root view's points.
 */
#include "nxad/AdDevice.h"
#include "nxad/AdSettings.h"
#include "nxad/DfpInterstitialProvider.h"
#include "nxad/DfpRegularBanner.h"
#include "nxad/DfpRegularBannerProvider.h"
#include "nxad/InterstitialLauncher.h"
#include "nxad/InterstitialSystem.h"
#include "nxkit/core/EventBus.h"
#include "nxkit/core/Services.h"
#include "nxkit/platform/host/AdOverlay.h"
#include "nxkit/platform/host/HeadlessGL.h"
#include "nxkit/platform/host/PngWriter.h"
#include "nxkit/ui/GLES2State.h"
#include "nxkit/ui/ScreenSizeMgr.h"
#include "nxkit/ui/Shader.h"

#include <GLES2/gl2.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

// Every test runs in a process of its own (the display-ad client is process-wide).

static std::ostream& operator<<(std::ostream& out, const Pixel& p)
{
    // The casts print the channels as numbers, since byte-sized channels would come out as
    // characters.
    return out << "(" << int(p.r) << ", " << int(p.g) << ", " << int(p.b) << ")";
}

namespace {

const Pixel kBlack{0, 0, 0, 255};
const Pixel kInterstitialGrey{128, 128, 128, 255};
const Pixel kBannerGrey{217, 217, 217, 255};
const Pixel kInk{26, 26, 26, 255};
const Pixel kWhite{255, 255, 255, 255};

struct Probe {
    const char* name;
    int32_t x, y;
    Pixel expected;
};

/// The scripted display-ad client's views drawn over a cleared 640 × 960 drawable, as the
/// host loop draws them after the application.
class AdOverlayRenderTest : public testing::Test {
protected:
    void SetUp() override
    {
        context = createHeadlessGLContext(640, 960);
        ASSERT_NE(context, nullptr) << "no GL context";
        GLES2State::install();
        // shaders an earlier test built belong to a context that is gone
        Shader::relinkAll();
        ScreenSizeMgr::setScreenSize(640, 960);
        ScreenSizeMgr::setDrawableSize(640, 960);
        NX3::registerEventBus(services);
        nxad::registerAdSettings(services);
    }

    void TearDown() override { services->releaseAll(); }

    // The provider is given both units and uses the one for the device, so the script has to be
    // set for that same one.
    static std::string unit(const char* phone, const char* tablet) { return nxad::isTablet() ? tablet : phone; }

    static void fill(const std::string& unit)
    {
        DisplayAdUnitScript script;
        script.kind = DisplayAdUnitScript::Fill;
        // The fill takes one frame, which is why the tests run a frame between asking for an ad
        // and using it.
        script.frames = 1;
        DisplayAdClient::instance().setUnitScript(unit, script);
    }

    void frame()
    {
        AdOverlay::update(1.0f / 60.0f, root);
        glViewport(0, 0, 640, 960);
        // Clearing to black lets a probe tell the bare drawable from an ad, as nothing but the
        // overlay is drawn here.
        glClearColor(0, 0, 0, 1);
        glClear(GL_COLOR_BUFFER_BIT);
        AdOverlay::draw(640.0f, 960.0f, scale);
    }

    static void expectProbes(const std::vector<Probe>& probes)
    {
        for (const Probe& p : probes) {
            SCOPED_TRACE(p.name);
            const Pixel got = readPixel(p.x, p.y);
            // A difference of two per channel is allowed for rounding, and alpha is not compared.
            EXPECT_TRUE(std::abs(got.r - p.expected.r) <= 2 && std::abs(got.g - p.expected.g) <= 2 &&
                        std::abs(got.b - p.expected.b) <= 2)
                << "got " << got << ", want " << p.expected;
        }
    }

    /// The pixels whose colour is the ink, in a rectangle of the drawable.
    static int inkIn(int32_t x, int32_t y, int32_t width, int32_t height)
    {
        int count = 0;
        for (int32_t row = y; row < y + height; ++row) {
            for (int32_t column = x; column < x + width; ++column) {
                const Pixel p = readPixel(column, row);
                // The limit of 40 lies between the ink at 26 and the ad greys at 128 and 217. The
                // cleared black passes as ink too, so the rectangle has to lie inside an ad.
                count += p.r < 40 && p.g < 40 && p.b < 40 ? 1 : 0;
            }
        }
        return count;
    }

    static void screenshot(const char* variable)
    {
        const char* path = std::getenv(variable);
        // Without the variable nothing is written, so an ordinary run leaves no file.
        if (!path)
            return;
        writeFramebufferPng(path, 640, 960);
    }

    std::unique_ptr<GLContext> context;
    std::shared_ptr<NX3::Services> services = std::make_shared<NX3::Services>();
    AdRootView root{{0.0f, 0.0f, 640.0f, 960.0f}, 0.0f};
    float scale = 1.0f;
};

} // namespace

TEST_F(AdOverlayRenderTest, AStaticInterstitialCoversTheRootUntilItsCloseBoxIsTapped)
{
    fill(unit("/1234/phone_static", "/1234/tablet_static"));
    nxad::InterstitialSystem system(
        std::make_unique<nxad::DfpInterstitialProvider>("/1234/phone_static", "/1234/tablet_static"));
    system.preload();
    frame();
    ASSERT_TRUE(system.isReady());
    int pressed = 0;
    int finished = 0;
    // The subscription is held to the end of the test to keep the handlers connected. It is
    // declared after the counters they refer to, so it is destroyed before them.
    const NX3::Subscription show = nxad::InterstitialLauncher(&system)
                                       .setOnPressed([&](const nxad::events::Pressed&) { ++pressed; })
                                       .setOnFinished([&](const NX3::Any&) { ++finished; })
                                       .show();
    frame();
    screenshot("NX_AD_INTERSTITIAL_SCREENSHOT");
    expectProbes({{"top-left", 4, 4, kInterstitialGrey}, {"middle", 320, 200, kInterstitialGrey},
                  {"bottom-right", 636, 956, kInterstitialGrey}, {"close box edge", 594, 10, kInk},
                  {"close box cross", 614, 30, kWhite}});
    EXPECT_GT(inkIn(200, 380, 240, 100), 2000) << "the big \"AD\"";
    EXPECT_GT(inkIn(20, 480, 600, 100), 500) << "the unit name";

    EXPECT_TRUE(AdOverlay::catchTouch(320.0f, 700.0f, scale));
    EXPECT_EQ(pressed, 1) << "a tap on the ad is a press";
    EXPECT_EQ(finished, 0) << "and the ad stays";
    frame();
    expectProbes({{"middle", 320, 200, kInterstitialGrey}});

    EXPECT_TRUE(AdOverlay::catchTouch(612.0f, 28.0f, scale));
    frame();
    EXPECT_EQ(finished, 1);
    expectProbes({{"middle", 320, 200, kBlack}, {"close box", 612, 28, kBlack}});
    EXPECT_FALSE(AdOverlay::catchTouch(612.0f, 28.0f, scale)) << "nothing is left to take touches";
    frame();
    EXPECT_EQ(finished, 1) << "once";
}

// A phone-sized root at two pixels per point with a 17-point bottom inset.
TEST_F(AdOverlayRenderTest, ABannerIsDrawnAtItsFrameAboveTheInsetAndTakesTaps)
{
    // 480 points at scale 2 fill the 960 pixels of the drawable, and the inset takes 17 * 2 = 34
    // of them, so the banner must end at row 926.
    root = AdRootView{{0.0f, 0.0f, 320.0f, 480.0f}, 17.0f};
    scale = 2.0f;
    fill(unit("/1234/phone_banner", "/1234/tablet_banner"));
    frame();
    struct Requester : nxad::Requester<nxad::AdBanner> {
        // Moves the banner out of the caller's pointer, so from here on the requester owns it and
        // it lives until the end of the test.
        void onReceived(std::unique_ptr<nxad::AdBanner>& received) override { banner = std::move(received); }
        void onFailed() override { }
        std::unique_ptr<nxad::AdBanner> banner;
    } requester;
    nxad::DfpRegularBannerProvider provider("/1234/phone_banner", "/1234/tablet_banner", nullptr);
    provider.request(&requester);
    frame();
    ASSERT_NE(requester.banner, nullptr);
    struct Clicks : nxad::AdBannerObserver {
        void onBannerShowingFinished(nxad::AdBanner*) override { }
        void onBannerHidingFinished(nxad::AdBanner*) override { }
        void onBannerCloseButtonPressed(nxad::AdBanner*) override { }
        void onBannerClicked(nxad::AdBanner*) override { ++count; }
        int count = 0;
    } clicks;
    requester.banner->addObserver(&clicks);
    frame();
    expectProbes({{"not shown yet", 320, 880, kBlack}});

    requester.banner->show(true);
    frame();
    screenshot("NX_AD_BANNER_SCREENSHOT");
    // The cast is not checked at run time and relies on the provider handing out a
    // DfpRegularBanner. The view's frame is in points, so it is scaled before pixels are read.
    const DFPBannerView* view = static_cast<nxad::DfpRegularBanner&>(*requester.banner).getBannerView();
    const int32_t top = static_cast<int32_t>(view->frame.y * scale);
    const int32_t bottom = static_cast<int32_t>((view->frame.y + view->frame.height) * scale);
    const int32_t left = static_cast<int32_t>(view->frame.x * scale);
    EXPECT_EQ(bottom, 960 - 34) << "the inset stays free";
    // The probes sit one pixel inside the top-left corner and two pixels beyond the top and bottom
    // edges, so a banner a few pixels out of place fails.
    expectProbes({{"banner's top-left", left + 1, top + 1, kBannerGrey}, {"above", 320, top - 2, kBlack},
                  {"the inset", 320, bottom + 2, kBlack}});
    EXPECT_GT(inkIn(left, top, static_cast<int32_t>(view->frame.width * scale), bottom - top), 300) << "its label";

    EXPECT_FALSE(AdOverlay::catchTouch(320.0f, 200.0f, scale)) << "the game keeps touches elsewhere";
    // Four pixels in from the corner are two points at this scale, still within the view's frame.
    EXPECT_TRUE(AdOverlay::catchTouch(static_cast<float>(left + 4), static_cast<float>(top + 4), scale));
    EXPECT_EQ(clicks.count, 1);

    requester.banner->hide(true);
    frame();
    expectProbes({{"hidden", left + 1, top + 1, kBlack}});
    EXPECT_FALSE(AdOverlay::catchTouch(static_cast<float>(left + 4), static_cast<float>(top + 4), scale));
    // The observer is declared after the requester and so is destroyed before the banner, which
    // would otherwise be left with a pointer to a dead object.
    requester.banner->removeObserver(&clicks);
}
