/*
 * Checks how touches, keys, axis events and actions reach an element and its children. Hit tests
 * use the transform kept from the last draw, so the tests draw before they touch. A touch down
 * needs a hit and goes to the children from the newest, stopping at the first that takes it unless
 * the parent passes touches to all; move, up and cancel need no hit. touchTarget builds elements
 * whose handlers write to a log, and the log is compared with the expected order.
 */
#include "nxkit/ui/BaseElement.h"

#include "UiTestSupport.h"
#include "nxkit/ui/ActionData.h"

#include <string>
#include <vector>

namespace {

using BaseElementInputTest = UiTest;

/// An element that takes touches in its rectangle and logs what it sees.
BaseElement* touchTarget(const std::string& tag, std::vector<std::string>* log, bool takes = true)
{
    BaseElement* e = BaseElement::create();
    e->setSize(100.0f, 100.0f);
    e->setFlag(BaseElement::FLAG_TOUCH_HANDLERS, true);
    // Relies on the phases being consecutive numbers. In the log 0 is down, 1 is up, 2 is move and
    // 3 is cancel.
    for (int32_t phase = BaseElement::TOUCH_DOWN; phase <= BaseElement::TOUCH_CANCEL; ++phase) {
        // The tag and the phase are copied into the handler, but the log is held by pointer and
        // must outlive the element's last touch.
        e->addTouchHandler(phase, [tag, log, takes, phase](const NX::Touch&) {
            log->push_back(tag + " " + std::to_string(phase));
            return takes;
        });
    }
    return e;
}

NX::Touch touchAt(float x, float y, int32_t id = 0)
{
    // Id 0 is the first finger. Elements ignore other ids unless FLAG_ALL_TOUCHES is set, so most
    // tests leave the default.
    return NX::Touch{id, x, y};
}

struct HitCase {
    const char* name = nullptr;
    uint32_t flags = 0;
    float margin = 0.0f;
    float rotation = 0.0f;
    Vector point;
    bool hit = false;
};

TEST_F(BaseElementInputTest, HitTestThroughTheLastDrawnTransform)
{
    // A 100×50 element at (10, 20); when rotated 90 degrees it covers x 35..85, y -5..95.
    const uint32_t base = BaseElement::FLAG_TOUCHABLE;
    // The left edge at 10 belongs to the element and the right edge at 10 + 100 = 110 does not. A
    // margin of 5 moves the left edge out to 5, so 7 hits. When turned about the centre (60, 45),
    // the half sizes 50 and 25 swap, so (60, 0) is gained and (15, 45) is lost.
    const HitCase cases[] = {
        {"inside", base, 0, 0, {50, 40}, true},
        {"outside", base, 0, 0, {5, 40}, false},
        {"the left edge counts", base, 0, 0, {10, 40}, true},
        {"the right edge does not", base, 0, 0, {110, 40}, false},
        {"within the touch margin", base, 5, 0, {7, 40}, true},
        {"anywhere", base | BaseElement::FLAG_HIT_ANYWHERE, 0, 0, {-500, -500}, true},
        {"rotated, newly covered", base, 0, 90, {60, 0}, true},
        {"rotated, no longer covered", base, 0, 90, {15, 45}, false},
    };
    for (const HitCase& c : cases) {
        SCOPED_TRACE(c.name);
        BaseElement* e = BaseElement::create();
        // Assigned as a whole and not flag by flag, so that no default flag can affect the result.
        e->flags = c.flags;
        e->setPosition(10.0f, 20.0f);
        e->setSize(100.0f, 50.0f);
        e->touchMarginX = e->touchMarginY = c.margin;
        e->setRotation(c.rotation);
        // Stores the transform that containsPoint works with; position and rotation set after this
        // would not count until the next draw.
        e->draw();
        EXPECT_EQ(e->containsPoint(c.point.x, c.point.y), c.hit);
    }
}

struct ChildHitCase {
    const char* name = nullptr;
    bool parentTestsChildren;
    bool childHasHandlers;
    bool hit = false;
};

TEST_F(BaseElementInputTest, HitTestRetriesOnChildrenWithHandlers)
{
    const ChildHitCase cases[] = {
        {"child with handlers", true, true, true},
        {"child without handlers", true, false, false},
        {"parent does not test children", false, true, false},
    };
    for (const ChildHitCase& c : cases) {
        SCOPED_TRACE(c.name);
        BaseElement* parent = BaseElement::create();
        parent->setSize(10.0f, 10.0f);
        parent->setFlag(BaseElement::FLAG_HIT_TEST_CHILDREN, c.parentTestsChildren);
        BaseElement* child = BaseElement::create();
        // The child lies wholly outside its parent's 10 × 10, so a hit on the parent can only come
        // from the retry on the child.
        child->setPosition(200.0f, 200.0f);
        child->setSize(10.0f, 10.0f);
        child->setFlag(BaseElement::FLAG_TOUCH_HANDLERS, c.childHasHandlers);
        parent->addChild(child);
        parent->draw();
        EXPECT_EQ(parent->containsPoint(205.0f, 205.0f), c.hit);
    }
}

struct DispatchCase {
    const char* name = nullptr;
    bool passToAll;
    int32_t touchId;
    uint32_t parentFlags;
    bool lowerTouchable;
    bool result;
    std::vector<std::string> seen;
};

TEST_F(BaseElementInputTest, TouchDownGoesToTheNewestChildFirst)
{
    // The parent can be touched and is hit where its children are, but it has no
    // FLAG_TOUCH_HANDLERS, so a touch is taken by a child or by nobody.
    const uint32_t plain = BaseElement::FLAG_TOUCHABLE | BaseElement::FLAG_HIT_TEST_CHILDREN;
    const DispatchCase cases[] = {
        {"newest takes it", false, 0, plain, true, true, {"upper 0"}},
        {"passed to all", true, 0, plain, true, true, {"upper 0", "lower 0"}},
        {"second finger ignored", false, 1, plain, true, false, {}},
        {"second finger with every-touch flag", false, 1, plain | BaseElement::FLAG_ALL_TOUCHES, true, true,
         {"upper 0"}},
        {"untouchable child skipped", true, 0, plain, false, true, {"upper 0"}},
    };
    for (const DispatchCase& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<std::string> log;
        BaseElement* parent = BaseElement::create();
        parent->flags = c.parentFlags;
        parent->passTouchEventsToAllChildren = c.passToAll;
        BaseElement* lower = touchTarget("lower", &log);
        BaseElement* upper = touchTarget("upper", &log);
        lower->setFlag(BaseElement::FLAG_TOUCHABLE, c.lowerTouchable);
        // Both children accept every finger, so whether a second one gets through depends on the
        // parent's flags alone.
        upper->setFlag(BaseElement::FLAG_ALL_TOUCHES, true);
        lower->setFlag(BaseElement::FLAG_ALL_TOUCHES, true);
        // Both children cover the same rectangle, so the order of adding alone decides who is
        // asked first. The upper one is added last and is the newest.
        parent->addChild(lower);
        parent->addChild(upper);
        parent->draw();
        EXPECT_EQ(parent->onTouchDown(touchAt(50.0f, 50.0f, c.touchId)), c.result);
        EXPECT_EQ(log, c.seen);
    }
}

TEST_F(BaseElementInputTest, TouchDownNeedsTheHandlerFlagAndAHit)
{
    std::vector<std::string> log;
    BaseElement* e = touchTarget("e", &log);
    e->draw();
    // The flag is set but x 150 is beyond the width of 100. The second try is the reverse, a hit
    // without the flag.
    EXPECT_FALSE(e->onTouchDown(touchAt(150.0f, 50.0f)));
    e->setFlag(BaseElement::FLAG_TOUCH_HANDLERS, false);
    EXPECT_FALSE(e->onTouchDown(touchAt(50.0f, 50.0f)));
    EXPECT_TRUE(log.empty());
}

TEST_F(BaseElementInputTest, TakenTouchWithPassToAllReportsOnlyTheChildren)
{
    std::vector<std::string> log;
    BaseElement* parent = touchTarget("parent", &log);
    parent->passTouchEventsToAllChildren = true;
    parent->addChild(touchTarget("child", &log, false));
    parent->draw();
    // The parent's handler returned true, but with touches passed to all that neither ends the
    // dispatch nor counts in the result. The child returned false, and that is what comes back.
    EXPECT_FALSE(parent->onTouchDown(touchAt(50.0f, 50.0f)));
    EXPECT_EQ(log, (std::vector<std::string>{"parent 0", "child 0"}));
}

TEST_F(BaseElementInputTest, LaterPhasesNeedNoHitAndRunEveryHandler)
{
    std::vector<std::string> log;
    BaseElement* e = touchTarget("e", &log);
    e->addTouchHandler(BaseElement::TOUCH_UP, [&log](const NX::Touch&) {
        log.push_back("second up");
        return false;
    });
    e->draw();
    EXPECT_TRUE(e->onTouchDown(touchAt(50.0f, 50.0f)));
    // Far outside the element, which no longer matters once the phase is not a touch down.
    EXPECT_TRUE(e->onTouchMove(touchAt(500.0f, 500.0f)));
    // One handler returning true is enough for the result, and the second one still runs although
    // the first took the touch.
    EXPECT_TRUE(e->onTouchUp(touchAt(500.0f, 500.0f)));
    EXPECT_TRUE(e->onTouchCancel(touchAt(-500.0f, 0.0f)));
    // The point hits, but the id is not 0 and FLAG_ALL_TOUCHES is not set, so no handler runs and
    // the log gains nothing.
    EXPECT_FALSE(e->onTouchUp(touchAt(50.0f, 50.0f, 3)));
    EXPECT_EQ(log, (std::vector<std::string>{"e 0", "e 2", "e 1", "second up", "e 3"}));
}

TEST_F(BaseElementInputTest, ElementThatRemovesItselfInItsTouchHandler)
{
    BaseElement* parent = retained(BaseElement::create());
    BaseElement* button = BaseElement::create();
    button->setSize(100.0f, 100.0f);
    button->setFlag(BaseElement::FLAG_TOUCH_HANDLERS, true);
    // Passing to all and having a child make the dispatch go on into the button after its own
    // handler has run, which is when the button is already removed.
    button->passTouchEventsToAllChildren = true;
    button->addChild(BaseElement::create());
    int calls = 0;
    button->addTouchHandler(BaseElement::TOUCH_DOWN, [parent, button, &calls](const NX::Touch&) {
        ++calls;
        parent->removeChild(button);
        return true;
    });
    parent->addChild(button);
    // Drops the autorelease pool's count on the button. Otherwise removing it in the handler would
    // not be the end of it and the case would not arise. The parent survives through its own
    // retained count.
    ZAutoreleasePool::drain();
    parent->draw();
    // the parent held the button's last count; dispatch goes on over freed memory otherwise
    EXPECT_FALSE(parent->onTouchDown(touchAt(50.0f, 50.0f)));
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(parent->getChild(0), nullptr);
    parent->release();
}

TEST_F(BaseElementInputTest, KeysAndAxesGoToChildrenNewestFirst)
{
    std::vector<std::string> log;
    BaseElement* parent = BaseElement::create();
    BaseElement* lower = BaseElement::create();
    BaseElement* upper = BaseElement::create();
    parent->addChild(lower);
    parent->addChild(upper);
    lower->setKeyHandler(4, [&log] {
        log.push_back("lower 4");
        return true;
    });
    // Returns false, so the key is offered to the next older child too. That is why both appear in
    // the log.
    upper->setKeyHandler(4, [&log] {
        log.push_back("upper 4");
        return false;
    });
    parent->setKeyHandler(5, [&log] {
        log.push_back("parent 5");
        return true;
    });
    EXPECT_TRUE(parent->onKeyDown(4));
    // No child has a handler for key 5, so the parent's own one answers.
    EXPECT_TRUE(parent->onKeyDown(5));
    // No element here handles key 6, and an unhandled key is reported as not taken.
    EXPECT_FALSE(parent->onKeyDown(6));
    EXPECT_EQ(log, (std::vector<std::string>{"upper 4", "lower 4", "parent 5"}));
    // key-up never consults the element's own handlers
    EXPECT_FALSE(parent->onKeyUp(5));
    EXPECT_FALSE(parent->onAxisEvent(0, 1.0f));
}

struct ActionCase {
    const char* name = nullptr;
    uint8_t kind;
    float value0;
    float value1;
    bool result;
};

TEST_F(BaseElementInputTest, HandleActionKinds)
{
    const ActionCase cases[] = {
        {"disable", 1, 0, 0, true},   {"hide", 2, 0, 0, true},           {"untouchable", 3, 0, 0, true},
        {"frozen", 4, 0, 0, true},    {"nothing", 9, 0, 0, true},        {"custom anchor", 10, 3, 4, true},
        {"rotation centre", 11, 5, 6, true}, {"image quad kind", 12, 1, 1, false}, {"kind 0", 0, 1, 1, false},
    };
    for (const ActionCase& c : cases) {
        SCOPED_TRACE(c.name);
        BaseElement* e = BaseElement::create();
        // Kind 9 is accepted although it changes nothing, while kinds 0 and 12 are refused by a
        // plain element.
        EXPECT_EQ(e->handleAction(ActionData::create(c.kind, c.value0, c.value1, 0.0f, 0.0f)), c.result);
        // Kinds 1 to 4 must each make isEnabled false, whichever property they switch off. The
        // other kinds in the table leave it true.
        EXPECT_EQ(e->isEnabled(), c.kind < 1 || c.kind > 4);
        // Kind 10 stores its two values as the element's own anchor point and switches the anchor
        // to CUSTOM, so that the point takes effect.
        if (c.kind == 10) {
            EXPECT_EQ(e->anchor, BaseElement::CUSTOM);
            EXPECT_FLOAT_EQ(e->anchorX, 3.0f);
            EXPECT_FLOAT_EQ(e->anchorY, 4.0f);
        }
        if (c.kind == 11) {
            EXPECT_FLOAT_EQ(e->rotationCenterX, 5.0f);
            EXPECT_FLOAT_EQ(e->rotationCenterY, 6.0f);
        }
    }
    // A null action is refused and not read.
    EXPECT_FALSE(BaseElement::create()->handleAction(nullptr));
}

} // namespace
