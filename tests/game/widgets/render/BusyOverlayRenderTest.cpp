/*
 * Tests a busy overlay shared by overlapping waits. A singleton supervisor counts shows and hides,
 * adds one overlay to the root view on the first show, and lets it fade out after the last hide.
 * The supervisor drops its own pointer at that moment, so the tests look for the overlay in the
 * tree. The root view is supplied through a hook and must stay in place until the supervisor is
 * idle again.
 */
#include "game/widgets/Mok2Processing.h"

#include "nxkit/ui/RectangleElement.h"
#include "nxkit/ui/View.h"
#include "nxkit/ui/WidgetHooks.h"
#include "tests/game/widgets/render/BundleWidgetsFixture.h"

namespace {

class BusyOverlayRenderTest : public BundleWidgetsTest {
protected:
    void SetUp() override
    {
        BundleWidgetsTest::SetUp();
        ASSERT_NE(manager->loadResource(IMG_PROCESSING, true), nullptr);
        screen = View::create();
        screen->retain();
        // The supervisor gets its root view here, so a show must not come before this line.
        WidgetHooks::rootView = [this] { return screen; };
    }
    void TearDown() override
    {
        Mok2ProcessingSupervisor& supervisor = Mok2ProcessingSupervisor::instance();
        // The count lives in a singleton and would leak into the next test. It is run down while
        // the view and hook still exist.
        while (supervisor.isShown())
            supervisor.hide();
        WidgetHooks::rootView = nullptr;
        screen->release();
        BundleWidgetsTest::TearDown();
    }

    void advance(float seconds)
    {
        // Steps in frames of 1/60 second, so 0.5 seconds are 30 updates. The small margin stops
        // rounding in the sum from adding one more frame.
        for (float t = 0.0f; t < seconds - 1e-4f; t += 1.0f / 60.0f)
            screen->update(1.0f / 60.0f);
    }

    Processing* overlayInTree()
    {
        // Searched by type, because the overlay need not be the first child and the supervisor no
        // longer knows it while it fades.
        for (int32_t i = 0; i < screen->childrenCount(); ++i)
            if (auto* overlay = dynamic_cast<Processing*>(screen->getChild(i)))
                return overlay;
        return nullptr;
    }

