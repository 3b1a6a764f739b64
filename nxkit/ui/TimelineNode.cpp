/*
 * Flattens a description of an animation into keyframes and loads them into a timeline.
 * buildTimeline gets the node's keyframes through the virtual build, sizes the timeline by its
 * fullest track and adds them in set order. A simple node gives a start and a target on one track,
 * the target coming from its subclass, while a parallel node joins what its children build.
 */
#include "nxkit/ui/TimelineNode.h"

#include "nxkit/ui/BaseElement.h"
#include "nxkit/ui/Timeline.h"

#include <algorithm>

void KeyFrameSet::addKeyFrame(const KeyFrame& keyFrame)
{
    keyFrames.push_back(keyFrame);
    TrackSpan& span = tracks[keyFrame.trackType];
    // A keyframe's time is the gap since the one before it on its track, so the sum is the track's
    // length: times 0, 0.2, 0 and 0.3 give 0.5.
    span.duration += keyFrame.time;
    ++span.count;
    length = std::max(length, span.duration);
}

Timeline* TimelineNode::buildTimeline(const TimelineNode& node)
{
    const KeyFrameSet set = node.build();
    int32_t most = 0;
    for (const auto& [type, span] : set.tracks)
        most = std::max(most, span.count);
    // The room asked for is that of the fullest track, not the total: a fade beside a scale needs
    // 2, two scales in a row need 4.
    Timeline* timeline = Timeline::createWithMaxKeyFrames(most);
    for (const KeyFrame& keyFrame : set.keyFrames)
        timeline->addKeyFrame(keyFrame);
    // Loop types set on nested nodes have no effect, since build hands back keyframes alone.
    timeline->setTimelineLoopType(node.loopType);
    return timeline;
}

TimelineSimpleNode::TimelineSimpleNode(uint8_t transition, float duration) : duration(duration)
{
    this->transition = transition;
    loopType = Timeline::TIMELINE_NO_LOOP;
}

KeyFrameSet TimelineSimpleNode::build() const
{
    const KeyFrame target = targetKeyFrame();
    // The copy gives the start its track type and, when the duration is 0, the target's own
    // values, which makes the animation a jump.
    KeyFrame start = target;
    start.time = 0;
    // Animate from wherever the element is when the timeline first runs.
    start.takeCurrentValue = duration > 0;
    KeyFrameSet set;
    set.addKeyFrame(start);
    set.addKeyFrame(target);
    return set;
}

TimelineColorNode::TimelineColorNode(uint8_t transition, float r, float g, float b, float a, float duration)
    : TimelineSimpleNode(transition, duration), r(r), g(g), b(b), a(a)
{
}

TimelineColorNode TimelineColorNode::fadeOut(uint8_t transition, float duration)
{
    return TimelineColorNode(transition, 1, 1, 1, 0, duration);
}

TimelineColorNode TimelineColorNode::fadeIn(uint8_t transition, float duration)
{
    return TimelineColorNode(transition, 1, 1, 1, 1, duration);
}

std::unique_ptr<TimelineNode> TimelineColorNode::clone() const
{
    return std::make_unique<TimelineColorNode>(*this);
}

KeyFrame TimelineColorNode::targetKeyFrame() const
{
    return KeyFrame::makeColor(r, g, b, a, transition, duration);
}

TimelineRotateNode::TimelineRotateNode(uint8_t transition, float angle, float duration)
    : TimelineSimpleNode(transition, duration), angle(angle)
{
}

std::unique_ptr<TimelineNode> TimelineRotateNode::clone() const
{
    return std::make_unique<TimelineRotateNode>(*this);
}

KeyFrame TimelineRotateNode::targetKeyFrame() const
{
    return KeyFrame::makeRotation(angle, transition, duration);
}

TimelineScaleNode::TimelineScaleNode(uint8_t transition, float scaleX, float scaleY, float duration)
    : TimelineSimpleNode(transition, duration), scaleX(scaleX), scaleY(scaleY)
{
}

TimelineScaleNode TimelineScaleNode::uniform(uint8_t transition, float factor, float duration)
{
    return TimelineScaleNode(transition, factor, factor, duration);
}

std::unique_ptr<TimelineNode> TimelineScaleNode::clone() const
{
    return std::make_unique<TimelineScaleNode>(*this);
}

KeyFrame TimelineScaleNode::targetKeyFrame() const
{
    return KeyFrame::makeScale(scaleX, scaleY, transition, duration);
}

TimelineComplexNode::TimelineComplexNode(const TimelineComplexNode& other) : TimelineNode(other)
{
    // The children are unique_ptrs, so a copy has to clone each one.
    for (const auto& child : other.children)
        children.push_back(child->clone());
}

KeyFrameSet TimelineParallelNode::build() const
{
    KeyFrameSet set;
    for (const auto& child : children) {
        for (const KeyFrame& keyFrame : child->build().keyFrames)
            set.addKeyFrame(keyFrame);
    }
    // Runs after the children are built, so an outer node's transition also replaces one forced by
    // a nested node.
    if (transition != KeyFrame::FRAME_TRANSITION_HOLD) {
        for (KeyFrame& keyFrame : set.keyFrames)
            keyFrame.transition = transition;
    }
    return set;
}

std::unique_ptr<TimelineNode> TimelineParallelNode::clone() const
{
    return std::make_unique<TimelineParallelNode>(*this);
}

BaseElement* BaseElement::createWithSize(float width, float height)
{
    BaseElement* element = create();
    element->setSize(width, height);
    element->setAnchorAndParentAnchor(CENTER);
    return element;
}
