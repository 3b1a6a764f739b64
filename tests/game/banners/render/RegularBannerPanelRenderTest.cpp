/*
 * Draws the banner panel in a headless context and checks both the pixels and the reports its
 * delegate makes while the panel is shown, hidden, interrupted or tapped. The delegate creates the
 * panel on the first show and puts it into the root controller's active screen, so a test calls
 * showScreen() before it expects the panel's pixels. The tests advance time through frames(), in
 * steps of a sixtieth of a second, which turns each fade into a count of frames. The GL context is
 * made once and shared, while the application and services are rebuilt for each test.
 */
#include "game/banners/RegularBannerPanel.h"
#include "game/banners/RegularBannerUiDelegate.h"
#include "nxbuild_generated/ResourceDefinitions.h"
#include "nxkit/app/Application.h"
#include "nxkit/app/ResourceMgr.h"
#include "nxkit/core/LinuxFileSystem.h"
#include "nxkit/core/Services.h"
#include "nxkit/core/ZAutoreleasePool.h"
#include "nxkit/platform/host/HeadlessGL.h"
#include "nxkit/platform/host/PngWriter.h"
#include "nxkit/ui/GLES2State.h"
#include "nxkit/ui/View.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

static std::ostream& operator<<(std::ostream& out, const Pixel& p)
{
    // The casts make the channels print as numbers even if their type is a character type, which a
    // stream would print as letters.
    return out << "(" << int(p.r) << ", " << int(p.g) << ", " << int(p.b) << ")";
}

namespace {

constexpr float kFrame = 1.0f / 60.0f;

// the bundle's banner bar: a blue strip and tab, a light cross
const Pixel kStrip{46, 74, 120, 255};
const Pixel kCross{242, 242, 242, 255};
const Pixel kBlack{0, 0, 0, 255};

struct Probe {
    const char* name = nullptr;
    int32_t x = 0, y = 0;
    Pixel expected;
};

// Allows a difference of 4 in each colour channel and ignores alpha: a blue of 124 passes for the
// strip's 120, a blue of 125 does not.
bool near(const Pixel& a, const Pixel& b)
{
    return std::abs(a.r - b.r) <= 4 && std::abs(a.g - b.g) <= 4 && std::abs(a.b - b.b) <= 4;
}

/// Counts what the panel tells the banner.
class Reports : public nxad::BannerUiDelegateObserver {
public:
    void onCloseButtonPressed() override { ++closes; }
    void onHidingFinished() override { ++hidden; }
    void onShowingFinished() override { ++shown; }

    int closes = 0;
    int hidden = 0;
    int shown = 0;
};

/// A plain application over the generated bundle in a 640 × 960 headless context; its
/// root controller shows one empty screen, the panel's parent.
class RegularBannerPanelRenderTest : public testing::Test {
protected:
    void SetUp() override
    {
        // The slot is static, so the context and the GL state are set up by the first test that
        // succeeds in it, and later tests draw into the same framebuffer.
        if (!context()) {
            context() = createHeadlessGLContext(640, 960);
            ASSERT_NE(context(), nullptr) << "no GL context";
            GLES2State::install();
        }
        // The asset directory goes into the environment before the file system is set up, and
        // services left from an earlier test are released before new ones are installed.
        setenv("NXKIT_ASSETS", NX_BUNDLE_DIR, 1);
        NX3::Services::instance()->releaseAll();
        NX3::initFileSystem(NX3::Services::instance());
        app = new NX::Application();
        app->init(640.0f, 960.0f);
        ResourceMgr* resources = app->getResourceMgr();
        resources->setResourceTable(ResourceCatalogue);
        resources->currentClass = 2;
        resources->loadResource(IMG_MENU_BANNER_BAR, true);
        screen = View::create();
        app->getRootController()->addChildView(screen);
        delegate.addObserver(&reports);
    }

    void TearDown() override
    {
        // The reports member is declared after the delegate and so is destroyed before it;
        // unregistering here keeps the delegate from pointing at a dead observer.
        delegate.removeObserver(&reports);
        app->terminate();
        delete app;
        NX3::Services::instance()->releaseAll();
        ZAutoreleasePool::drain();
        unsetenv("NXKIT_ASSETS");
    }

