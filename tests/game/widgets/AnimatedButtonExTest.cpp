/*
 * Sends touches straight to animated buttons and moves time by hand to check when they press,
 * click, hold and bounce. A touch down takes the shared ButtonLock and starts the pressed clip;
 * the released clip follows once the touch is up and the pressed clip is over, and the click
 * reaches the delegate as the button's number. Two clocks are kept apart: updating the root moves
 * the clips, while UpdateTickProvider::tick moves the timeout of the lock. The lock outlives a
 * single test, so the setup opens it each time.
 */
#include "game/widgets/AnimatedButtonEx.h"
#include "game/widgets/AnimatedTimedButton.h"
#include "game/widgets/BouncingButton.h"
#include "game/widgets/ButtonLock.h"

#include "nxkit/core/ZString.h"
#include "nxkit/ui/KeyFrame.h"
#include "nxkit/ui/Timeline.h"
#include "tests/ui/UiTestSupport.h"
#include "tests/ui/WidgetTestSupport.h"

namespace {

// The values double as timeline indices on the background and as the clip arguments of the create
// calls.
enum : int32_t { kPressed, kReleased, kReady, kIdle };
// Advancing by 0.25 s therefore always outlasts one clip, and 0.45 s outlasts two in a row.
constexpr float kClip = 0.2f;

/// A 60 × 30 background with a "button" layer and four 0.2 s clips: pressed, released, ready (or bounce), idle.
BaseElement* background()
{
    BaseElement* element = box(60, 30);
    BaseElement* layer = box(60, 30);
    // An extra element given to the button ends up under the layer with this name.
    layer->setName(ZString::createWithUtf8("button"));
    element->addChild(layer);
    // The clips all shrink the element in the same way, so the tests tell them apart by index
    // alone.
    for (int32_t index : {kPressed, kReleased, kReady, kIdle}) {
        Timeline* clip = Timeline::createWithMaxKeyFrames(2);
        clip->addKeyFrame(KeyFrame::makeScale(1, 1, 0, 0));
        clip->addKeyFrame(KeyFrame::makeScale(0.9f, 0.9f, 0, kClip));
        element->addTimelineWithIndex(clip, index);
    }
    return element;
}

class AnimatedButtonExTest : public UiTest {
protected:
    void SetUp() override
    {
        UiTest::SetUp();
        // A press left unfinished by an earlier test would otherwise make the first touch of the
        // next one be swallowed.
        ButtonLock::instance().locked = false;
        // Time left over from before would shorten the two seconds that some tests measure.
        ButtonLock::instance().elapsed = 0.0f;
        root = retained(box(640, 960));
    }
    void TearDown() override
    {
        // Gives back the reference taken in the setup while the base fixture's surroundings still
        // exist.
        root->release();
        UiTest::TearDown();
    }

    /// A button at (x, 100) that reports to the test's delegate.
    template <class T>
    T* place(T* button, float x)
    {
        button->delegate = &delegate;
        button->setPosition(x, 100);
        root->addChild(button);
        // Repeated after each addition, so the new button is placed before any touch is sent.
        placeTree(root, 0, 0);
        return button;
    }
    AnimatedButtonEx* addButton(float x = 100)
    {
        // Every button made here has the number 7, so tests with two of them tell the clicks apart
        // by count and by state.
        return place(AnimatedButtonEx::create(background(), nullptr, kPressed, kReleased, 7), x);
    }
    /// Frame time for the whole tree, in steps of at most 0.05 s.
    void advance(float seconds)
    {
        // For example, 0.12 s becomes steps of 0.05, 0.05 and 0.02. The small threshold keeps a
        // rounding remainder from adding another frame.
        for (; seconds > 1e-6f; seconds -= 0.05f)
            root->update(std::min(seconds, 0.05f));
    }
    // No time passes between down and up, so the pressed clip is still running when the touch
    // ends.
    static void tap(Button* button, float x)
    {
        button->onTouchDown(touchAt(x, 110));
        button->onTouchUp(touchAt(x, 110));
    }

