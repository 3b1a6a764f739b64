/*
 * Touches a button built around an animated element and checks which of the element's timelines
 * play and which ids reach the delegate. A press starts one timeline; letting go stops it, starts
 * the other and reports the click. Hiding the button stops both and puts the element back to its
 * unpressed scale. With -1 for both timeline indices the same touches only report the click.
 */
#include "nxkit/ui/AnimatedButton.h"

#include "UiTestSupport.h"
#include "WidgetTestSupport.h"
#include "nxkit/ui/KeyFrame.h"
#include "nxkit/ui/Timeline.h"

namespace {

using AnimatedButtonTest = UiTest;

/// A 60 × 30 element with a press timeline (index 0, scale to 0.8) and a
/// release timeline (index 1, scale back to 1).
BaseElement* animatedElement()
{
    BaseElement* element = box(60, 30);
    Timeline* press = Timeline::createWithMaxKeyFrames(2);
    press->addKeyFrame(KeyFrame::makeScale(1, 1, 0, 0));
    press->addKeyFrame(KeyFrame::makeScale(0.8f, 0.8f, 0, 0.1f));
    element->addTimelineWithIndex(press, 0);
    Timeline* release = Timeline::createWithMaxKeyFrames(2);
    release->addKeyFrame(KeyFrame::makeScale(0.8f, 0.8f, 0, 0));
    release->addKeyFrame(KeyFrame::makeScale(1, 1, 0, 0.1f));
    element->addTimelineWithIndex(release, 1);
    return element;
}

TEST_F(AnimatedButtonTest, PlaysItsTimelinesOnPressAndRelease)
{
    RecordingButtonDelegate delegate;
    // After the element come the press timeline's index, the release timeline's index and the id
    // the delegate is given.
    AnimatedButton* button = AnimatedButton::createWithElement(animatedElement(), 0, 1, 9);
    button->delegate = &delegate;
    placeTree(button, 0, 0);
    BaseElement* element = button->getChild(0);
    EXPECT_EQ(button->getSize().x, 60.0f);

    button->onTouchDown(touchAt(10, 10));
    EXPECT_TRUE(element->isTimelinePlaying(0));
    // Only 0.05 of the 0.1 seconds pass, so the press is still running when the touch ends.
    button->update(0.05f);
    button->onTouchUp(touchAt(10, 10));
    EXPECT_FALSE(element->isTimelinePlaying(0)) << "the press is stopped for the release";
    EXPECT_TRUE(element->isTimelinePlaying(1));
    EXPECT_EQ(delegate.pressed, (std::vector<int32_t>{9}));

    // Called while the release timeline is still playing, so hiding has something to stop and a
    // scale to reset.
    button->hide();
    EXPECT_FALSE(element->isTimelinePlaying(0));
    EXPECT_FALSE(element->isTimelinePlaying(1));
    EXPECT_EQ(element->scaleX, 1.0f) << "the press timeline's first keyframe";
    EXPECT_EQ(button->state, Button::STATE_RELEASED);
}

TEST_F(AnimatedButtonTest, WithoutTimelinesItOnlyClicks)
{
    RecordingButtonDelegate delegate;
    AnimatedButton* button = AnimatedButton::createWithElement(animatedElement(), -1, -1, 4);
    button->delegate = &delegate;
    placeTree(button, 0, 0);
    BaseElement* element = button->getChild(0);
    button->onTouchDown(touchAt(10, 10));
    button->onTouchUp(touchAt(10, 10));
    // Hiding and showing again must start no timeline and must leave the element visible.
    button->hide();
    button->show();
    EXPECT_EQ(delegate.pressed, (std::vector<int32_t>{4}));
    EXPECT_EQ(element->activeTimelinesCount(), 0);
    EXPECT_TRUE(element->visible) << "no up and down swap";
}

} // namespace
