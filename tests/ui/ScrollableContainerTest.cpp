/*
 * Drives a scroll container with synthetic touches and fixed frame times, then checks where its
 * content ends up. The content's position is the negative of the scroll position, so scrolling
 * right or down gives negative values. The first tests cover ranges, dragging, bouncing, flinging
 * and snapping to stop points; the later ones put a button inside and check when touches reach it.
 * Time passes only through update(), which makes delays and speeds exact.
 */
#include "nxkit/ui/ScrollableContainer.h"

#include "UiTestSupport.h"
#include "WidgetTestSupport.h"
#include "nxkit/ui/Button.h"
#include "nxkit/ui/ScrollableContainerDelegate.h"
#include "nxkit/ui/WidgetHooks.h"

#include <cmath>
#include <utility>
#include <vector>

namespace {

// Keeps announced targets apart from arrivals, so a test can tell that a scroll began from the
// fact that it ended.
struct RecordingScrollDelegate : ScrollableContainerDelegate {
    void scrollReachedPoint(ScrollableContainer*, int32_t point) override { reached.push_back(point); }
    void scrollTargetChanged(ScrollableContainer*, int32_t point) override { targets.push_back(point); }
    std::vector<int32_t> reached;
    std::vector<int32_t> targets;
};

/// The display unit is fixed at 100: tap slop 7, largest drag step 70.
class ScrollableContainerTest : public UiTest {
protected:
    void SetUp() override
    {
        UiTest::SetUp();
        // The hook is shared by the whole program and must be set before a container is made,
        // since the sizes derived from it are stored in the container.
        WidgetHooks::displayUnit = [] { return 100.0f; };
    }
    void TearDown() override
    {
        // Cleared so that later tests fall back to the default unit.
        WidgetHooks::displayUnit = nullptr;
        UiTest::TearDown();
    }

    ScrollableContainer* make(float width, float height, float contentWidth, float contentHeight)
    {
        ScrollableContainer* container = ScrollableContainer::alloc();
        container->initWithSizes(width, height, contentWidth, contentHeight);
        container->autorelease();
        // Containers made in the same test share this delegate, and their events land in the same
        // two lists.
        container->delegate = &delegate;
        placeTree(container, 0, 0);
        return container;
    }

    /// Finger down, moves by each step (one frame of dt apart), then up after the last frame.
    static void drag(ScrollableContainer* c, Vector from, const std::vector<Vector>& steps, float dt)
    {
        // Steps are relative and add up: from (200, 100), a step of (-10, 0) moves the finger to
        // (190, 100).
        c->onTouchDown(touchAt(from.x, from.y));
        Vector at = from;
        for (const Vector& s : steps) {
            at = Vector{at.x + s.x, at.y + s.y};
            c->onTouchMove(touchAt(at.x, at.y));
            // Follows each move so that the container sees that distance within dt; the release
            // speed depends on it.
            c->update(dt);
        }
        c->onTouchUp(touchAt(at.x, at.y));
    }

