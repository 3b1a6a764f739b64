/*
 * Drives a ParallaxContainer by made-up touches and time steps, and a ParallaxElementMover by unit
 * moves. A touch enters through the container, which scrolls itself or passes the touch on to its
 * layer; a spy records what gets through and a listener records the page events. Held touches and
 * snaps advance in update, so the tests choose time steps that tell a held tap, a running snap and
 * a finished one apart.
 */
#include "game/widgets/ParallaxContainer.h"
#include "game/widgets/ParallaxElementMover.h"

#include "nxkit/core/ZAutoreleasePool.h"
#include "nxkit/ui/ScreenSizeMgr.h"
#include "nxkit/ui/Touch.h"

#include "tests/ui/WidgetTestSupport.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

namespace {

/// Content that writes down the touches reaching it.
class TouchSpy : public BaseElement {
public:
    bool onTouchDown(const NX::Touch& touch) override { return note("down", touch); }
    bool onTouchUp(const NX::Touch& touch) override { return note("up", touch); }
    bool onTouchMove(const NX::Touch& touch) override { return note("move", touch); }

    // Returning true claims the touch. The x loses its fraction, so 302.7 would be written as 302.
    bool note(const char* phase, const NX::Touch& touch)
    {
        seen.push_back(std::string(phase) + "@" + std::to_string(static_cast<int>(touch.x)));
        return true;
    }
    std::vector<std::string> seen;
};

// Turns the page callbacks into text, so that one comparison checks order, page and direction
// together; position changes go to a counter and stay out of that sequence.
class Listener : public ParallaxContainerProtocol {
public:
    void onScrollToPageStarted(ParallaxContainer*, int32_t page, int32_t direction) override
    {
        events.push_back("start " + std::to_string(page) + " " + std::to_string(direction));
    }
    void onScrollToPageFinished(ParallaxContainer*, int32_t page) override
    {
        events.push_back("finish " + std::to_string(page));
    }
    void onPositionChanged(ParallaxContainer*, float) override { ++moves; }
    std::vector<std::string> events;
    int moves = 0;
};

constexpr float kFrame = 1.0f / 60.0f;

// Pages at 0, 640 and 1280 under a 640 × 960 screen, a spy as the one layer.
class ParallaxContainerTest : public testing::Test {
protected:
    void SetUp() override
    {
        ScreenSizeMgr::setSafeAreaInsets(0.0f, 0.0f, 0.0f, 0.0f);
        ScreenSizeMgr::setScreenSize(640.0f, 960.0f);
        ScreenSizeMgr::setDrawableSize(640, 960);
        container = ParallaxContainer::create();
        container->retain();
        for (float page : {0.0f, 640.0f, 1280.0f})
            container->addPagePosition(page);
        spy = new TouchSpy();
        // The creation count is left to the pool. The tests may use the raw pointer because the
        // pool is drained only in TearDown.
        spy->init();
        spy->autorelease();
        spy->setSize(1920.0f, 960.0f);
        container->addLayer(spy, 1.0f);
        container->delegate = &listener;
    }

    void TearDown() override
    {
        // The drain takes the pool's count after this one, so the container goes while the
        // listener it points to, a member of the fixture, still exists.
        container->release();
        ZAutoreleasePool::drain();
    }

    /// A drag from page 640 through the given finger positions, then released.
    void dragFrom640(const std::vector<float>& xs)
    {
        // The jump undoes the previous case, which left the container on its target page. From
        // here the position moves against the finger: 400 to 340 gives 640 + 60 = 700.
        container->scrollToPage(1, false);
        container->onTouchDown(touchAt(xs[0], 100));
        for (size_t i = 1; i < xs.size(); ++i)
            container->onTouchMove(touchAt(xs[i], 100));
        container->onTouchUp(touchAt(xs.back(), 100));
    }

    ParallaxContainer* container = nullptr;
    TouchSpy* spy = nullptr;
    Listener listener;
};

} // namespace

