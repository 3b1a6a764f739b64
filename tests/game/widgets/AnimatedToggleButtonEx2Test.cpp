/*
 * Sends touches straight to a toggle button and checks which of five clips plays, when the on/off
 * state flips and when the delegate is told. One element serves as both the button's content and
 * its animated element, so the current phase can be read back from that element's timelines. Time
 * passes through advance(), which updates the root the toggle hangs from. The tree is laid out
 * with placeTree() before the first touch and again when a test adds a second button.
 */
#include "game/widgets/AnimatedToggleButtonEx2.h"

#include "nxkit/ui/KeyFrame.h"
#include "nxkit/ui/Timeline.h"
#include "tests/ui/UiTestSupport.h"
#include "tests/ui/WidgetTestSupport.h"

#include <algorithm>

namespace {

// Clip length in seconds. Tests wait this long plus one 0.05 step, so a clip has run out before
// its successor is checked.
constexpr float kAnimatedToggleButtonEx2Clip = 0.2f;

/// A 100 × 40 element with five 0.2 s clips, one per phase, at timelines 10 to 14.
BaseElement* animated()
{
    BaseElement* element = box(100, 40);
    for (int32_t index = 10; index < 15; ++index) {
        Timeline* clip = Timeline::createWithMaxKeyFrames(2);
        clip->addKeyFrame(KeyFrame::makeScale(1, 1, 0, 0));
        clip->addKeyFrame(KeyFrame::makeScale(0.9f, 0.9f, 0, kAnimatedToggleButtonEx2Clip));
        element->addTimelineWithIndex(clip, index);
    }
    return element;
}

/// Remembers whether the toggle was on when it heard a press.
struct StateDelegate : ButtonDelegate {
    void onButtonPressed(int32_t id) override
    {
        pressed.push_back(id);
        // Sampled inside the callback, so the stored value shows whether the notice comes before
        // or after the flip.
        wasOn.push_back(toggle->isToggled());
    }
    // Has to be set before the first press, because the callback reads through it.
    AnimatedToggleButtonEx2* toggle = nullptr;
    std::vector<int32_t> pressed;
    std::vector<bool> wasOn;
};

class AnimatedToggleButtonEx2Test : public UiTest {
protected:
    void SetUp() override
    {
        UiTest::SetUp();
        root = retained(box(640, 960));
        content = animated();
        toggle = AnimatedToggleButtonEx2::alloc()->initWithElement(content, 6);
        toggle->autorelease();
        // The indices are given in phase order, so a timeline index minus 10 is the phase value
        // that playing() returns.
        toggle->addAnimatedElement(content, 10, 11, 12, 13, 14);
        toggle->setPosition(200, 300);
        toggle->delegate = &delegate;
        delegate.toggle = toggle;
        root->addChild(toggle);
        placeTree(root, 0, 0);
    }
    void TearDown() override
    {
        root->release();
        UiTest::TearDown();
    }

    /// The phase whose timeline plays on the content, -1 for none.
    int32_t playing() const
    {
        for (int32_t index = 10; index < 15; ++index) {
            if (content->isTimelinePlaying(index))
                return index - 10;
        }
        return -1;
    }
    void advance(float seconds)
    {
        // Small steps let a follow-up clip start and run within one call. 0.25 s becomes five
        // updates; the 1e-6 bound drops the rounding remainder instead of spending a sixth update
        // on it.
        for (; seconds > 1e-6f; seconds -= 0.05f)
            root->update(std::min(seconds, 0.05f));
    }
    // Inside the toggle, which spans (200, 300) to (300, 340).
    static NX::Touch inside() { return touchAt(250, 320); }
    static NX::Touch outside() { return touchAt(250, 400); }