    View* screen = nullptr;
};

TEST_F(BusyOverlayRenderTest, OverlappingWaitsShareOneOverlayUntilTheLastHide)
{
    Mok2ProcessingSupervisor& supervisor = Mok2ProcessingSupervisor::instance();
    supervisor.show();
    supervisor.show();
    EXPECT_EQ(screen->childrenCount(), 1);
    // Two shows need two hides; this one only lowers the count to 1.
    supervisor.hide();
    EXPECT_TRUE(supervisor.isShown());
    advance(0.5f);
    ASSERT_NE(overlayInTree(), nullptr);
    EXPECT_FLOAT_EQ(overlayInTree()->color.a, Processing::kDimAlpha);
    supervisor.hide();
    EXPECT_FALSE(supervisor.isShown());
    EXPECT_EQ(supervisor.overlay, nullptr);
    ASSERT_NE(overlayInTree(), nullptr) << "it fades before it leaves";
    // Still visible 0.1 seconds after the hide, and gone by 0.3.
    advance(0.1f);
    EXPECT_GT(overlayInTree()->color.a, 0.0f);
    advance(0.2f);
    EXPECT_EQ(overlayInTree(), nullptr);
}

// Whatever follows the wait (a thank-you, a notice) shows through the fading dimming with no ring or caption left.
TEST_F(BusyOverlayRenderTest, TheLastHideTakesTheRingAndCaptionAwayAtOnceWhileTheDimmingFades)
{
    Mok2ProcessingSupervisor& supervisor = Mok2ProcessingSupervisor::instance();
    supervisor.show();
    advance(0.5f);
    supervisor.hide();
    advance(0.05f);
    ASSERT_NE(overlayInTree(), nullptr) << "still fading";
    // On white, the dimming shows as a darker corner, and a ring or caption would make the middle
    // differ from it.
    clear(1, 1, 1, 1);
    TransformStack::instance.reset();
    screen->draw();
    const Pixel corner = readPixel(1, 1);
    EXPECT_LT(corner.r, 250) << "the dimming is still there";
    EXPECT_TRUE(samePixel(readPixel(32, 32), corner, 2)) << "and nothing but the dimming in the middle";
}

TEST_F(BusyOverlayRenderTest, HideWithoutShowChangesNothing)
{
    Mok2ProcessingSupervisor& supervisor = Mok2ProcessingSupervisor::instance();
    supervisor.hide();
    // The count stops at zero. If it went to -1, the next show would only bring it back to 0 and
    // no wait would be recorded.
    EXPECT_EQ(supervisor.showCount, 0);
    EXPECT_EQ(screen->childrenCount(), 0);
    supervisor.tick(0.1f);
    supervisor.show();
    EXPECT_EQ(supervisor.showCount, 1) << "the extra hide was not kept";
}

TEST_F(BusyOverlayRenderTest, OverlayIsDarkFromItsFirstFrameAndTakesEveryTouch)
{
    Mok2ProcessingSupervisor::instance().show();
    // A single frame, so a slow fade-in would not yet have reached the full dimming.
    advance(1.0f / 60.0f);
    Processing* overlay = overlayInTree();
    ASSERT_NE(overlay, nullptr);
    EXPECT_FLOAT_EQ(overlay->color.a, Processing::kDimAlpha);
    EXPECT_TRUE(overlay->onTouchDown(NX::Touch{0, 2, 2}));
    EXPECT_TRUE(overlay->onTouchUp(NX::Touch{0, 2, 2}));
    EXPECT_TRUE(Mok2ProcessingSupervisor::instance().isShown()) << "a tap changes nothing";

    clear(1, 1, 1, 1);
    TransformStack::instance.reset();
    screen->draw();
    EXPECT_FALSE(samePixel(readPixel(32, 32), Pixel{77, 77, 77, 255}, 8)) << "the ring stands in the middle";
    // the 640 × 960 design hangs over the 64 × 64 area: without it the dimming layer shows alone
    overlay->getChild(0)->visible = false;
    clear(1, 1, 1, 1);
    TransformStack::instance.reset();
    screen->draw();
    const Pixel corner = readPixel(1, 1);
    // 255 × (1 - 0.7) is 76.5, hence 77 with a small tolerance.
    EXPECT_NEAR(corner.r, 77, 2) << "white under black at 0.7";
    EXPECT_NEAR(corner.g, 77, 2);
}

// A screen whose first child went away still has the overlay over its last one, not in the emptied slot below it.
TEST_F(BusyOverlayRenderTest, TheOverlayDrawsOverTheScreensLastChild)
{
    RectangleElement* gone = RectangleElement::create();
    RectangleElement* white = RectangleElement::create();
    white->setSize(kRenderSize, kRenderSize);
    white->color = RGBAColor{1.0f, 1.0f, 1.0f, 1.0f};
    screen->addChild(gone);
    screen->addChild(white);
    screen->removeChild(gone);
    Mok2ProcessingSupervisor::instance().show();
    advance(1.0f / 60.0f);
    Processing* overlay = overlayInTree();
    ASSERT_NE(overlay, nullptr);
    // the design's ring aside, so the dimming alone decides the corner
    overlay->getChild(0)->visible = false;
    // Cleared to black this time: 77 can then come only from the white child under the dimming.
    // With the overlay below that child the pixel would be 255.
    clear(0, 0, 0, 1);
    TransformStack::instance.reset();
    screen->draw();
    EXPECT_NEAR(readPixel(1, 1).r, 77, 2) << "white under black at 0.7";
}

TEST_F(BusyOverlayRenderTest, RingTurnsOnceEveryPointEightSeconds)
{
    BaseElement* spinner = createProcessingSpinner();
    root->addChild(spinner);
    BaseElement* ring = spinner->getChild(0);
    // 0.2 of 0.8 seconds is a quarter turn, 90 degrees; 0.4 more makes 0.6 of 0.8, or 270.
    root->update(0.2f);
    EXPECT_NEAR(ring->rotation, 90.0f, 0.5f);
    root->update(0.4f);
    EXPECT_NEAR(ring->rotation, 270.0f, 0.5f);
    EXPECT_TRUE(ring->isTimelinePlaying(0));
}

} // namespace