TEST_F(ParallaxContainerTest, ReleasesSnapByTheNearestPageAndTheLastMove)
{
    struct Case {
        const char* name;
        std::vector<float> xs;
        float released;
        float target;
        int32_t page;
    };
    // Direction beats distance: 700 is only 60 from page 640, yet it goes on to 1280 when the last
    // step, 350 to 340, still raised the position. With 320 to 340 as the last step the same 700
    // falls back to 640.
    const Case kCases[] = {
        // the finger moving left raises the position
        {"700 while raising goes on to 1280", {400, 350, 340}, 700, 1280, 2},
        {"700 while lowering goes back to 640", {400, 320, 340}, 700, 640, 1},
        {"600 while lowering goes to 0", {400, 430, 440}, 600, 0, 0},
        {"600 while raising stays at 640", {400, 450, 440}, 600, 640, 1},
        {"halfway takes the lower page first", {400, 90, 80}, 960, 1280, 2},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.name);
        dragFrom640(c.xs);
        EXPECT_FLOAT_EQ(container->getScrollPosition(), c.released);
        EXPECT_FLOAT_EQ(container->getTargetPosition(), c.target);
        EXPECT_TRUE(container->isSnapping());
        // 300 frames are five seconds, a ceiling that lets the checks below fail instead of the
        // run hanging if a snap does not settle.
        for (int i = 0; i < 300 && container->isSnapping(); ++i)
            container->update(kFrame);
        EXPECT_FLOAT_EQ(container->getScrollPosition(), c.target) << "ends exactly on the page";
        EXPECT_EQ(container->getCurrentPageIndex(), c.page);
        EXPECT_EQ(listener.events.back(), "finish " + std::to_string(c.page));
        EXPECT_TRUE(spy->seen.empty() || spy->seen.front().rfind("move", 0) == 0) << "no touch-down after a drag";
        spy->seen.clear();
        listener.events.clear();
    }
}

TEST_F(ParallaxContainerTest, ATapReachesTheContentATenthOfASecondLater)
{
    container->onTouchDown(touchAt(300, 100));
    container->onTouchMove(touchAt(302, 100));
    EXPECT_FALSE(container->onTouchUp(touchAt(302, 100))) << "held while the down is held";
    // 0.05 s is short of the tenth and 0.05 + 0.06 = 0.11 s passes it, so the held down and up
    // come out together in the second update. The small move to 302 is not among them.
    container->update(0.05f);
    EXPECT_TRUE(spy->seen.empty());
    container->update(0.06f);
    EXPECT_EQ(spy->seen, (std::vector<std::string>{"down@300", "up@302"}));
    EXPECT_EQ(container->getScrollPosition(), 0.0f);
    EXPECT_TRUE(listener.events.empty());
}

TEST_F(ParallaxContainerTest, AFingerLeavingTheSlopDragsAndTheContentNeverSeesItsDown)
{
    container->onTouchDown(touchAt(300, 100));
    container->onTouchMove(touchAt(250, 100));
    container->update(0.2f);
    EXPECT_EQ(spy->seen, std::vector<std::string>{"move@250"});
    EXPECT_FLOAT_EQ(container->getScrollPosition(), 50.0f);
    // The slop is measured from the touch-down at 300, not from the last move: 302 is 52 units
    // from 250 but only 2 from the start.
    container->onTouchMove(touchAt(302, 100));
    EXPECT_FLOAT_EQ(container->getScrollPosition(), 50.0f) << "moves back within the slop are swallowed";
    EXPECT_FALSE(container->onTouchMove(touchAt(200, 100, 1))) << "a second finger";
    EXPECT_FLOAT_EQ(container->getScrollPosition(), 50.0f);
}