    // SetUp adds the screen without activating it. Until it is activated here, a shown panel finds
    // no parent.
    void showScreen()
    {
        app->getRootController()->activateChildView(screen);
        frames(1);
        ASSERT_EQ(app->getRootController()->getActiveChildView(), screen);
    }

    void frames(int count)
    {
        for (int i = 0; i < count; ++i) {
            app->update(kFrame);
            app->draw();
            ZAutoreleasePool::drain();
        }
    }

    static void expectProbes(const std::vector<Probe>& probes)
    {
        for (const Probe& p : probes) {
            SCOPED_TRACE(p.name);
            const Pixel got = readPixel(p.x, p.y);
            EXPECT_TRUE(near(got, p.expected)) << "got " << got << ", want " << p.expected;
        }
    }

    /// A press and release on the design point, through the root controller.
    void tap(float x, float y)
    {
        View* root = app->getRootController();
        root->onTouchDown(NX::Touch{0, x, y});
        root->onTouchUp(NX::Touch{0, x, y});
    }

    RegularBannerPanel* panel() const { return delegate.getPanel(); }

    static std::unique_ptr<GLContext>& context()
    {
        static std::unique_ptr<GLContext> slot;
        return slot;
    }

    NX::Application* app = nullptr;
    View* screen = nullptr;
    RegularBannerUiDelegate delegate;
    std::vector<Probe> hiddenPanel = {{"strip", 320, 900, kBlack}, {"cross", 615, 840, kBlack}};
    Reports reports;
};

// The probes bracket the edges: the strip begins between y 850 and 870, and the tab, which rises
// above it on the right, between 810 and 840.
const std::vector<Probe> kShownPanel = {
    {"strip, left end", 20, 940, kStrip},
    {"strip where the small quads once overlapped it in the atlas", 68, 870, kStrip},
    {"strip, middle", 320, 900, kStrip},
    {"strip, right end", 630, 875, kStrip},
    {"tab beside the cross", 590, 845, kStrip},
    {"cross", 615, 840, kCross},
    {"above the tab", 615, 810, kBlack},
    {"above the strip, left", 300, 850, kBlack},
};

} // namespace

TEST_F(RegularBannerPanelRenderTest, TheStripFadesInOverFourTenthsOfASecondWithItsTabAndCross)
{
    showScreen();
    delegate.show(false);
    ASSERT_NE(panel(), nullptr);
    EXPECT_EQ(panel()->parent, screen);
    // One frame is 1/24 of the 0.4 s fade, which gives a blue of about 120 / 24 = 5. Twelve frames
    // make 0.2 s and a blue near 60, 23 frames make 0.38 s, and 26 frames make 0.43 s, just past
    // the end.
    frames(1);
    EXPECT_LT(readPixel(320, 900).b, 10) << "the strip has only begun to fade in";
    frames(11);
    const Pixel half = readPixel(320, 900);
    EXPECT_NEAR(half.b, kStrip.b / 2, 10) << "half faded in after 0.2 s";
    frames(11);
    EXPECT_EQ(reports.shown, 0) << "the fade-in still runs after 0.38 s";
    frames(3);
    EXPECT_EQ(reports.shown, 1);
    EXPECT_TRUE(panel()->isShown());
    expectProbes(kShownPanel);
    if (const char* path = std::getenv("NX_PANEL_SCREENSHOT"))
        writeFramebufferPng(path, 640, 960);
    frames(30);
    EXPECT_EQ(reports.shown, 1) << "told once";
}

TEST_F(RegularBannerPanelRenderTest, WithoutAScreenNothingShowsAndNothingIsTold)
{
    delegate.show(false);
    delegate.show(true);
    // Forty frames are 0.67 s, longer than the fade-in, so a report that was merely late would be
    // caught.
    frames(40);
    ASSERT_NE(panel(), nullptr);
    EXPECT_EQ(panel()->parent, nullptr);
    EXPECT_EQ(reports.shown, 0);
    expectProbes({{"strip", 320, 900, kBlack}});
}

