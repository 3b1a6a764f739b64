/*
 * Tests an element that reports its button id when a touch lands in its rectangle, and a cover
 * that swallows touches. The fixture fixes a 640 × 960 screen, because a hit depends on how much
 * of the box is on screen as well as on the touch point. Boxes hang under a root, so position,
 * visibility and dispatch order come from a real tree. A touch can be used up without a report, so
 * the tests check the return value and the delegate's list separately.
 */
#include "game/widgets/IgnoringRectangleElement.h"
#include "game/widgets/TouchElement.h"

#include "nxkit/core/ZAutoreleasePool.h"
#include "nxkit/ui/ButtonDelegate.h"
#include "nxkit/ui/ScreenSizeMgr.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

struct TouchRecordingDelegate : ButtonDelegate {
    void onButtonPressed(int32_t buttonId) override { pressed.push_back(buttonId); }
    std::vector<int32_t> pressed;
};

class TouchElementTest : public testing::Test {
protected:
    void SetUp() override
    {
        ScreenSizeMgr::setSafeAreaInsets(0.0f, 0.0f, 0.0f, 0.0f);
        ScreenSizeMgr::setScreenSize(640.0f, 960.0f);
        ScreenSizeMgr::setDrawableSize(640, 960);
        root = BaseElement::create();
        // The extra reference keeps the root alive until TearDown, which gives it back before
        // draining the pool.
        root->retain();
        root->setSize(640, 960);
    }
    void TearDown() override
    {
        root->release();
        ZAutoreleasePool::drain();
    }

    /// A 200 × 100 box at (x, 100) reporting id 7.
    TouchElement* addBox(float x)
    {
        TouchElement* box = TouchElement::create();
        box->setSize(200, 100);
        box->setPosition(x, 100);
        box->buttonId = 7;
        box->delegate = &delegate;
        root->addChild(box);
        return box;
    }

    BaseElement* root = nullptr;
    TouchRecordingDelegate delegate;
};

TEST_F(TouchElementTest, RectangleTestTakesLeftAndTopEdgesAndNeedsHalfOnScreen)
{
    struct Case {
        const char* name;
        float boxX;
        float touchX, touchY;
        bool hit;
    };
    // A box at x = 100 covers 100 to 300 and 100 to 200, with the right and bottom edges outside.
    // At 500, 140 of its 200 units are on screen, which is enough; at 540 it is exactly 100, which
    // is not. At -120 only 80 remain, so even a touch on the visible part is refused.
    const Case kCases[] = {
        {"inside", 100, 150, 150, true},
        {"left edge", 100, 100, 150, true},
        {"top edge", 100, 150, 100, true},
        {"right edge", 100, 300, 150, false},
        {"bottom edge", 100, 150, 200, false},
        {"140 of 200 on screen", 500, 510, 150, true},
        {"80 of 200 on screen", 560, 570, 150, false},
        {"exactly half on screen", 540, 550, 150, false},
        {"mostly left of the screen", -120, 10, 150, false},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.name);
        // Boxes and reports of the previous case must go, or the next comparison would include
        // them.
        root->removeAllChildren();
        delegate.pressed.clear();
        TouchElement* box = addBox(c.boxX);
        EXPECT_EQ(box->onTouchDown(NX::Touch{0, c.touchX, c.touchY}), c.hit);
        EXPECT_EQ(delegate.pressed, c.hit ? std::vector<int32_t>{7} : std::vector<int32_t>{});
    }
}

TEST_F(TouchElementTest, AdjustmentGrowsTheTouchRectangle)
{
    TouchElement* box = addBox(100);
    EXPECT_FALSE(box->onTouchDown(NX::Touch{0, 95, 150}));
    // The left edge moves from 100 to 90 and the width grows from 200 to 220, so the right edge is
    // at 310: 95 and 309 are both inside.
    box->hitRectAdjust = TouchElement::RectAdjust{-10, 0, 20, 0};
    EXPECT_TRUE(box->onTouchDown(NX::Touch{0, 95, 150}));
    EXPECT_TRUE(box->onTouchDown(NX::Touch{0, 309, 150}));
    EXPECT_EQ(delegate.pressed, (std::vector<int32_t>{7, 7}));
}

TEST_F(TouchElementTest, HiddenParentAndUnknownModeIgnoreTouches)
{
    TouchElement* box = addBox(100);
    box->hitMode = 5;
    EXPECT_FALSE(box->onTouchDown(NX::Touch{0, 150, 150}));
    // The valid mode is put back so that the hidden parent alone explains the next refusal.
    box->hitMode = TouchElement::HIT_RECTANGLE;
    root->visible = false;
    EXPECT_FALSE(box->onTouchDown(NX::Touch{0, 150, 150}));
    EXPECT_TRUE(delegate.pressed.empty());
}

TEST_F(TouchElementTest, WithoutDelegateAHitIsStillUsed)
{
    TouchElement* box = addBox(100);
    // The return value tells whether the touch was used, not whether anyone was told.
    box->delegate = nullptr;
    EXPECT_TRUE(box->onTouchDown(NX::Touch{0, 150, 150}));
}

TEST_F(TouchElementTest, ChildThatTakesTheTouchKeepsItFromTheDelegate)
{
    TouchElement* box = addBox(100);
    BaseElement* child = BaseElement::createWithSize(200, 100);
    // Laid over the box from its top left corner, so the touch point is inside both.
    child->setAnchors(BaseElement::LEFT | BaseElement::TOP, BaseElement::LEFT | BaseElement::TOP);
    child->setFlag(BaseElement::FLAG_TOUCHABLE | BaseElement::FLAG_TOUCH_HANDLERS, true);
    int32_t childTouches = 0;
    // Counts the touch and returns true in one expression, which marks it as taken.
    child->addTouchHandler(BaseElement::TOUCH_DOWN, [&](const NX::Touch&) { return ++childTouches > 0; });
    box->addChild(child);
    EXPECT_TRUE(box->onTouchDown(NX::Touch{0, 150, 150}));
    EXPECT_EQ(childTouches, 1);
    EXPECT_TRUE(delegate.pressed.empty());
}

TEST_F(TouchElementTest, IgnoringRectangleSwallowsEveryTouchAndCoversTheScreen)
{
    // This box contains the touch point used below, so it would report if the cover let the touch
    // through.
    addBox(100);
    IgnoringRectangleElement* cover = IgnoringRectangleElement::create();
    root->addChild(cover);
    EXPECT_EQ(cover->width, 640.0f);
    EXPECT_EQ(cover->height, 960.0f);
    EXPECT_FALSE(cover->passColorToChildren);
    TouchElement* inside = TouchElement::create();
    inside->setSize(640, 960);
    inside->delegate = &delegate;
    cover->addChild(inside);
    const NX::Touch touch{0, 150, 150};
    // Sent through the root so that the order of the siblings matters; release and move are then
    // given to the cover directly.
    EXPECT_TRUE(root->onTouchDown(touch));
    EXPECT_TRUE(cover->onTouchUp(touch));
    EXPECT_TRUE(cover->onTouchMove(touch));
    EXPECT_TRUE(delegate.pressed.empty()) << "neither the box below nor the cover's own child is reached";
}

} // namespace