TEST_F(ParallaxContainerTest, TheSnapSpeedIsBoundedAndScrollsTellTheDelegate)
{
    container->scrollToPage(2, true);
    EXPECT_EQ(listener.events, std::vector<std::string>{"start 2 2"});
    container->update(0.1f);
    EXPECT_FLOAT_EQ(container->getScrollPosition(), 100.0f) << "1000 units per second far from the page";
    container->scrollToPage(0, true);
    // Page -1 reports a snap that was cut short, and it comes before the start of the new one.
    EXPECT_EQ(listener.events, (std::vector<std::string>{"start 2 2", "finish -1", "start 0 1"}));
    container->update(0.01f);
    EXPECT_FLOAT_EQ(container->getScrollPosition(), 90.0f) << "1000 units per second on the way back";
    while (container->getScrollPosition() > 10.0f)
        container->update(0.01f);
    const float near = container->getScrollPosition();
    container->update(0.01f);
    // The expected step is 200 * 0.01 = 2 units; the minimum covers a snap that is already closer
    // than that and stops at 0.
    EXPECT_NEAR(near - container->getScrollPosition(), std::min(near, 2.0f), 1e-3) << "200 units per second near it";
    listener.events.clear();
    container->scrollToPage(1, false);
    EXPECT_EQ(listener.events, std::vector<std::string>{"finish -1"}) << "only the stopped snap";
    EXPECT_FLOAT_EQ(container->getScrollPosition(), 640.0f);
    EXPECT_FLOAT_EQ(container->getContent()->getChild(0)->x, -640.0f);
    container->scrollToPage(9, false);
    EXPECT_FLOAT_EQ(container->getScrollPosition(), 1280.0f) << "beyond the pages: the last";
}

TEST(ParallaxContainer, WithoutPagesNothingSnaps)
{
    ParallaxContainer* container = ParallaxContainer::create();
    container->onTouchDown(touchAt(300, 100));
    container->onTouchMove(touchAt(200, 100));
    container->onTouchUp(touchAt(200, 100));
    EXPECT_FALSE(container->isSnapping());
    container->scrollToPage(0, true);
    EXPECT_FALSE(container->isSnapping());
    EXPECT_FLOAT_EQ(container->getScrollPosition(), 100.0f);
    ZAutoreleasePool::drain();
}

TEST(ParallaxElementMover, CopiesCoverTheWidthAndWrapByOnePiece)
{
    ParallaxElementMover* mover = ParallaxElementMover::create();
    mover->setSize(640.0f, 960.0f);
    BaseElement* element = BaseElement::create();
    element->setSize(300.0f, 100.0f);
    element->x = 100.0f;
    // Neighbouring pieces overlap by 20, so they stand 300 - 20 = 280 apart. From the element at
    // 100 this gives one copy to the left at -180 and two to the right at 380 and 660.
    mover->addLayer(element, 1.0f, 20.0f);
    BaseElement* holder = mover->getChild(0);
    ASSERT_EQ(holder->childrenCount(), 4);
    std::vector<float> xs;
    for (int32_t i = 0; i < holder->childrenCount(); ++i)
        xs.push_back(holder->getChild(i)->x);
    EXPECT_EQ(xs, (std::vector<float>{-180.0f, 100.0f, 380.0f, 660.0f}));
    EXPECT_EQ(holder->getChild(1), element) << "the element itself moves into the strip";
    // the strip's right end (660 + 300 - 20 = 940) comes inside the 640 after 300 units
    for (int i = 0; i < 300; ++i)
        mover->move(-1.0f);
    EXPECT_FLOAT_EQ(holder->x, -300.0f);
    // At -301 the strip would end at 639, so one spacing is added: -301 + 280 = -21. The third
    // piece then stands at 380 - 21 = 359, just where the fourth was at 660 - 301, and the picture
    // does not jump.
    mover->move(-1.0f);
    EXPECT_FLOAT_EQ(holder->x, -21.0f) << "shifted right by 280";
    ZAutoreleasePool::drain();
}
