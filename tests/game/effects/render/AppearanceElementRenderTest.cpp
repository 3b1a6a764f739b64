/*
 * Moves one AppearanceElement in and out of view and through time, and counts over its event bus
 * how often it reports having become visible. The fixture replaces the element's static clock with
 * a lambda over `now`, so frames and pauses move time by exact amounts. The subscriber just adds
 * to one counter that is not reset, so the expected values are running totals and depend on the
 * order of the steps.
 */
#include "game/effects/AppearanceElement.h"

#include "nxkit/core/ZAutoreleasePool.h"
#include "nxkit/ui/ScreenSizeMgr.h"
#include "nxkit/ui/TransformStack.h"
#include "tests/ui/render/RenderTest.h"

#include <cstdint>

using mok2::visuals::AppearanceElement;

namespace {

class AppearanceElementRenderTest : public RenderTest {
protected:
    void SetUp() override
    {
        RenderTest::SetUp();
        ScreenSizeMgr::setScreenSize(640, 960);
        ScreenSizeMgr::setDrawableSize(640, 960);
        AppearanceElement::clock = [this] { return now; };
        element = AppearanceElement::create();
        element->retain();
        element->setSize(100.0f, 100.0f);
        subscription = element->getEventBus().subscribeVoid<mok2::visuals::events::BecameVisible>(
            [this](const mok2::visuals::events::BecameVisible&) { ++announced; });
    }

    void TearDown() override
    {
        // The subscription is dropped while the test still holds the element whose bus it came
        // from; release then gives back the retain from SetUp.
        subscription = {};
        element->release();
        ZAutoreleasePool::drain();
        RenderTest::TearDown();
    }

    /// One frame: 16 ms on, an update, a draw at (x, y).
    void frame(float x, float y)
    {
        now += 16;
        element->update(0.016f);
        element->x = x;
        element->y = y;
        TransformStack::instance.reset();
        element->draw();
    }

    int64_t now = 1000;
    int32_t announced = 0;
    AppearanceElement* element = nullptr;
    NX3::Subscription subscription;
};

} // namespace

// In view it announces once; out of view and back, restarted, or after a gap longer than its period, again.
TEST_F(AppearanceElementRenderTest, AnnouncesOncePerAppearance)
{
    frame(-300.0f, 100.0f);
    EXPECT_EQ(announced, 0) << "left of the screen";
    frame(100.0f, 100.0f);
    frame(120.0f, 100.0f);
    EXPECT_EQ(announced, 1) << "once while it stays";
    frame(100.0f, 2000.0f);
    frame(100.0f, 100.0f);
    EXPECT_EQ(announced, 2) << "back into view";
    element->restart();
    frame(100.0f, 100.0f);
    EXPECT_EQ(announced, 3) << "restarted";
    // frame adds another 16 ms, so the gap ends 16 ms over the period; the later gap of 1016 ms
    // stays under 4000.
    now += AppearanceElement::DEFAULT_PERIOD_MS;
    frame(100.0f, 100.0f);
    EXPECT_EQ(announced, 4) << "not updated for longer than its period";
    element->setPeriod(4000);
    now += 1000;
    frame(100.0f, 100.0f);
    EXPECT_EQ(announced, 4) << "within the longer period";
}
