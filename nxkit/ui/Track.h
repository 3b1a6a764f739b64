#pragma once

#include "nxkit/core/ZArray.h"
#include "nxkit/ui/KeyFrame.h"

#include <cstdint>
#include <vector>

class Action;
class Timeline;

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

    // The fields the frame step reads come first, so that they share the object's first cache lines.
    uint8_t type = 0;
    /// A segment between two keyframes is in progress.
    bool running = false;
    /// Keyframes add to the segment's start value (XML format only).
    bool relative = false;
    /// The transition of keyFrames[nextKeyFrame], kept with it so that a frame reads no keyframe.
    uint8_t segmentTransition = KeyFrame::FRAME_TRANSITION_LINEAR;
    int32_t nextKeyFrame = -1;
    float timeLeft = 0;
    float elapsed = 0;
    /// Not retained.
    Timeline* timeline = nullptr;
    /// Target minus start per component for the segment in progress.
    KeyFrame deltaValue;
    /// The property values at the start of the segment in progress.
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
    void computeDelta(const KeyFrame& target);
    void beginSegment(KeyFrame& from, KeyFrame& to, float seconds);
    void setActionKeyFrame(KeyFrame& keyFrame, float seconds);
    void applyProgress(float factor);
    void runActions(const KeyFrame& keyFrame);
    /// An idle track starts when the timeline's time enters it.
    void startSegmentValues();
    void startSegmentActions(float delta);
};