    BaseElement* root = nullptr;
    RecordingButtonDelegate delegate;
    using Ids = std::vector<int32_t>;
};

TEST_F(AnimatedButtonExTest, ExtraElementRidesOnTheButtonLayerWithItsOwnTimelines)
{
    BaseElement* icon = box(10, 10);
    AnimatedButtonEx* button = AnimatedButtonEx::create(background(), icon, kPressed, kReleased, 1);
    BaseElement* layer = button->getChild(0)->getChild(0);
    EXPECT_EQ(icon->parent, layer);
    EXPECT_TRUE(icon->independentTimelines);
    EXPECT_FALSE(button->getChild(0)->hasFlag(BaseElement::FLAG_TOUCHABLE)) << "the content takes no touch";
    // The button listens to its own clips; the end of one is what lets it go on to the next step.
    EXPECT_EQ(button->getChild(0)->getTimeline(kPressed)->delegate, button);
    EXPECT_FALSE(button->getChild(0)->isTimelinePlaying(kPressed)) << "the first frame shows, nothing plays";
    EXPECT_FLOAT_EQ(button->width, 60.0f);
}

TEST_F(AnimatedButtonExTest, TwoButtonsTouchedAtOnceOnlyTheFirstPresses)
{
    AnimatedButtonEx* first = addButton(100);
    AnimatedButtonEx* second = addButton(300);
    EXPECT_TRUE(first->onTouchDown(touchAt(110, 110)));
    // The second button returns true without pressing, so the touch does not fall through to
    // something beneath it.
    EXPECT_TRUE(second->onTouchDown(touchAt(310, 110, 0))) << "swallowed";
    EXPECT_EQ(first->state, Button::STATE_PRESSED);
    EXPECT_EQ(second->state, Button::STATE_RELEASED);
    first->onTouchUp(touchAt(110, 110));
    EXPECT_EQ(delegate.pressed, Ids{7});
    EXPECT_FALSE(ButtonLock::instance().locked) << "the click opens the lock";
}

TEST_F(AnimatedButtonExTest, PressLeftWithoutClickKeepsTheLockForMoreThanTwoSeconds)
{
    AnimatedButtonEx* first = addButton(100);
    AnimatedButtonEx* second = addButton(300);
    first->onTouchDown(touchAt(110, 110));
    // The touch ends 190 below where it began, outside the button. Without a click nothing opens
    // the lock, and only its timeout can.
    EXPECT_FALSE(first->onTouchUp(touchAt(110, 300))) << "released far away";
    EXPECT_TRUE(delegate.pressed.empty());
    EXPECT_EQ(first->state, Button::STATE_RELEASED);
    UpdateTickProvider::tick(1.0f);
    UpdateTickProvider::tick(1.0f);
    EXPECT_TRUE(ButtonLock::instance().locked) << "exactly 2.0 s: still locked";
    // This moves the clips only. If it also moved the lock's timer, the lock would open here at
    // 2.3 s and the next press would succeed.
    advance(0.3f); // the release animation of the first button ends
    second->onTouchDown(touchAt(310, 110));
    EXPECT_EQ(second->state, Button::STATE_RELEASED);
    // The total is now 2.01 s, just past the limit. It also shows that the refused press above did
    // not restart the timer.
    UpdateTickProvider::tick(0.01f);
    EXPECT_FALSE(ButtonLock::instance().locked);
    EXPECT_TRUE(second->onTouchDown(touchAt(310, 110)));
    EXPECT_EQ(second->state, Button::STATE_PRESSED);
}

// A press that a scrolling list takes back (a cancel) never clicks and leaves the other buttons free at once.
TEST_F(AnimatedButtonExTest, ACancelledPressOpensTheLockWithoutAClick)
{
    AnimatedButtonEx* first = addButton(100);
    AnimatedButtonEx* second = addButton(300);
    ASSERT_TRUE(first->onTouchDown(touchAt(110, 110)));
    ASSERT_TRUE(ButtonLock::instance().locked);
    // Unlike a release outside the button, a cancel opens the lock at once, with no timeout to
    // wait for.
    EXPECT_TRUE(first->onTouchCancel(touchAt(110, 110)));
    EXPECT_EQ(first->state, Button::STATE_RELEASED);
    EXPECT_FALSE(ButtonLock::instance().locked);
    tap(second, 310);
    EXPECT_EQ(delegate.pressed, Ids{7}) << "only the second button clicked";
}

TEST_F(AnimatedButtonExTest, WaitFlagsChooseWhenTheClickFires)
{
    struct Case {
        const char* name;
        bool waitForAnimation;
        bool waitForReleaseAnimation;
        /// Clicks heard right after the touch up, after the pressed clip, after the released clip.
        size_t atTouchUp, afterPressed, afterReleased;
    };
    // The touch ends at 0.05 s. The next check comes at 0.25 s, after the pressed clip ended at
    // 0.2 s and while the released clip runs; the last comes at 0.5 s, when both are over. The
    // counts also show that no setting clicks twice.
    const Case kCases[] = {
        {"defaults: at the touch up", false, false, 1, 1, 1},
        {"after the pressed clip", true, false, 0, 1, 1},
        {"after the released clip", true, true, 0, 0, 1},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.name);
        delegate.pressed.clear();
        // Each case starts with a new button, so no clip or state carries over from the one
        // before.
        root->removeAllChildren();
        AnimatedButtonEx* button = addButton();
        button->waitForAnimation = c.waitForAnimation;
        button->waitForReleaseAnimation = c.waitForReleaseAnimation;
        button->onTouchDown(touchAt(110, 110));
        advance(0.05f);
        EXPECT_TRUE(button->onTouchUp(touchAt(110, 110))) << "a quick tap";
        // The touch ended before the pressed clip did, so the button waits for that clip before it
        // starts the released one.
        EXPECT_EQ(button->state, AnimatedButtonEx::STATE_WAITING) << "the pressed clip still runs";
        EXPECT_EQ(delegate.pressed.size(), c.atTouchUp);
        advance(0.2f);
        EXPECT_EQ(delegate.pressed.size(), c.afterPressed);
        EXPECT_TRUE(button->getChild(0)->isTimelinePlaying(kReleased));
        advance(0.25f);
        EXPECT_EQ(delegate.pressed.size(), c.afterReleased);
        EXPECT_EQ(button->state, Button::STATE_RELEASED);
        EXPECT_FALSE(ButtonLock::instance().locked);
    }
}

