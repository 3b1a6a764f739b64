#pragma once

#include "nxkit/core/ZObject.h"
#include "nxkit/ui/KeyFrame.h"
#include "nxkit/ui/Track.h"

#include <cstdint>
#include <functional>

class BaseElement;
class TimelineDelegate;

/// Keyframe animation of one element: up to eight tracks (one per track
/// type) that move, scale, rotate, tint and skew the element, set floats,
/// fire actions and call code. The element holds its timelines and advances
/// the active ones every frame.
class Timeline : public ZObject {
public:
    enum State : uint8_t {
        TIMELINE_STOPPED = 0,
        TIMELINE_PLAYING = 1,
        TIMELINE_PAUSED = 2,
    };
    enum LoopType : uint8_t {
        TIMELINE_NO_LOOP = 0,
        TIMELINE_REPLAY = 1,
        TIMELINE_PING_PONG = 2,
    };

    /// Autoreleased zero-filled timeline, not initialised.
    static Timeline* create();
    /// Autoreleased timeline whose tracks start with room for n keyframes.
    static Timeline* createWithMaxKeyFrames(int32_t n);
    Timeline* initWithMaxKeyFrames(int32_t n);
    /// Autoreleased copy of source whose actions all work on target; the
    /// delegate, onFinished and the tracks' relative flags are not copied.
    static Timeline* copyWithTarget(Timeline* source, BaseElement* target, bool shareActionData);
    /// The easing factor (at most 1) after elapsed seconds of a segment with remaining seconds left.
    static float getTransitionFactor(uint8_t transition, float elapsed, float remaining);
    /// The share of a segment done, before easing and unbounded: 1 for a segment of no length.
    static float getProgress(float elapsed, float remaining)
    {
        const float total = elapsed + (remaining < 0.0f ? 0.0f : remaining);
        return total == 0 ? 1.0f : elapsed / total;
    }

    void dealloc() override;
    const char* className() const override { return "Timeline"; }

    /// Appends a copy to the track of the keyframe's type, creating the track first.
    void addKeyFrame(const KeyFrame& keyFrame);
    /// Gives back each track's spare keyframe room, once all keyframes are in.
    void shrinkTracks();
    /// The track of a type, null when it has no keyframes or the type is not 0 to 7.
    Track* getTrack(int32_t type) const;
    void setTimelineLoopType(uint8_t type) { loopType = type; }
    /// Starts from time 0, or resumes a paused timeline where it stopped.
    void play();
    void pause() { state = TIMELINE_PAUSED; }
    /// With finishSegments the running segments jump to their keyframes first.
    void stop(bool finishSegments);
    /// Advances a playing timeline by delta seconds.
    void update(float delta);
    /// Moves a playing timeline to keyframe keyFrameIndex of a track; a stopped one becomes paused.
    void jumpToTrackKeyFrame(int32_t trackType, int32_t keyFrameIndex);
    /// True, with one log line per timeline, while this timeline is being started: a keyframe that
    /// plays it again then, directly or through other elements, would recurse without end.
    bool refuseNestedPlay();
    /// Prepares every track (applying its first keyframe) and returns the longest track's end.
    float getLength();
    /// Stops this timeline through the element that owns it.
    void stopOnElement();

    // What a frame's step reads comes first, up to the tracks in use.
    uint8_t state = TIMELINE_STOPPED;
    uint8_t loopType = TIMELINE_NO_LOOP;
    /// A ping-pong is running backward.
    bool reversed = false;
    uint8_t trackCount = 0;
    /// The element the tracks write; set when the timeline is added to it, not retained.
    BaseElement* element = nullptr;
    /// Seconds since the start; runs backward while reversed.
    float time = 0;
    /// The longest track's end, computed by play.
    float length = 0;
    /// When non-zero, interpolation advances in whole steps of this many seconds.
    float stepDuration = 0;
    /// While non-zero, every track holds its value and held[i] runs ahead of tracks[i]'s times.
    uint8_t heldCount = 0;
    static constexpr int32_t kMaxHeldTracks = 2;
    HeldTrack held[kMaxHeldTracks];
    /// Retained: the first trackCount entries, one track per type that has keyframes, in type order.
    Track* tracks[KeyFrame::TRACK_TYPES_COUNT] = {};
    int32_t maxKeyFrames = 0;
    /// Not retained.
    TimelineDelegate* delegate = nullptr;
    /// Set while play prepares the tracks and runs the first step.
    bool starting = false;
    bool nestedPlayLogged = false;
    /// Called after the delegate when a play-once timeline finishes.
    std::function<void(Timeline*)> onFinished;

private:
    /// A new track of the type, stored in type order.
    Track* addTrack(uint8_t type);
    /// Every track in type order, also when a step adds one.
    template <class F>
    void forEachTrack(int32_t first, F f);
    void prepareTracks();
    /// Steps the tracks from first on.
    void updateTracks(float delta, int32_t first);
    /// Copies the tracks' frame state into held when every track holds.
    void holdTracks();
    /// Hands the held times back to the tracks.
    void releaseHeld();
    /// A frame of the held tracks; the index from which the tracks step themselves.
    int32_t stepHeld(float delta);
    void finish();
    void applyLoop();
};