TEST_F(RegularBannerPanelRenderTest, HidingDuringTheFadeInJumpsToHidden)
{
    showScreen();
    delegate.show(false);
    // Ten frames are 0.17 s, less than half of the fade-in. Although hide(false) asks for an
    // animation, the report and the removal come within the call.
    frames(10);
    delegate.hide(false);
    EXPECT_EQ(reports.hidden, 1) << "told at once";
    EXPECT_EQ(panel()->parent, nullptr) << "taken out of the screen";
    frames(40);
    EXPECT_EQ(reports.shown, 0) << "the stopped fade-in never ends";
    EXPECT_EQ(reports.hidden, 1);
    expectProbes({{"strip", 320, 900, kBlack}, {"cross", 615, 840, kBlack}});
}

TEST_F(RegularBannerPanelRenderTest, AnimatedHideOfAnIdleHiddenPanelDoesNothing)
{
    showScreen();
    delegate.hide(false);
    EXPECT_EQ(panel(), nullptr) << "no panel before the first show";
    // The immediate show creates the panel and the immediate hide takes it away silently, so the
    // animated hide after them meets a panel that exists but is hidden.
    delegate.show(true);
    delegate.hide(true);
    delegate.hide(false);
    frames(20);
    EXPECT_EQ(reports.hidden, 0);
}

TEST_F(RegularBannerPanelRenderTest, TheFadeOutEndsHiddenAndOutOfTheScreen)
{
    showScreen();
    delegate.show(true);
    EXPECT_EQ(reports.shown, 1) << "an immediate show is told at once";
    frames(1);
    expectProbes(kShownPanel);
    delegate.hide(false);
    // Six frames are 0.1 s, half of the fade-out; the eight that follow bring it to 0.23 s, past
    // its end.
    frames(6);
    EXPECT_EQ(reports.hidden, 0) << "the fade-out runs for 0.2 s";
    frames(8);
    EXPECT_EQ(reports.hidden, 1);
    EXPECT_EQ(panel()->parent, nullptr);
    expectProbes({{"strip", 320, 900, kBlack}, {"cross", 615, 840, kBlack}});
}

TEST_F(RegularBannerPanelRenderTest, ThePanelShownBeforeComesBackAtOnce)
{
    showScreen();
    delegate.show(false);
    frames(30);
    ASSERT_EQ(reports.shown, 1);
    delegate.hide(true);
    EXPECT_EQ(reports.hidden, 0) << "an immediate hide is silent";
    EXPECT_EQ(panel()->parent, nullptr);
    frames(1);
    expectProbes({{"strip", 320, 900, kBlack}});
    delegate.show(false);
    EXPECT_EQ(panel()->parent, screen);
    // A single frame tells the two behaviours apart: a new fade-in would leave the strip almost
    // black here, and the probes would fail.
    frames(1);
    expectProbes(kShownPanel);
    EXPECT_EQ(reports.shown, 1) << "already shown: nothing new to tell";
}

TEST_F(RegularBannerPanelRenderTest, TheCrossReachesTheObserversAndLeavesHidingToThem)
{
    showScreen();
    delegate.show(true);
    frames(1);
    // Touch points and pixel probes share coordinates because the application and the context are
    // both 640 by 960, so this is the point where the cross was probed.
    tap(615.0f, 840.0f);
    EXPECT_EQ(reports.closes, 1);
    tap(300.0f, 900.0f);
    EXPECT_EQ(reports.closes, 1) << "the strip itself is no button";
    frames(20);
    EXPECT_TRUE(panel()->isShown());
    EXPECT_EQ(reports.hidden, 0);
}

TEST_F(RegularBannerPanelRenderTest, APanelShownGoesWithItsDelegate)
{
    showScreen();
    auto other = std::make_unique<RegularBannerUiDelegate>();
    // This second delegate has no observer; what matters is that destroying it takes its panel out
    // of a screen that lives on. The frame after the reset is needed because the framebuffer keeps
    // the old picture until the next draw.
    other->show(true);
    frames(1);
    expectProbes(kShownPanel);
    other.reset();
    frames(1);
    expectProbes(hiddenPanel);
}