    RecordingScrollDelegate delegate;
};

TEST_F(ScrollableContainerTest, DefaultsAndStopPointsStartEmpty)
{
    ScrollableContainer* c = make(320, 480, 960, 480);
    EXPECT_EQ(c->getPointCount(), 0);
    EXPECT_FLOAT_EQ(c->tapSlop.x, 7.0f);
    EXPECT_FLOAT_EQ(c->maxDragStep, 70.0f);
    EXPECT_EQ(c->touchDelay, 0.1f);
    // NaN does not equal itself, so it takes isnan to test for it. Here it means that no speed
    // threshold is set.
    EXPECT_TRUE(std::isnan(c->snapVelocityThreshold.x));
    // Content width minus view width: 960 - 320.
    EXPECT_EQ(c->getMaxScroll().x, 640.0f);
}

TEST_F(ScrollableContainerTest, DisplayUnitDefaultsToAPhone)
{
    // Undoes the fixture's value before make(), because the slop is worked out while the container
    // is set up.
    WidgetHooks::displayUnit = nullptr;
    ScrollableContainer* c = make(320, 480, 960, 480);
    EXPECT_FLOAT_EQ(c->tapSlop.y, WidgetHooks::kDefaultDisplayUnit * 0.07f);
}

TEST_F(ScrollableContainerTest, StopPointsGrowSafely)
{
    ScrollableContainer* c = make(320, 480, 960, 480);
    c->setPoint(0, 320, 0);
    // Points are given as scroll offsets but stored as content positions, hence the changed sign.
    EXPECT_EQ(c->getPoint(0).x, -320.0f);
    EXPECT_EQ(c->getPointCount(), 1);
    c->setPointsCapacity(2);
    EXPECT_EQ(c->getPointCount(), 0) << "a new capacity starts over";
    // The capacity of 2 is no upper limit: 30 points are accepted and each call returns the new
    // index.
    for (int i = 0; i < 30; ++i)
        EXPECT_EQ(c->addPoint(float(i), 0), i) << "beyond the capacity";
    c->setPoint(40, 1, 2);
    // Writing at index 40 after 30 points extends the count to 41, gap included.
    EXPECT_EQ(c->getPointCount(), 41);
    c->setPoint(-1, 0, 0);
    EXPECT_EQ(c->getPointCount(), 41) << "a negative index is refused";
    // Reading past the end gives a zero point.
    EXPECT_EQ(c->getPoint(99).x, 0.0f);
}

// A content size and start position, a move, and the content position expected after it, for a
// view of 300 by 500.
struct MoveCase {
    const char* name = nullptr;
    Vector content;
    bool bounceY = false;
    // Largest distance past either end while bouncing; zero sets no limit.
    Vector limit;
    Vector start;
    Vector by;
    Vector end;
};

TEST_F(ScrollableContainerTest, RemoveAllChildrenEmptiesTheContentAndKeepsIt)
{
    ScrollableContainer* container = make(100, 100, 300, 300);
    container->addChild(BaseElement::create());
    container->addChild(BaseElement::create());
    // The container's own child list holds the content, while childrenCount(), addChild() and
    // getChild() work on what is inside it.
    BaseElement* content = container->getChildren()->items[0];
    container->removeAllChildren();
    EXPECT_EQ(container->childrenCount(), 0);
    EXPECT_EQ(container->getChildren()->items[0], content) << "the content stays child 0";
    BaseElement* later = BaseElement::create();
    EXPECT_EQ(container->addChild(later), 0);
    EXPECT_EQ(container->getChild(0), later);
    EXPECT_EQ(later->parent, content);
    container->update(0.1f);
}

TEST_F(ScrollableContainerTest, MoveByKeepsTheContentInRange)
{
    // With content 1000 high, y may run from 500 - 1000 = -500 to 0. The move from -400 by -300
    // would reach -700 and stops at -500. With bouncing and a limit of 30 the range widens to -530
    // through 30, so -500 - 80 = -580 ends at -530.
    const MoveCase cases[] = {
        {"content shorter than the view stays", {300, 300}, false, {0, 0}, {0, 0}, {0, -50}, {0, 0}},
        {"clamped at the end", {300, 1000}, false, {0, 0}, {0, -400}, {0, -300}, {0, -500}},
        {"bouncing without a limit is free", {300, 1000}, true, {0, 0}, {0, 0}, {0, 80}, {0, 80}},
        {"bouncing with a limit", {300, 1000}, true, {0, 30}, {0, 0}, {0, 80}, {0, 30}},
        {"bouncing with a limit at the end", {300, 1000}, true, {0, 30}, {0, -500}, {0, -80}, {0, -530}},
    };
    for (const MoveCase& m : cases) {
        SCOPED_TRACE(m.name);
        ScrollableContainer* c = make(300, 500, m.content.x, m.content.y);
        c->bounceY = m.bounceY;
        c->overscrollLimit = m.limit;
        c->content->setPosition(m.start.x, m.start.y);
        c->moveBy(m.by.x, m.by.y);
        EXPECT_EQ(c->content->x, m.end.x);
        EXPECT_EQ(c->content->y, m.end.y);
    }
}

TEST_F(ScrollableContainerTest, DragsWithThresholdCapAndResistance)
{
    ScrollableContainer* c = make(300, 500, 300, 1000);
    c->dragThreshold = Vector{20, 20};
    c->onTouchDown(touchAt(100, 300));
    EXPECT_FALSE(c->onTouchMove(touchAt(100, 290))) << "below the threshold";
    // The finger is now 30 from where it went down, past the threshold of 20. The whole 30 counts,
    // including the 10 that was refused before.
    EXPECT_TRUE(c->onTouchMove(touchAt(100, 270)));
    EXPECT_EQ(c->content->y, -30.0f) << "from the touch down point";
    // This step is 170 long but moves the content by only 70, from -30 to -100.
    c->onTouchMove(touchAt(100, 100));
    EXPECT_EQ(c->content->y, -100.0f) << "a step is capped at 70";
    c->onTouchUp(touchAt(100, 100));

    ScrollableContainer* elastic = make(300, 500, 300, 1000);
    elastic->bounceY = true;
    // Placed past the start of the range, where drags are damped: a move of 10 adds 5.
    elastic->content->y = 20;
    elastic->onTouchDown(touchAt(100, 300));
    elastic->onTouchMove(touchAt(100, 310));
    EXPECT_EQ(elastic->content->y, 25.0f) << "half as far beyond the range";
}

TEST_F(ScrollableContainerTest, BouncesBackAfterRelease)
{
    ScrollableContainer* c = make(300, 500, 300, 1000);
    c->bounceY = true;
    c->content->y = 50;
    // 300 × 0.01 = 3 units back towards the edge.
    c->update(0.01f);
    EXPECT_FLOAT_EQ(c->content->y, 47.0f) << "300 units per second at 50 past";
    float previousStep = 3.0f;
    // The frame limit ends the loop if the content never gets back, and the check after it then
    // fails.
    for (int frame = 0; frame < 200 && c->content->y > 0; ++frame) {
        const float before = c->content->y;
        c->update(0.01f);
        // The small allowance covers float rounding between nearly equal steps.
        EXPECT_LE(before - c->content->y, previousStep + 1e-4f) << "slowing down";
        previousStep = before - c->content->y;
    }
    // Must land exactly on the edge, without passing it or stopping just short.
    EXPECT_EQ(c->content->y, 0.0f);
}

TEST_F(ScrollableContainerTest, FlingDecaysUntilTheStepIsSmall)
{
    ScrollableContainer* c = make(320, 480, 960, 480);
    drag(c, Vector{200, 100}, {Vector{-10, 0}}, 0.05f);
    EXPECT_FLOAT_EQ(c->velocity.x, -250.0f) << "10 × 0.5 × 50";
    c->update(0.02f);
    EXPECT_FLOAT_EQ(c->velocity.x, -240.0f);
    // The speed is reduced before it is applied: -10 from the drag plus -240 × 0.02 = -4.8.
    EXPECT_FLOAT_EQ(c->content->x, -14.8f);
    for (int frame = 0; frame < 500 && c->velocity.x != 0.0f; ++frame)
        c->update(0.02f);
    // With frames of 0.02 seconds, a step of 0.2 corresponds to a speed of 10.
    EXPECT_EQ(c->velocity.x, 0.0f) << "stops once a step falls below 0.2";
    EXPECT_LT(c->content->x, -100.0f);
}

// A release with its speed threshold, the time that passes between the last move and the release,
// and the index of the stop point that should be chosen.
struct SnapCase {
    const char* name = nullptr;
    Vector threshold;
    float waitBeforeRelease = 0.0f;
    int32_t chosen = 0;
};

TEST_F(ScrollableContainerTest, SnapsToStopPoints)
{
    const float nan = std::nanf("");
    // The finger drags the scroll position from 90 to 100, which is nearer to point 0 than to 320.
    // Only the quick release with a real threshold goes on to point 1; waiting 0.2 seconds lets
    // the flick die away.
    const SnapCase cases[] = {
        {"a fast flick to the left goes on to 320", {10, 10}, 0, 1},
        {"a still release takes the nearest, 0", {10, 10}, 0.2f, 0},
        {"NaN thresholds always take the nearest", {nan, nan}, 0, 0},
    };
    for (const SnapCase& s : cases) {
        SCOPED_TRACE(s.name);
        // The cases share the fixture's delegate, so earlier events have to go.
        delegate = RecordingScrollDelegate{};
        ScrollableContainer* c = make(320, 480, 960, 480);
        for (float offset : {0.0f, 320.0f, 640.0f})
            c->addPoint(offset, 0);
        c->snapVelocityThreshold = s.threshold;
        c->setScrollPosition(90, 0);
        c->onTouchDown(touchAt(200, 100));
        c->onTouchMove(touchAt(190, 100));
        // A wait of 0 still runs a frame but lets no time pass, so the flick keeps its speed.
        c->update(s.waitBeforeRelease);
        c->onTouchUp(touchAt(190, 100));
        EXPECT_EQ(c->targetPoint, s.chosen);
        // Comparing the whole list also shows that the target was announced just once.
        EXPECT_EQ(delegate.targets, std::vector<int32_t>{s.chosen});
        for (int frame = 0; frame < 600 && c->movingToPoint; ++frame)
            c->update(0.016f);
        EXPECT_EQ(c->getScrollPosition().x, s.chosen * 320.0f);
        EXPECT_EQ(delegate.reached, std::vector<int32_t>{s.chosen});
        // Back to -1 on arrival, meaning no target.
        EXPECT_EQ(c->targetPoint, -1);
    }
}

TEST_F(ScrollableContainerTest, ScrollAndPlaceAtPoints)
{
    ScrollableContainer* c = make(320, 480, 960, 480);
    c->addPoint(0, 0);
    c->addPoint(320, 0);
    // Jumps there at once and reports an arrival without announcing a target.
    c->placeAtPoint(1);
    EXPECT_EQ(c->getScrollPosition().x, 320.0f);
    EXPECT_EQ(delegate.reached, std::vector<int32_t>{1});
    c->scrollToPoint(7, 1);
    EXPECT_EQ(c->targetPoint, 1) << "clamped to the last point";
    EXPECT_TRUE(delegate.targets.empty()) << "already announced";
    c->scrollToPoint(0, 1);
    EXPECT_EQ(delegate.targets, std::vector<int32_t>{0});
    // No frame has run since scrollToPoint(0, 1), so the position is still 320. Unlike scrolling,
    // which clamps the index to the last point, placing ignores one that is out of range.
    c->placeAtPoint(5);
    EXPECT_EQ(c->getScrollPosition().x, 320.0f) << "an unknown point is refused";
}

/// A button inside the content, and the taps that reach it.
class ScrollableContainerTouchTest : public ScrollableContainerTest {
protected:
    void SetUp() override
    {
        ScrollableContainerTest::SetUp();
        container = make(320, 480, 960, 480);
        button = Button::createWithElements(box(100, 100), box(100, 100), 5);
        button->delegate = &clicks;
        container->addChild(button);
        // Repeated because the button was not yet in the tree when make() placed it.
        placeTree(container, 0, 0);
    }