TEST_F(AnimatedButtonExTest, TouchDuringTheReleaseAnimationIsSwallowedOnTheButtonOnly)
{
    AnimatedButtonEx* button = addButton();
    tap(button, 110);
    // At 0.25 s the pressed clip is over and the released one is under way, which is the moment
    // this test needs.
    advance(0.25f);
    ASSERT_TRUE(button->getChild(0)->isTimelinePlaying(kReleased));
    EXPECT_TRUE(button->onTouchDown(touchAt(110, 110)));
    EXPECT_EQ(button->state, Button::STATE_RELEASED);
    EXPECT_EQ(delegate.pressed, Ids{7});
    // a touch elsewhere on the screen (a swipe over the level) goes on to what lies under it
    EXPECT_FALSE(button->onTouchDown(touchAt(400, 600)));
    EXPECT_EQ(button->state, Button::STATE_RELEASED);
}

TEST_F(AnimatedButtonExTest, IdleTimelineFollowsTheRelease)
{
    AnimatedButtonEx* button =
        place(AnimatedButtonEx::createWithTag(background(), nullptr, kPressed, kIdle, kReleased, 3), 100);
    tap(button, 110);
    // Pressed and released take 0.4 s together, and the idle clip lasts 0.2 s, so the check must
    // fall between 0.4 and 0.6 s.
    advance(0.45f);
    EXPECT_TRUE(button->getChild(0)->isTimelinePlaying(kIdle));
    EXPECT_EQ(delegate.pressed, Ids{3});
}

TEST_F(AnimatedButtonExTest, SecondFingerIsIgnoredUnlessEveryTouchIsTaken)
{
    AnimatedButtonEx* button = addButton();
    // The third argument is the finger. The ignored touch must not take the lock either, or the
    // press below would be swallowed and never click.
    button->onTouchDown(touchAt(110, 110, 1));
    EXPECT_EQ(button->state, Button::STATE_RELEASED);
    button->setFlag(BaseElement::FLAG_ALL_TOUCHES, true);
    button->onTouchDown(touchAt(110, 110, 1));
    button->onTouchUp(touchAt(110, 110, 1));
    EXPECT_EQ(delegate.pressed, Ids{7});
}

