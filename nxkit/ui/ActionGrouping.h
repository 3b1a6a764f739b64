#pragma once

#include "nxkit/core/ZArray.h"

class Action;
class Timeline;

/// Turns the actions of an element file's action track, each reached some
/// seconds after the previous one, into action keyframes: actions that
/// follow each other with zero delay fire together as one keyframe. The
/// first group sits at time 0 whatever its first action's delay; a later
/// group takes the delay of its own first action. A group still pending
/// when another track begins is dropped, and the last one is kept only when
/// its time is positive, so a track that forms a single group adds nothing.
class ActionGrouping {
public:
    explicit ActionGrouping(Timeline* timeline) : timeline(timeline) {}

    /// A new track of the same timeline: the pending group is dropped, the group time kept.
    void beginTrack() { pending = nullptr; }
    /// The action reached time seconds after the previous one.
    void add(Action* action, float time);
    /// After the last track: the pending group, when its time is positive.
    void finish();

private:
    void addPendingKeyFrame();

    Timeline* timeline = nullptr;
    /// Autoreleased; the track that receives the keyframe keeps it alive.
    ZArray<Action>* pending = nullptr;
    float groupTime = 0;
};