    ScrollableContainer* container = nullptr;
    Button* button = nullptr;
    RecordingButtonDelegate clicks;
};

TEST_F(ScrollableContainerTouchTest, QuickTapReachesChildrenAtRelease)
{
    container->onTouchDown(touchAt(50, 50));
    // Shorter than the touch delay of 0.1, in which the container cannot yet tell a tap from a
    // drag.
    container->update(0.05f);
    EXPECT_EQ(button->state, Button::STATE_RELEASED) << "held back";
    container->onTouchUp(touchAt(50, 50));
    EXPECT_EQ(button->state, Button::STATE_PRESSED) << "the down arrives with the release";
    // Just short of the 0.2 seconds that keep the button visibly pressed; the next frame brings
    // the total to 0.21.
    container->update(0.19f);
    EXPECT_TRUE(clicks.pressed.empty());
    container->update(0.02f);
    EXPECT_EQ(clicks.pressed, std::vector<int32_t>{5}) << "the up 0.2 seconds later";
}

TEST_F(ScrollableContainerTouchTest, HeldTouchReachesChildrenAfterTheDelay)
{
    container->onTouchDown(touchAt(50, 50));
    // Past the delay of 0.1, so the button gets the down while the finger is still resting.
    container->update(0.11f);
    EXPECT_EQ(button->state, Button::STATE_PRESSED);
    // The button already has its down, so the up goes through at once, without the 0.2 second wait
    // of a quick tap.
    container->onTouchUp(touchAt(50, 50));
    EXPECT_EQ(clicks.pressed, std::vector<int32_t>{5});
    EXPECT_EQ(container->content->x, 0.0f) << "a touch held still scrolls nothing";
}

// A finger that rests on a button past the delay and then drags scrolls the list; the button lets go without a click.
TEST_F(ScrollableContainerTouchTest, HeldTouchThatDragsScrollsAndReleasesTheButton)
{
    container->onTouchDown(touchAt(50, 50));
    container->update(0.2f);
    ASSERT_EQ(button->state, Button::STATE_PRESSED);
    for (int step = 1; step <= 10; ++step) {
        // Each move is only 3 units, below the slop of 7, but ten of them add up to 30. The drag
        // has to be recognised from the total distance.
        container->onTouchMove(touchAt(50.0f - 3.0f * static_cast<float>(step), 50));
        container->update(0.016f);
    }
    EXPECT_EQ(button->state, Button::STATE_RELEASED);
    container->onTouchUp(touchAt(20, 50));
    // Longer than the 0.2 second wait for a late up, so a delayed click would show.
    container->update(0.3f);
    EXPECT_TRUE(clicks.pressed.empty());
    EXPECT_LT(container->content->x, -20.0f) << "the container dragged";
}

TEST_F(ScrollableContainerTouchTest, DragPastTheSlopNeverPressesTheButton)
{
    container->onTouchDown(touchAt(50, 50));
    // A move of 8, just over the slop of 7, made before the touch delay has run out.
    container->onTouchMove(touchAt(42, 50));
    // 20 × 0.016 = 0.32 seconds, well past the delay; a down that was still held back would have
    // reached the button by now.
    for (int frame = 0; frame < 20; ++frame)
        container->update(0.016f);
    container->onTouchUp(touchAt(42, 50));
    // The same time again after the release, to catch an up sent 0.2 seconds late.
    for (int frame = 0; frame < 20; ++frame)
        container->update(0.016f);
    EXPECT_EQ(button->state, Button::STATE_RELEASED);
    EXPECT_TRUE(clicks.pressed.empty());
    EXPECT_LT(container->content->x, 0.0f) << "the container dragged instead";
}

TEST_F(ScrollableContainerTouchTest, ShowDropsHeldTouchesAndResets)
{
    container->content->x = -100;
    container->onTouchDown(touchAt(50, 50));
    container->show();
    // Far longer than the touch delay, so a down that survived show() would press the button.
    container->update(0.5f);
    EXPECT_EQ(button->state, Button::STATE_RELEASED);
    EXPECT_EQ(container->content->x, 0.0f);
}

TEST_F(ScrollableContainerTouchTest, ChildOperationsReachTheContent)
{
    EXPECT_EQ(container->childrenCount(), 1);
    EXPECT_EQ(container->getChild(0), button);
    // The parent is the inner content, not the container that addChild() was called on.
    EXPECT_EQ(button->parent, container->content);
    EXPECT_EQ(button->parentAnchor, BaseElement::LEFT | BaseElement::TOP);
    container->removeChild(button);
    // Asking for a child that is not there gives null.
    EXPECT_EQ(container->content->getChild(0), nullptr);
}

} // namespace