    BaseElement* root = nullptr;
    BaseElement* content = nullptr;
    AnimatedToggleButtonEx2* toggle = nullptr;
    StateDelegate delegate;
};

TEST_F(AnimatedToggleButtonEx2Test, PhasesFollowATouchToOnAndTheOwnerBackToOff)
{
    EXPECT_EQ(toggle->width, 100);
    EXPECT_TRUE(toggle->onTouchDown(inside()));
    EXPECT_EQ(playing(), AnimatedToggleButtonEx2::Pressed);
    EXPECT_TRUE(toggle->onTouchUp(inside()));
    EXPECT_EQ(playing(), AnimatedToggleButtonEx2::SwitchingOn);
    EXPECT_TRUE(toggle->isToggled());
    EXPECT_EQ(delegate.pressed, std::vector<int32_t>({6}));
    EXPECT_EQ(delegate.wasOn, std::vector<bool>({false})); // told before it switched

    advance(kAnimatedToggleButtonEx2Clip + 0.05f);
    EXPECT_EQ(playing(), AnimatedToggleButtonEx2::On);
    // One second is five clip lengths, so a clip that ran once would have stopped by now.
    advance(5 * kAnimatedToggleButtonEx2Clip);
    EXPECT_EQ(playing(), AnimatedToggleButtonEx2::On); // loops

    // an "on" toggle takes no touch
    EXPECT_FALSE(toggle->onTouchDown(inside()));
    EXPECT_FALSE(toggle->pressed);
    // The matching touch down was refused, so this release must neither flip the state nor reach
    // the delegate again.
    toggle->onTouchUp(inside());
    EXPECT_TRUE(toggle->isToggled());
    EXPECT_EQ(delegate.pressed.size(), 1u);

    toggle->toggle();
    EXPECT_EQ(playing(), AnimatedToggleButtonEx2::SwitchingOff);
    EXPECT_FALSE(toggle->isToggled());
    advance(kAnimatedToggleButtonEx2Clip + 0.05f);
    EXPECT_EQ(playing(), -1); // only the end of switching on leads on
}

TEST_F(AnimatedToggleButtonEx2Test, ATouchThatLeavesAndComesBackDoesNotToggle)
{
    toggle->onTouchDown(inside());
    EXPECT_TRUE(toggle->onTouchMove(inside()));
    EXPECT_FALSE(toggle->onTouchMove(outside()));
    EXPECT_EQ(playing(), AnimatedToggleButtonEx2::Cancelled);
    // Coming back inside does not revive the press: the release below is still consumed, but the
    // phase stays Cancelled and the delegate hears nothing.
    EXPECT_FALSE(toggle->onTouchMove(inside()));
    EXPECT_TRUE(toggle->onTouchUp(inside()));
    EXPECT_FALSE(toggle->isToggled());
    EXPECT_TRUE(delegate.pressed.empty());
    EXPECT_EQ(playing(), AnimatedToggleButtonEx2::Cancelled);
}

TEST_F(AnimatedToggleButtonEx2Test, PaddingWidensTheTouchRectangle)
{
    // The 200..300 by 300..340 rectangle grows to 180..320 by 280..360. The rows probe about one
    // unit to either side of each new edge, for example x = 181 inside and x = 179 outside.
    toggle->setTouchAreaIncrease(20, 20, 20, 20);
    struct Row {
        const char* name;
        float x, y;
        bool presses;
    };
    const Row rows[] = {
        {"19 left", 181, 320, true}, {"21 left", 179, 320, false},
        {"19 right", 318.9f, 320, true}, {"21 right", 321, 320, false},
        {"19 above", 250, 281, true}, {"21 above", 250, 279, false},
        {"19 below", 250, 358.9f, true}, {"21 below", 250, 361, false},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(toggle->onTouchDown(touchAt(row.x, row.y)), row.presses);
        // Leaving and clearing the flag ends this row's press, so the next row starts from an
        // unpressed toggle.
        toggle->onTouchMove(outside());
        toggle->pressed = false;
    }
}

TEST_F(AnimatedToggleButtonEx2Test, ASecondRegistrationReplacesTheFirst)
{
    // -1 means the phase has no timeline. The element is already registered from SetUp, and its
    // old indices must no longer apply.
    toggle->addAnimatedElement(content, 14, -1, -1, -1, -1);
    toggle->onTouchDown(inside());
    EXPECT_EQ(playing(), 4); // timeline 14 now plays on press
    toggle->onTouchUp(inside());
    EXPECT_EQ(playing(), -1); // switching on has none: the press timeline was stopped
    EXPECT_TRUE(toggle->isToggled());
}

TEST_F(AnimatedToggleButtonEx2Test, WithoutElementsItStillSwitchesAndTells)
{
    AnimatedToggleButtonEx2* bare = AnimatedToggleButtonEx2::alloc()->initWithElement(box(50, 50), 3);
    bare->autorelease();
    RecordingButtonDelegate recorder;
    bare->delegate = &recorder;
    root->addChild(bare);
    // The new button joined after SetUp had placed the tree, so the tree is placed again before
    // the touch at (10, 10).
    placeTree(root, 0, 0);
    EXPECT_TRUE(bare->onTouchDown(touchAt(10, 10)));
    bare->onTouchUp(touchAt(10, 10));
    EXPECT_TRUE(bare->isToggled());
    EXPECT_EQ(recorder.pressed, std::vector<int32_t>({3}));
}

} // namespace
