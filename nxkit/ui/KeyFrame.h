#pragma once

#include "nxkit/core/ZArray.h"

#include <cstdint>
#include <functional>

class Action;
class BaseElement;

/// Float-reference keyframe value: the floats behind refA and refB are
/// animated to valueA and valueB; a null pointer is skipped.
struct KeyFrameFloatRefs {
    float* refA;
    float* refB;
    float valueA;
    float valueB;
};

/// Callback keyframe value; the keyframe owns both function objects.
struct KeyFrameCallbacks {
    std::function<void(float)>* onProgress;
    std::function<void(float)>* onReached;
    float progressValue;
    int64_t reachCount;
};

/// The 32 value bytes of a keyframe, read by its track type.
union KeyFrameValue {
    /// Position and scale (x, y), rotation (degrees), colour (r, g, b, a), skew (x, y).
    float f[4];
    KeyFrameFloatRefs refs;
    /// Action keyframes: kept alive by the track that holds the keyframe.
    ZArray<Action>* actions;
    KeyFrameCallbacks callbacks;
    unsigned char bytes[32];
};
static_assert(sizeof(KeyFrameValue) == 32, "keyframe values are 32 bytes");

/// One point of a track: reached `time` seconds after the previous keyframe
/// of the same track, with `transition` as the easing on the way there.
/// A plain value; copies of callback keyframes get their own functions.
struct KeyFrame {
    enum TrackType : uint8_t {
        TRACK_POSITION = 0,
        TRACK_SCALE = 1,
        TRACK_ROTATION = 2,
        TRACK_COLOR = 3,
        TRACK_SKEW = 4,
        TRACK_FLOAT_REFS = 5,
        TRACK_ACTIONS = 6,
        TRACK_CALLBACKS = 7,
        TRACK_TYPES_COUNT = 8,
    };
    enum Transition : uint8_t {
        FRAME_TRANSITION_LINEAR = 0,
        FRAME_TRANSITION_IMMEDIATE = 1,
        FRAME_TRANSITION_EASE_IN = 2,
        FRAME_TRANSITION_EASE_OUT = 3,
        FRAME_TRANSITION_EASE_IN_OUT = 4,
        FRAME_TRANSITION_EASE_OUT_IN = 5,
        FRAME_TRANSITION_HOLD = 6,
    };

    /// A zero-filled position keyframe.
    KeyFrame();
    /// A callback keyframe takes ownership of the function objects in value.
    KeyFrame(uint8_t trackType, uint8_t transition, const KeyFrameValue& value, bool takeCurrentValue, float time);
    KeyFrame(const KeyFrame& other);
    KeyFrame& operator=(const KeyFrame& other);
    ~KeyFrame();

    /// Value keyframes of types 0 to 4; unused components stay zero.
    static KeyFrame makePosition(float x, float y, uint8_t transition, float time);
    static KeyFrame makeScale(float x, float y, uint8_t transition, float time);
    static KeyFrame makeRotation(float degrees, uint8_t transition, float time);
    static KeyFrame makeColor(float r, float g, float b, float a, uint8_t transition, float time);
    static KeyFrame makeSkew(float x, float y, uint8_t transition, float time);
    static KeyFrame makeFloatRefs(float* refA, float valueA, float* refB, float valueB, uint8_t transition,
                                  float time);
    /// The keyframe keeps copies of the functions; empty ones are skipped when called.
    static KeyFrame makeCallbacks(const std::function<void(float)>& onProgress,
                                  const std::function<void(float)>& onReached, float progressValue,
                                  uint8_t transition, float time);
    /// An action keyframe of one action (a new array, autoreleased).
    static KeyFrame makeSingleActionWithParams(BaseElement* target, uint8_t kind, float value0, float value1,
                                               float value2, float value3, float time);
    static KeyFrame makeSingleAction(BaseElement* target, uint8_t kind, float value0, float value1, float time);

    float time = 0;
    uint8_t trackType = TRACK_POSITION;
    uint8_t transition = FRAME_TRANSITION_LINEAR;
    KeyFrameValue value;
    /// The first use takes the element's current value instead, then clears the flag.
    bool takeCurrentValue = false;

private:
    void copyValueFrom(const KeyFrame& other);
    void freeCallbacks();
};
