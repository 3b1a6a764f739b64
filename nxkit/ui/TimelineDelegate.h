#pragma once

#include <cstdint>

class Timeline;
struct KeyFrame;

/// Told about a timeline's progress. Not owned by the timeline: the owner sets
/// it after init and clears it before it goes away.
class TimelineDelegate {
public:
    virtual ~TimelineDelegate() = default;
    /// Each time any track of the timeline reaches a keyframe.
    virtual void timelineReachedKeyFrame(Timeline* timeline, KeyFrame* keyFrame, int32_t index)
    {
        (void)timeline;
        (void)keyFrame;
        (void)index;
    }
    /// When a timeline that plays once reaches its end.
    virtual void timelineFinished(Timeline* timeline) = 0;
};