TEST_F(AnimatedButtonExTest, ClickHandlersRunAfterTheDelegateOncePerPress)
{
    AnimatedButtonEx* button = addButton();
    std::vector<std::string> order;
    button->addClickHandler(std::make_shared<std::function<void(Button*)>>([&](Button*) { order.push_back("handler"); }));
    struct Delegate : ButtonDelegate {
        // A local class cannot capture the test's variables, so the list is reached through a
        // pointer set before the first touch.
        std::vector<std::string>* order;
        void onButtonPressed(int32_t) override { order->push_back("delegate"); }
    } first;
    first.order = &order;
    button->delegate = &first;
    tap(button, 110);
    // Both clips run to their end, so a second click at a later stage would show up in the list.
    advance(0.5f);
    EXPECT_EQ(order, (std::vector<std::string>{"delegate", "handler"}));
}

TEST_F(AnimatedButtonExTest, TimedButtonFiresOnlyAfterTheWholeHold)
{
    struct Case {
        const char* name;
        float held;
        bool fires;
    };
    const Case kCases[] = {{"2.9 of 3.0 s", 2.9f, false}, {"3.1 of 3.0 s", 3.1f, true}};
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.name);
        delegate.pressed.clear();
        root->removeAllChildren();
        AnimatedTimedButton* button =
            place(AnimatedTimedButton::create(background(), nullptr, kPressed, kReleased, kReady, 5), 100);
        button->holdDuration = 3.0f;
        ButtonLock::instance().locked = true; // the lock does not hold a timed button back
        EXPECT_TRUE(button->onTouchDown(touchAt(110, 110, 2))) << "any finger";
        // Holds for 58 or 62 frames of 0.05 s. The small margin stops float rounding from adding a
        // frame, and both times stay clear of the 3.0 s edge.
        for (float t = 0.0f; t < c.held - 1e-4f; t += 0.05f)
            root->update(0.05f);
        EXPECT_EQ(button->readyShown, c.fires);
        // The touch up reports whether the hold was long enough, and the click fires here, not
        // when the time runs out.
        EXPECT_EQ(button->onTouchUp(touchAt(110, 110, 2)), c.fires);
        EXPECT_EQ(delegate.pressed, c.fires ? Ids{5} : Ids{});
        // -1 means that no hold is running; both a completed and a broken hold end with it.
        EXPECT_EQ(button->holdRemaining, -1.0f);
        EXPECT_FALSE(button->getChild(0)->isTimelinePlaying(kReady));
        // The test closed the lock by hand, so it opens it again before the next case.
        ButtonLock::instance().locked = false;
    }
}

TEST_F(AnimatedButtonExTest, BouncingButtonRepeatsOrBouncesOnce)
{
    struct Case {
        const char* name;
        bool once;
        bool bouncingAfterOneCycle;
    };
    const Case kCases[] = {{"repeats", false, true}, {"once", true, false}};
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.name);
        root->removeAllChildren();
        BouncingButton* button =
            place(BouncingButton::create(background(), nullptr, kPressed, kReleased, kReady, 4), 100);
        button->bounceOnce = c.once;
        button->startBouncing();
        EXPECT_TRUE(button->getChild(0)->isTimelinePlaying(kReady));
        // One bounce lasts 0.2 s, so at 0.25 s a repeating button is in its second round and a
        // single bounce is over.
        advance(0.25f);
        EXPECT_EQ(button->bouncing, c.bouncingAfterOneCycle);
        EXPECT_EQ(button->getChild(0)->isTimelinePlaying(kReady), c.bouncingAfterOneCycle);
        // In the single-bounce case the button has already stopped by itself; stopping it again
        // leaves the clip still.
        button->stopBouncing();
        EXPECT_FALSE(button->getChild(0)->isTimelinePlaying(kReady));
    }
}

TEST_F(AnimatedButtonExTest, PressedBouncingButtonClicksAfterThePressAndBouncesAgain)
{
    BouncingButton* button = place(BouncingButton::create(background(), nullptr, kPressed, kReleased, kReady, 4), 100);
    button->startBouncing();
    tap(button, 110);
    // No wait flag is set by the test: this kind of button delays its click by itself.
    EXPECT_TRUE(delegate.pressed.empty()) << "waits for the pressed clip";
    advance(0.25f);
    EXPECT_EQ(delegate.pressed, Ids{4});
    EXPECT_TRUE(button->getChild(0)->isTimelinePlaying(kReleased));
    // By 0.5 s both clips are over, and the bounce comes back without another call to
    // startBouncing.
    advance(0.25f);
    EXPECT_TRUE(button->getChild(0)->isTimelinePlaying(kReady)) << "the bounce resumes";
}

} // namespace
