#pragma once

#include "nxkit/ui/KeyFrame.h"

#include <concepts>
#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

class Timeline;

/// Keyframes gathered by a node tree, in the order they go into the timeline.
struct KeyFrameSet {
    struct TrackSpan {
        /// The sum of the track's keyframe times.
        float duration = 0;
        int32_t count = 0;
    };

    /// Appends a copy and lengthens its track.
    void addKeyFrame(const KeyFrame& keyFrame);

    /// The longest track.
    float length = 0;
    std::vector<KeyFrame> keyFrames;
    std::unordered_map<uint8_t, TrackSpan> tracks;
};

/// Description of a short animation of one element, turned into a Timeline
/// by `buildTimeline`. Nodes are plain values; the same node can build any
/// number of timelines.
class TimelineNode {
public:
    virtual ~TimelineNode() = default;

    virtual KeyFrameSet build() const = 0;
    /// A copy of the node and, for composite nodes, of all children.
    virtual std::unique_ptr<TimelineNode> clone() const = 0;

    /// Becomes the built timeline's loop type.
    void setLoopType(uint8_t type) { loopType = type; }
    /// The easing of the node's keyframes.
    void setTransition(uint8_t value) { transition = value; }

    /// A new autoreleased timeline with the node's keyframes.
    static Timeline* buildTimeline(const TimelineNode& node);

    uint8_t loopType = 0;
    uint8_t transition = 0;
};

/// Animates one property from the element's value when the timeline first
/// runs to a target value over `duration` seconds (a jump when 0).
class TimelineSimpleNode : public TimelineNode {
public:
    TimelineSimpleNode(uint8_t transition, float duration);

    KeyFrameSet build() const override;

    float duration = 0;

protected:
    /// The keyframe that ends the animation.
    virtual KeyFrame targetKeyFrame() const = 0;
};

class TimelineColorNode : public TimelineSimpleNode {
public:
    TimelineColorNode(uint8_t transition, float r, float g, float b, float a, float duration);
    /// To transparent white.
    static TimelineColorNode fadeOut(uint8_t transition, float duration);
    /// To opaque white.
    static TimelineColorNode fadeIn(uint8_t transition, float duration);

    std::unique_ptr<TimelineNode> clone() const override;

    float r = 1;
    float g = 1;
    float b = 1;
    float a = 1;

protected:
    KeyFrame targetKeyFrame() const override;
};

class TimelineRotateNode : public TimelineSimpleNode {
public:
    TimelineRotateNode(uint8_t transition, float angle, float duration);

    std::unique_ptr<TimelineNode> clone() const override;

    /// Degrees.
    float angle = 0;

protected:
    KeyFrame targetKeyFrame() const override;
};

class TimelineScaleNode : public TimelineSimpleNode {
public:
    TimelineScaleNode(uint8_t transition, float scaleX, float scaleY, float duration);
    /// The same factor on both axes.
    static TimelineScaleNode uniform(uint8_t transition, float factor, float duration);

    std::unique_ptr<TimelineNode> clone() const override;

    float scaleX = 1;
    float scaleY = 1;

protected:
    KeyFrame targetKeyFrame() const override;
};

/// A node made of child nodes, each held as its own copy.
class TimelineComplexNode : public TimelineNode {
public:
    /// Copies of the nodes in argument order; the transition is hold (6),
    /// which keeps each child's own transitions.
    template <std::derived_from<TimelineNode>... Nodes>
    explicit TimelineComplexNode(const Nodes&... nodes)
    {
        transition = KeyFrame::FRAME_TRANSITION_HOLD;
        (children.push_back(nodes.clone()), ...);
    }
    TimelineComplexNode(const TimelineComplexNode& other);
    TimelineComplexNode& operator=(const TimelineComplexNode&) = delete;

    std::vector<std::unique_ptr<TimelineNode> > children;
};

/// Children that animate different properties run together; children on
/// the same property follow one another on its track.
class TimelineParallelNode : public TimelineComplexNode {
public:
    template <std::derived_from<TimelineNode>... Nodes>
    explicit TimelineParallelNode(const Nodes&... nodes) : TimelineComplexNode(nodes...)
    {
    }
    TimelineParallelNode(const TimelineParallelNode& other) = default;

    /// The children's keyframes in order; a transition other than hold is forced on all of them.
    KeyFrameSet build() const override;
    std::unique_ptr<TimelineNode> clone() const override;
};
