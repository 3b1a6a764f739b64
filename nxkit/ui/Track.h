#pragma once

#include "nxkit/core/ZArray.h"
#include "nxkit/ui/KeyFrame.h"

#include <cstdint>
#include <vector>

class Action;
class Timeline;

/// The frame state of a track that holds: a value track whose segment starts where it ends, or an action track
/// waiting for its time. Its timeline keeps it while every one of its tracks holds, so that a frame reads the
/// timeline alone.
struct HeldTrack {
    uint8_t type = 0;
    float timeLeft = 0;
    float elapsed = 0;
    /// What each frame of a value track writes.
    float values[4] = {};
    /// The span of an action track.
    float startTime = 0;
    float endTime = 0;
};

/// The keyframes of one track type of a timeline and the segment in
/// progress between two of them. Created by the timeline on the first
/// keyframe of its type; the timeline drives it.
class Track : public ZObject {
public:
    /// Owned by the caller (count 1); the keyframe storage grows as keyframes are added.
    static Track* newTrack(Timeline* timeline, uint8_t type, int32_t maxKeyFrames);

    void dealloc() override;
    const char* className() const override { return "Track"; }

    /// Appends a copy at keyFrameCount; an action keyframe's array is kept alive here.
    void addKeyFrame(const KeyFrame& keyFrame);
    /// Start and end times, first keyframe applied, first segment begun.
    void prepare();
    /// Advances a value track (every type but actions) by delta.
    void updateValues(float delta);
    /// Advances the action track by delta.
    void updateActions(float delta);
    /// The segment in progress ends at keyFrames[nextKeyFrame].
    void reachKeyFrame();
    /// A copy of the frame state of a holding segment in progress or of an idle action track; false for any
    /// other.
    bool hold(HeldTrack& held) const;
    /// Takes back the times a held copy has run on.
    void resume(const HeldTrack& held)
    {
        timeLeft = held.timeLeft;
        elapsed = held.elapsed;
    }
    /// One frame of a held copy, as updateValues steps the track; false, the copy unchanged, when the frame
    /// reaches the keyframe or needs the track's own step.
    static bool stepHeld(HeldTrack& held, float delta, const Timeline& timeline);

    // What the frame step of a value track reads comes first, within the object's first 64 bytes.
    uint8_t type = 0;
    /// A segment between two keyframes is in progress.
    bool running = false;
    /// Keyframes add to the segment's start value (XML format only).
    bool relative = false;
    /// The transition of keyFrames[nextKeyFrame], kept with it so that a frame reads no keyframe.
    uint8_t segmentTransition = KeyFrame::FRAME_TRANSITION_LINEAR;
    /// The value segment in progress starts where it ends: every frame writes the same values.
    bool holding = false;
    float timeLeft = 0;
    float elapsed = 0;
    /// Value tracks: the property at the start of the segment in progress, and target minus start.
    float from[4] = {};
    float change[4] = {};
    /// Not retained.
    Timeline* timeline = nullptr;
    int32_t nextKeyFrame = -1;
    /// Float-reference and callback tracks: target minus start, and the start, of the segment in progress.
    KeyFrame deltaValue;
    KeyFrame startValue;
    /// The first keyframe's time on the timeline's clock.
    float startTime = 0;
    /// The sum of all keyframe times.
    float endTime = 0;
    int32_t keyFrameCount = 0;
    int32_t maxKeyFrames = 0;
    /// Exactly the keyFrameCount keyframes stored.
    std::vector<KeyFrame> keyFrames;
    /// Time carried past a keyframe into the next segment.
    float overshoot = 0;
    /// Action track only: every action array stored in it, retained.
    ZArray<ZArray<Action> >* actionArrays = nullptr;

private:
    /// The segment in progress ends at keyframe k.
    void aimAt(int32_t k);
    void applyKeyFrame(const KeyFrame& keyFrame);
    void applyOrCapture(KeyFrame& keyFrame);
    void captureCurrentValue(KeyFrame& keyFrame);
    /// The start of a segment taken from the element or the floats.
    void captureStart();
    void computeDelta(const KeyFrame& target);
    void beginSegment(KeyFrame& from, KeyFrame& to, float seconds);
    void setActionKeyFrame(KeyFrame& keyFrame, float seconds);
    void applyProgress(float factor);
    /// What a holding segment writes every frame.
    void heldValues(float values[4]) const;
    /// A holding segment's frame: the values it holds, written again.
    void applyHeld();
    void runActions(const KeyFrame& keyFrame);
    /// Whether an idle action track starts in a frame of delta that brought the timeline's clock to time.
    static bool meetsActions(float time, float delta, bool reversed, float startTime, float endTime);
    /// An idle track starts when the timeline's time enters it.
    void startSegmentValues();
    void startSegmentActions(float delta);
};
