/*
 * Checks that timeline nodes, which describe an animation by its target values, turn into the
 * right keyframes and play as intended. A node's build gives a set of keyframes with per-track
 * totals, and buildTimeline turns a node into a timeline that an element can play. Tests on
 * structure read the set directly, while tests on behaviour add the timeline to an element,
 * advance it with update and read the element's properties. A node normally starts from the value
 * its element has when the timeline runs, so that value must be set before playing.
 */
#include "nxkit/ui/TimelineNode.h"

#include "TimelineTestSupport.h"
#include "UiTestSupport.h"
#include "nxkit/ui/Track.h"

namespace {

using TimelineNodeTest = UiTest;

// The node holds only a target of 360 over 25 time units; the start is captured from the element.
// Halfway from 30 that is 30 + 330 / 2 = 195. One fifth into the second turn it is 30 + 330 / 5 =
// 96, whereas a fresh capture at the restart would have started from 360.
TEST_F(TimelineNodeTest, RotateNodeRepeatsFromTheElementsRotation)
{
    TimelineRotateNode node(KeyFrame::FRAME_TRANSITION_LINEAR, 360, 25);
    node.setLoopType(Timeline::TIMELINE_REPLAY);
    Timeline* timeline = TimelineNode::buildTimeline(node);
    EXPECT_EQ(timeline->loopType, Timeline::TIMELINE_REPLAY);
    // One keyframe for the captured start and one for the target.
    EXPECT_EQ(timeline->maxKeyFrames, 2);

    BaseElement* element = BaseElement::create();
    element->rotation = 30;
    element->addTimelineAndPlay(timeline);
    EXPECT_FLOAT_EQ(timeline->length, 25);
    element->update(12.5f);
    EXPECT_NEAR(element->rotation, 195, 1e-3);
    // The next turn starts from the captured value again.
    element->update(12.5f);
    element->update(5);
    EXPECT_NEAR(element->rotation, 96, 1e-3);
    EXPECT_TRUE(element->isTimelinePlaying(0));
}

// With no duration there is nothing to interpolate, so both keyframes sit at time 0 with the
// target colour and neither captures the current value.
TEST_F(TimelineNodeTest, ZeroDurationJumpsToTheTarget)
{
    TimelineColorNode node(KeyFrame::FRAME_TRANSITION_LINEAR, 0.2f, 0.4f, 0.6f, 0.8f, 0);
    const KeyFrameSet set = node.build();
    ASSERT_EQ(set.keyFrames.size(), 2u);
    for (const KeyFrame& keyFrame : set.keyFrames) {
        EXPECT_FLOAT_EQ(keyFrame.time, 0);
        EXPECT_FALSE(keyFrame.takeCurrentValue);
        EXPECT_EQ(keyFrame.trackType, KeyFrame::TRACK_COLOR);
    }
    BaseElement* element = BaseElement::create();
    // No update follows: the colour must already be set when this call returns.
    element->addTimelineAndPlay(TimelineNode::buildTimeline(node));
    EXPECT_FLOAT_EQ(element->color.r, 0.2f);
    EXPECT_FLOAT_EQ(element->color.g, 0.4f);
    EXPECT_FLOAT_EQ(element->color.b, 0.6f);
    EXPECT_FLOAT_EQ(element->color.a, 0.8f);
}

// Children on different tracks start together, so the length is the longer child's 1, not the sum
// of 1.5. After 0.25 the fade is a quarter done, alpha 0.75, and the scale is halfway from 1 to 3.
TEST_F(TimelineNodeTest, ParallelChildrenOnDifferentTracksRunTogether)
{
    TimelineParallelNode node(TimelineColorNode::fadeOut(KeyFrame::FRAME_TRANSITION_LINEAR, 1),
                              TimelineScaleNode::uniform(KeyFrame::FRAME_TRANSITION_LINEAR, 3, 0.5f));
    Timeline* timeline = TimelineNode::buildTimeline(node);
    // Measured before it has an element: the start values are still to be taken.
    EXPECT_FLOAT_EQ(timeline->getLength(), 1);
    EXPECT_NE(timeline->getTrack(KeyFrame::TRACK_COLOR), nullptr);
    EXPECT_NE(timeline->getTrack(KeyFrame::TRACK_SCALE), nullptr);

    BaseElement* element = BaseElement::create();
    element->addTimelineAndPlay(timeline);
    element->update(0.25f);
    EXPECT_NEAR(element->color.a, 0.75f, 1e-5);
    EXPECT_NEAR(element->scaleX, 2, 1e-5);
    EXPECT_NEAR(element->scaleY, 2, 1e-5);
}

// One track cannot run two animations at once, so children that share a track are put one after
// the other: 2 + 2 keyframes and a duration of 0.5 + 0.5 = 1.
TEST_F(TimelineNodeTest, ParallelChildrenOnOneTrackRunInSequence)
{
    TimelineParallelNode node(TimelineScaleNode::uniform(KeyFrame::FRAME_TRANSITION_LINEAR, 2, 0.5f),
                              TimelineScaleNode(KeyFrame::FRAME_TRANSITION_LINEAR, 3, 4, 0.5f));
    const KeyFrameSet set = node.build();
    ASSERT_EQ(set.tracks.size(), 1u);
    EXPECT_EQ(set.tracks.at(KeyFrame::TRACK_SCALE).count, 4);
    EXPECT_FLOAT_EQ(set.tracks.at(KeyFrame::TRACK_SCALE).duration, 1);
    EXPECT_FLOAT_EQ(set.length, 1);

    Timeline* timeline = TimelineNode::buildTimeline(node);
    EXPECT_EQ(timeline->maxKeyFrames, 4);
    BaseElement* element = BaseElement::create();
    element->addTimelineAndPlay(timeline);
    element->update(0.25f);
    EXPECT_NEAR(element->scaleX, 1.5f, 1e-5);
    // At 0.75 the second child is halfway. It starts from the 2 that the first one left, so x is 2
    // + (3 - 2) / 2 = 2.5 and y is 2 + (4 - 2) / 2 = 3.
    element->update(0.5f);
    EXPECT_NEAR(element->scaleX, 2.5f, 1e-5);
    EXPECT_NEAR(element->scaleY, 3, 1e-5);
    element->update(0.5f);
    EXPECT_FLOAT_EQ(element->scaleX, 3);
    EXPECT_FLOAT_EQ(element->scaleY, 4);
    EXPECT_EQ(element->activeTimelinesCount(), 0);
}

// HOLD on a parallel node is the default and means that the children keep their own transitions;
// another value replaces the transition on all their keyframes. Here the first two keyframes come
// from the colour child and the last two from the rotation.
TEST_F(TimelineNodeTest, ParallelTransitionOverridesItsChildren)
{
    struct Case {
        const char* name;
        uint8_t parallelTransition;
        uint8_t colorTransition;
        uint8_t rotateTransition;
    };
    const Case cases[] = {
        {"hold keeps each child's own", KeyFrame::FRAME_TRANSITION_HOLD, 3, 4},
        {"ease in is forced", KeyFrame::FRAME_TRANSITION_EASE_IN, 2, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TimelineParallelNode node(TimelineColorNode(3, 1, 0, 0, 1, 1), TimelineRotateNode(4, 90, 2));
        EXPECT_EQ(node.transition, KeyFrame::FRAME_TRANSITION_HOLD);
        node.setTransition(c.parallelTransition);
        const KeyFrameSet set = node.build();
        ASSERT_EQ(set.keyFrames.size(), 4u);
        EXPECT_EQ(set.keyFrames[0].transition, c.colorTransition);
        EXPECT_EQ(set.keyFrames[1].transition, c.colorTransition);
        EXPECT_EQ(set.keyFrames[2].transition, c.rotateTransition);
        EXPECT_EQ(set.keyFrames[3].transition, c.rotateTransition);
        EXPECT_TRUE(set.keyFrames[0].takeCurrentValue);
        // The longer child, the rotation of 2, sets the length.
        EXPECT_FLOAT_EQ(set.length, 2);
    }
}

// A parallel node without children is valid and gives a timeline with no tracks at all, not a null
// one.
TEST_F(TimelineNodeTest, EmptyParallelBuildsATimelineWithoutTracks)
{
    TimelineParallelNode node;
    Timeline* timeline = TimelineNode::buildTimeline(node);
    EXPECT_EQ(timeline->maxKeyFrames, 0);
    for (int32_t type = 0; type < KeyFrame::TRACK_TYPES_COUNT; ++type)
        EXPECT_EQ(timeline->getTrack(type), nullptr);
}

// A copied or cloned parallel node must own its own children. If the child pointers were shared,
// the new angle written to the original would show up in both.
TEST_F(TimelineNodeTest, CopiesAreDeep)
{
    TimelineParallelNode original(TimelineRotateNode(0, 90, 1), TimelineScaleNode(0, 2, 2, 1));
    const TimelineParallelNode copy(original);
    std::unique_ptr<TimelineNode> clone = original.clone();
    // The cast relies on the order of the constructor arguments, which puts the rotation node
    // first.
    static_cast<TimelineRotateNode*>(original.children[0].get())->angle = 10;
    EXPECT_FLOAT_EQ(static_cast<TimelineRotateNode*>(copy.children[0].get())->angle, 90);
    const auto* cloned = static_cast<TimelineParallelNode*>(clone.get());
    ASSERT_EQ(cloned->children.size(), 2u);
    EXPECT_FLOAT_EQ(static_cast<TimelineRotateNode*>(cloned->children[0].get())->angle, 90);
}

// A fade is a colour node with white as its target and alpha 0 or 1; uniform gives both axes the
// same scale. The transition comes first in the arguments and the duration last.
TEST_F(TimelineNodeTest, ConvenienceNodesHoldTheirTargets)
{
    const TimelineColorNode out = TimelineColorNode::fadeOut(2, 0.3f);
    const TimelineColorNode in = TimelineColorNode::fadeIn(2, 0.3f);
    const TimelineScaleNode scale = TimelineScaleNode::uniform(1, 1.5f, 0.2f);
    EXPECT_FLOAT_EQ(out.a, 0);
    EXPECT_FLOAT_EQ(out.r, 1);
    EXPECT_FLOAT_EQ(in.a, 1);
    EXPECT_FLOAT_EQ(scale.scaleX, 1.5f);
    EXPECT_FLOAT_EQ(scale.scaleY, 1.5f);
    EXPECT_EQ(out.transition, 2);
    EXPECT_FLOAT_EQ(out.duration, 0.3f);
    EXPECT_EQ(out.loopType, 0);
}

// Both anchors are set to the centre, so the element's own middle is placed on its parent's
// middle.
TEST_F(TimelineNodeTest, CreateWithSizeCentresTheElement)
{
    BaseElement* element = BaseElement::createWithSize(100, 40);
    EXPECT_FLOAT_EQ(element->width, 100);
    EXPECT_FLOAT_EQ(element->height, 40);
    EXPECT_EQ(element->anchor, BaseElement::CENTER);
    EXPECT_EQ(element->parentAnchor, BaseElement::CENTER);
}

} // namespace
