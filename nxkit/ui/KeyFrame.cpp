/*
 * Builds keyframes and looks after the memory their value union can own. Callback keyframes are
 * the ones that own heap objects: copying clones their two functions, while assignment and
 * destruction delete them, with `trackType` deciding whether the union holds such pointers. The
 * factory functions therefore have to pair each track type with the union member they fill, since
 * a wrong type would make other bytes be deleted as pointers.
 */
#include "nxkit/ui/KeyFrame.h"

#include "nxkit/ui/Action.h"

#include <cstring>

namespace {

// Clears all 32 bytes first, as the four floats cover just 16 of them and the rest would otherwise
// be indeterminate.
KeyFrameValue floatValue(float a, float b, float c, float d)
{
    KeyFrameValue value;
    std::memset(&value, 0, sizeof value);
    value.f[0] = a;
    value.f[1] = b;
    value.f[2] = c;
    value.f[3] = d;
    return value;
}

// A separate copy for each keyframe keeps two destructors from deleting the same function; null
// stays null.
std::function<void(float)>* copyFunction(const std::function<void(float)>* f)
{
    return f ? new std::function<void(float)>(*f) : nullptr;
}

} // namespace

KeyFrame::KeyFrame()
{
    std::memset(&value, 0, sizeof value);
}

// The value is copied as it is, without cloning, so one value holding callbacks must not be given
// to two keyframes: both would delete the same functions.
KeyFrame::KeyFrame(uint8_t trackType, uint8_t transition, const KeyFrameValue& value, bool takeCurrentValue,
                   float time)
    : time(time), trackType(trackType), transition(transition), value(value), takeCurrentValue(takeCurrentValue)
{
}

KeyFrame::KeyFrame(const KeyFrame& other)
    : time(other.time), trackType(other.trackType), transition(other.transition),
      takeCurrentValue(other.takeCurrentValue)
{
    // Reads this object's trackType, which the initialiser list has already set.
    copyValueFrom(other);
}

KeyFrame& KeyFrame::operator=(const KeyFrame& other)
{
    // Without this test a self-assignment would free the callbacks, then copy the pointers just
    // set to null, and so lose both functions.
    if (this == &other)
        return *this;
    // Must come before trackType is overwritten: the old type tells whether the old value holds
    // functions to delete.
    freeCallbacks();
    time = other.time;
    trackType = other.trackType;
    transition = other.transition;
    takeCurrentValue = other.takeCurrentValue;
    copyValueFrom(other);
    return *this;
}

KeyFrame::~KeyFrame()
{
    freeCallbacks();
}

// Copies the whole union, which is enough for plain floats and references, then replaces the
// shared function pointers with clones. Copies of an action keyframe keep pointing to the same
// array.
void KeyFrame::copyValueFrom(const KeyFrame& other)
{
    value = other.value;
    if (trackType != TRACK_CALLBACKS)
        return;
    value.callbacks.onProgress = copyFunction(other.value.callbacks.onProgress);
    value.callbacks.onReached = copyFunction(other.value.callbacks.onReached);
}

void KeyFrame::freeCallbacks()
{
    if (trackType != TRACK_CALLBACKS)
        return;
    delete value.callbacks.onProgress;
    delete value.callbacks.onReached;
    // Null pointers make a repeated call harmless, since deleting null does nothing.
    value.callbacks.onProgress = nullptr;
    value.callbacks.onReached = nullptr;
}

KeyFrame KeyFrame::makePosition(float x, float y, uint8_t transition, float time)
{
    return KeyFrame(TRACK_POSITION, transition, floatValue(x, y, 0, 0), false, time);
}

KeyFrame KeyFrame::makeScale(float x, float y, uint8_t transition, float time)
{
    return KeyFrame(TRACK_SCALE, transition, floatValue(x, y, 0, 0), false, time);
}

KeyFrame KeyFrame::makeRotation(float degrees, uint8_t transition, float time)
{
    return KeyFrame(TRACK_ROTATION, transition, floatValue(degrees, 0, 0, 0), false, time);
}

KeyFrame KeyFrame::makeColor(float r, float g, float b, float a, uint8_t transition, float time)
{
    return KeyFrame(TRACK_COLOR, transition, floatValue(r, g, b, a), false, time);
}

KeyFrame KeyFrame::makeSkew(float x, float y, uint8_t transition, float time)
{
    return KeyFrame(TRACK_SKEW, transition, floatValue(x, y, 0, 0), false, time);
}

KeyFrame KeyFrame::makeFloatRefs(float* refA, float valueA, float* refB, float valueB, uint8_t transition,
                                 float time)
{
    KeyFrameValue value = floatValue(0, 0, 0, 0);
    // The struct holds both pointers first and then both values, unlike the parameters, which
    // alternate.
    value.refs = {refA, refB, valueA, valueB};
    return KeyFrame(TRACK_FLOAT_REFS, transition, value, false, time);
}

KeyFrame KeyFrame::makeCallbacks(const std::function<void(float)>& onProgress,
                                 const std::function<void(float)>& onReached, float progressValue,
                                 uint8_t transition, float time)
{
    KeyFrameValue value = floatValue(0, 0, 0, 0);
    // An empty function is stored as a null pointer, so no empty std::function is kept. The last 0
    // starts reachCount.
    value.callbacks = {onProgress ? new std::function<void(float)>(onProgress) : nullptr,
                       onReached ? new std::function<void(float)>(onReached) : nullptr, progressValue, 0};
    return KeyFrame(TRACK_CALLBACKS, transition, value, false, time);
}

KeyFrame KeyFrame::makeSingleActionWithParams(BaseElement* target, uint8_t kind, float value0, float value1,
                                              float value2, float value3, float time)
{
    ZArray<Action>* actions = ZArray<Action>::create();
    actions->addObject(Action::createAction(target, kind, value0, value1, value2, value3));
    KeyFrameValue value = floatValue(0, 0, 0, 0);
    // A bare pointer, not retained here: the array is autoreleased, so a track has to take hold of
    // it before the pool drains.
    value.actions = actions;
    return KeyFrame(TRACK_ACTIONS, FRAME_TRANSITION_LINEAR, value, false, time);
}

KeyFrame KeyFrame::makeSingleAction(BaseElement* target, uint8_t kind, float value0, float value1, float time)
{
    return makeSingleActionWithParams(target, kind, value0, value1, 0, 0, time);
}
