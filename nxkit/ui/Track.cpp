/*
 * Plays the keyframes of one track type against the timeline's clock. A keyframe's time is the gap
 * before it, so prepare sums the times into the span the track covers, and an idle track waits
 * until the clock enters that span. From then on updateValues or updateActions counts timeLeft
 * down, and reachKeyFrame ends the segment, then stops the track or begins the next segment with
 * the surplus time in overshoot. A track whose values don't change, or an action track still
 * waiting, can be copied out by hold, stepped by stepHeld and brought up to date by resume.
 */
#include "nxkit/ui/Track.h"

#include "nxkit/ui/Action.h"
#include "nxkit/ui/BaseElement.h"
#include "nxkit/ui/Timeline.h"
#include "nxkit/ui/TimelineDelegate.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace {

// Timeline clocks are floats; keyframes count as reached within this margin.
constexpr double kReachEpsilon = 1e-6;

/// Keyframes a new track makes room for at most before the first one arrives.
constexpr int32_t kInitialKeyFrameRoom = 20;

/// Components of the element property a value track type writes (0 for the others).
int componentCount(uint8_t type)
{
    switch (type) {
    case KeyFrame::TRACK_POSITION:
    case KeyFrame::TRACK_SCALE:
    case KeyFrame::TRACK_SKEW:
        return 2;
    case KeyFrame::TRACK_ROTATION:
        return 1;
    case KeyFrame::TRACK_COLOR:
        return 4;
    default:
        return 0;
    }
}

void readProperty(const BaseElement* element, uint8_t type, float out[4])
{
    // Components the type doesn't use, and all four when there is no element, read as 0.
    out[0] = out[1] = out[2] = out[3] = 0;
    if (!element)
        return;
    switch (type) {
    case KeyFrame::TRACK_POSITION:
        out[0] = element->x;
        out[1] = element->y;
        break;
    case KeyFrame::TRACK_SCALE:
        out[0] = element->scaleX;
        out[1] = element->scaleY;
        break;
    case KeyFrame::TRACK_ROTATION:
        out[0] = element->rotation;
        break;
    case KeyFrame::TRACK_COLOR:
        out[0] = element->color.r;
        out[1] = element->color.g;
        out[2] = element->color.b;
        out[3] = element->color.a;
        break;
    case KeyFrame::TRACK_SKEW:
        out[0] = element->skewX;
        out[1] = element->skewY;
        break;
    default:
        break;
    }
}

void writeProperty(BaseElement* element, uint8_t type, const float in[4])
{
    if (!element)
        return;
    switch (type) {
    case KeyFrame::TRACK_POSITION:
        element->x = in[0];
        element->y = in[1];
        break;
    case KeyFrame::TRACK_SCALE:
        element->scaleX = in[0];
        element->scaleY = in[1];
        break;
    case KeyFrame::TRACK_ROTATION:
        element->rotation = in[0];
        break;
    case KeyFrame::TRACK_COLOR:
        element->color = RGBAColor{in[0], in[1], in[2], in[3]};
        break;
    case KeyFrame::TRACK_SKEW:
        element->skewX = in[0];
        element->skewY = in[1];
        break;
    default:
        break;
    }
}

/// Whether every easing of a segment at this point gives a factor from 0 to 1, not a negative or NaN one.
bool easesWithin(float elapsed, float timeLeft)
{
    // A NaN elapsed fails the first comparison and an infinite one the second, but timeLeft needs
    // its own NaN test.
    return elapsed >= 0.0f && elapsed <= std::numeric_limits<float>::max() && !std::isnan(timeLeft);
}

bool reached(float timeLeft)
{
    // A negative timeLeft, from a frame that ran past the keyframe, counts as reached too.
    return static_cast<double>(timeLeft) <= kReachEpsilon;
}

} // namespace

Track* Track::newTrack(Timeline* timeline, uint8_t type, int32_t maxKeyFrames)
{
    auto* track = new Track();
    track->init();
    track->type = type;
    track->timeline = timeline;
    track->maxKeyFrames = maxKeyFrames;
    track->nextKeyFrame = -1;
    // Room grows with the keyframes stored: a file may ask for far more than it holds.
    track->keyFrames.reserve(static_cast<size_t>(std::clamp(maxKeyFrames, 0, kInitialKeyFrameRoom)));
    if (type == KeyFrame::TRACK_ACTIONS)
        track->actionArrays = (new ZArray<ZArray<Action> >())->init();
    return track;
}

void Track::dealloc()
{
    zReleaseAndSet(actionArrays, static_cast<ZArray<ZArray<Action> >*>(nullptr));
    ZObject::dealloc();
}

void Track::addKeyFrame(const KeyFrame& keyFrame)
{
    // Growth may move the stored keyframes, so a KeyFrame pointer, such as the one handed to the
    // delegate, is good only until the next keyframe is added.
    keyFrames.push_back(keyFrame);
    ++keyFrameCount;
    // Keyframes hold their action array by plain pointer; the track keeps it alive.
    if (actionArrays && keyFrame.value.actions)
        actionArrays->addObject(keyFrame.value.actions);
}

void Track::prepare()
{
    if (keyFrameCount == 0) {
        startTime = endTime = 0;
        return;
    }
    // Times of 0.5, 1 and 2 give a startTime of 0.5 and an endTime of 3.5.
    startTime = keyFrames[0].time;
    endTime = 0;
    for (int32_t i = 0; i < keyFrameCount; ++i)
        endTime += keyFrames[i].time;
    // Taking the current value clears the keyframe's flag, so beginSegment then applies the same
    // keyframe. For float references that second pass also sets the pointers in startValue that
    // captureStart reads through.
    applyOrCapture(keyFrames[0]);
    if (keyFrameCount >= 2)
        beginSegment(keyFrames[0], keyFrames[1], keyFrames[1].time);
    else
        beginSegment(keyFrames[0], keyFrames[0], 0);
}

void Track::aimAt(int32_t k)
{
    // The two fields must change together: a frame eases by segmentTransition without looking at
    // the keyframe.
    nextKeyFrame = k;
    segmentTransition = keyFrames[k].transition;
}

void Track::applyKeyFrame(const KeyFrame& keyFrame)
{
    // Depends on the numbering of the track types: those below TRACK_SKEW are written here as
    // plain components, and writeProperty ignores the ones its type lacks.
    if (type < KeyFrame::TRACK_SKEW) {
        float values[4];
        for (int i = 0; i < 4; ++i)
            values[i] = keyFrame.value.f[i] + (relative ? from[i] : 0.0f);
        writeProperty(timeline->element, type, values);
        return;
    }
    switch (type) {
    case KeyFrame::TRACK_SKEW:
        if (!relative)
            writeProperty(timeline->element, type, keyFrame.value.f);
        break;
    case KeyFrame::TRACK_FLOAT_REFS: {
        if (relative)
            break;
        const KeyFrameFloatRefs& refs = keyFrame.value.refs;
        // Keeping the pointers in startValue lets captureStart read the floats back as the
        // segment's start.
        startValue.value.refs.refA = refs.refA;
        startValue.value.refs.refB = refs.refB;
        if (refs.refA)
            *refs.refA = refs.valueA;
        if (refs.refB)
            *refs.refB = refs.valueB;
        break;
    }
    case KeyFrame::TRACK_ACTIONS:
        runActions(keyFrame);
        break;
    case KeyFrame::TRACK_CALLBACKS:
        // Nothing is written for a callback track; the keyframe only becomes the start that
        // applyProgress counts from.
        startValue = keyFrame;
        break;
    default:
        break;
    }
}

void Track::runActions(const KeyFrame& keyFrame)
{
    ZArray<Action>* actions = keyFrame.value.actions;
    if (!actions)
        return;
    for (int32_t i = 0; i <= actions->lastIndex; ++i) {
        Action* action = actions->items[i];
        if (action && action->target && action->data)
            action->target->handleAction(action->data);
    }
}

void Track::applyOrCapture(KeyFrame& keyFrame)
{
    // A captured keyframe isn't applied, because the element or float already has that value.
    if (keyFrame.takeCurrentValue)
        captureCurrentValue(keyFrame);
    else
        applyKeyFrame(keyFrame);
}

void Track::captureCurrentValue(KeyFrame& keyFrame)
{
    if (componentCount(type) > 0) {
        // Without an element there is nothing to take yet: keep asking.
        if (!timeline->element)
            return;
        // The value goes into the stored keyframe and the flag is cleared, so later passes over
        // this keyframe reuse the value from the first one.
        keyFrame.takeCurrentValue = false;
        readProperty(timeline->element, type, keyFrame.value.f);
        return;
    }
    keyFrame.takeCurrentValue = false;
    if (type != KeyFrame::TRACK_FLOAT_REFS)
        return;
    KeyFrameFloatRefs& refs = keyFrame.value.refs;
    if (refs.refA)
        refs.valueA = *refs.refA;
    if (refs.refB)
        refs.valueB = *refs.refB;
}

void Track::captureStart()
{
    // Value tracks keep their start in from, the other types in startValue. Without an element,
    // from stays as it was.
    if (componentCount(type) == 0)
        captureCurrentValue(startValue);
    else if (timeline->element)
        readProperty(timeline->element, type, from);
}

void Track::computeDelta(const KeyFrame& target)
{
    holding = false;
    if (type == KeyFrame::TRACK_CALLBACKS) {
        // The target is kept whole because applyProgress needs its onProgress handle as well as
        // its progressValue.
        deltaValue = target;
        return;
    }
    deltaValue.trackType = target.trackType;
    const int n = componentCount(type);
    if (n > 0) {
        float current[4];
        readProperty(timeline->element, type, current);
        // Holding needs a change of exactly 0 in each component. A scale going from (1, 1) to (1,
        // 1) holds; one going to (1, 2) doesn't, nor does a NaN change.
        holding = true;
        for (int i = 0; i < n; ++i) {
            change[i] = target.value.f[i] - current[i];
            holding = holding && change[i] == 0.0f;
        }
        return;
    }
    if (type != KeyFrame::TRACK_FLOAT_REFS)
        return;
    const KeyFrameFloatRefs& to = target.value.refs;
    KeyFrameFloatRefs& delta = deltaValue.value.refs;
    delta.refA = to.refA;
    delta.refB = to.refB;
    if (to.refA)
        delta.valueA = to.valueA - *to.refA;
    if (to.refB)
        delta.valueB = to.valueB - *to.refB;
}

void Track::beginSegment(KeyFrame& from, KeyFrame& to, float seconds)
{
    timeLeft = seconds;
    elapsed = 0;
    // The order matters: the start keyframe is written first, so that the target's capture,
    // captureStart and computeDelta all read the element or floats as they stand at the start of
    // the segment.
    applyOrCapture(from);
    if (to.takeCurrentValue)
        captureCurrentValue(to);
    captureStart();
    computeDelta(to);
    // A long frame can cross several keyframes by recursion through reachKeyFrame. With segments
    // of 0.1, 0.1 and 0.3 and a delta of 0.25, the first passes on 0.15, the second 0.05, and the
    // third is left with 0.25. Clearing overshoot afterwards keeps that time from being counted
    // again.
    if (overshoot > 0) {
        updateValues(overshoot);
        overshoot = 0;
    }
}

void Track::applyProgress(float factor)
{
    const int n = componentCount(type);
    if (n > 0) {
        float values[4] = {};
        // From 10 with a change of 20, a factor of 0.25 gives 15.
        for (int i = 0; i < n; ++i)
            values[i] = from[i] + factor * change[i];
        writeProperty(timeline->element, type, values);
        return;
    }
    if (type == KeyFrame::TRACK_FLOAT_REFS) {
        const KeyFrameFloatRefs& delta = deltaValue.value.refs;
        if (delta.refA)
            *delta.refA = startValue.value.refs.valueA + factor * delta.valueA;
        if (delta.refB)
            *delta.refB = startValue.value.refs.valueB + factor * delta.valueB;
        return;
    }
    if (type == KeyFrame::TRACK_CALLBACKS) {
        const KeyFrameCallbacks& target = deltaValue.value.callbacks;
        if (target.onProgress && *target.onProgress)
            (*target.onProgress)(startValue.value.callbacks.progressValue + factor * target.progressValue);
    }
}

void Track::heldValues(float values[4]) const
{
    // start plus a zero change keeps the sign the general path gives a zero
    values[0] = values[1] = values[2] = values[3] = 0;
    const int n = componentCount(type);
    for (int i = 0; i < n; ++i)
        values[i] = from[i] + change[i];
}

void Track::applyHeld()
{
    float values[4];
    heldValues(values);
    writeProperty(timeline->element, type, values);
}

bool Track::hold(HeldTrack& held) const
{
    // An action track is held while it waits, a value track while it runs. An action track without
    // keyframes isn't held.
    const bool waits = type == KeyFrame::TRACK_ACTIONS && !running && keyFrameCount > 0;
    if (!waits && !(running && holding))
        return false;
    held.type = type;
    held.timeLeft = timeLeft;
    held.elapsed = elapsed;
    heldValues(held.values);
    held.startTime = startTime;
    held.endTime = endTime;
    return true;
}

bool Track::meetsActions(float time, float delta, bool reversed, float startTime, float endTime)
{
    // The whole frame interval counts, so a short action track is never skipped.
    return reversed ? (time + delta >= startTime && time <= endTime) : (time - delta <= endTime && time >= startTime);
}

bool Track::stepHeld(HeldTrack& held, float delta, const Timeline& timeline)
{
    // When the frame meets the span, false sends the caller back to the track itself, which has to
    // run the actions.
    if (held.type == KeyFrame::TRACK_ACTIONS)
        return !meetsActions(timeline.time, delta, timeline.reversed, held.startTime, held.endTime);
    // The new times stay in locals until the frame is accepted, so after a false the track can
    // resume from the old ones and take the same delta itself.
    const float left = held.timeLeft - delta;
    const float done = held.elapsed + delta;
    if (!easesWithin(done, left) || reached(left))
        return false;
    held.timeLeft = left;
    held.elapsed = done;
    writeProperty(timeline.element, held.type, held.values);
    return true;
}

void Track::updateValues(float delta)
{
    // An idle track ignores delta and works out from the timeline's clock how far into its span it
    // is.
    if (!running) {
        startSegmentValues();
        return;
    }
    timeLeft -= delta;
    elapsed += delta;
    const float step = timeline->stepDuration;
    if (step == 0 && holding && easesWithin(elapsed, timeLeft)) {
        // any easing moves no value: the path's value times a factor of 0 to 1 added to the start
        applyHeld();
    } else if (step == 0 && segmentTransition == KeyFrame::FRAME_TRANSITION_LINEAR) {
        // most segments: no easing to pick
        applyProgress(std::min(Timeline::getProgress(elapsed, timeLeft), 1.0f));
    } else {
        float e = elapsed;
        float r = timeLeft;
        if (step != 0) {
            // Stepped playback rounds elapsed down to a whole step and gives the remainder back to
            // the time left, so the segment's length is unchanged. With a step of 0.1, 0.25
            // elapsed and 0.75 left become 0.2 and 0.8.
            const float q = step * std::floor(elapsed / step);
            e = q;
            r = timeLeft + (elapsed - q);
        }
        applyProgress(Timeline::getTransitionFactor(segmentTransition, e, r));
    }
    // Comes after the write, so the segment's last values are in place before the keyframe is
    // reported.
    if (reached(timeLeft))
        reachKeyFrame();
}

void Track::startSegmentValues()
{
    const float t = timeline->time;
    if (keyFrameCount == 0 || t < startTime || t > endTime)
        return;
    // A lone keyframe makes no segment: it is applied and the track stays idle.
    if (keyFrameCount < 2) {
        applyOrCapture(keyFrames[0]);
        return;
    }
    running = true;
    const int32_t last = keyFrameCount - 1;
    if (!timeline->reversed) {
        // Overshoot and aim must be set before beginSegment, which spends the one and eases by the
        // other. With times 0.5, 1 and 2 and the clock at 0.6, overshoot is 0.1 and the first
        // segment has 0.9 left.
        overshoot = t - startTime;
        aimAt(1);
        beginSegment(keyFrames[0], keyFrames[1], keyFrames[1].time);
    } else {
        // Backwards, the first segment lasts as long as the last keyframe's time, the gap between
        // it and its predecessor. With the same times and the clock at 3.4, 0.1 of its 2 seconds
        // is already spent.
        overshoot = endTime - t;
        aimAt(last - 1);
        beginSegment(keyFrames[last], keyFrames[last - 1], keyFrames[last].time);
    }
}

void Track::setActionKeyFrame(KeyFrame& keyFrame, float seconds)
{
    timeLeft = seconds;
    // The actions run at once, at the start of the segment; the segment itself only waits for the
    // next keyframe.
    applyOrCapture(keyFrame);
    if (overshoot > 0) {
        updateActions(overshoot);
        overshoot = 0;
    }
}

void Track::updateActions(float delta)
{
    if (running) {
        timeLeft -= delta;
        if (reached(timeLeft))
            reachKeyFrame();
        return;
    }
    // The clock has already moved by delta, so the start test needs delta to look back over the
    // frame. A span of 1.00 to 1.01 is still met by a forward frame of 0.05 that ends at 1.03.
    startSegmentActions(delta);
}

void Track::startSegmentActions(float delta)
{
    const float t = timeline->time;
    if (keyFrameCount == 0 || !meetsActions(t, delta, timeline->reversed, startTime, endTime))
        return;
    if (keyFrameCount < 2) {
        setActionKeyFrame(keyFrames[0], 0);
        return;
    }
    running = true;
    const int32_t last = keyFrameCount - 1;
    if (!timeline->reversed) {
        overshoot = t - startTime;
        aimAt(1);
        setActionKeyFrame(keyFrames[0], keyFrames[1].time);
    } else {
        overshoot = endTime - t;
        aimAt(last - 1);
        setActionKeyFrame(keyFrames[last], keyFrames[last].time);
    }
}

void Track::reachKeyFrame()
{
    int32_t k = nextKeyFrame;
    // Covers a track that was never aimed, whose nextKeyFrame is -1.
    if (k < 0 || k >= keyFrameCount) {
        running = false;
        return;
    }
    if (timeline->delegate)
        timeline->delegate->timelineReachedKeyFrame(timeline, &keyFrames[k], k);
    if (type == KeyFrame::TRACK_CALLBACKS) {
        KeyFrameCallbacks& callbacks = keyFrames[k].value.callbacks;
        if (callbacks.onReached && *callbacks.onReached) {
            // The callback gets the running count for this keyframe, 1 more on each reach.
            ++callbacks.reachCount;
            (*callbacks.onReached)(static_cast<float>(callbacks.reachCount));
        }
    }
    // Slightly negative when the keyframe was reached within the margin; the tests for overshoot
    // above 0 then ignore it.
    overshoot = -timeLeft;
    // Segments are aimed at 1 going forward and at last - 1 going back, so arriving at either end
    // means the run is over. Applying the keyframe replaces the eased result with its exact
    // values.
    if (k == 0 || k == keyFrameCount - 1) {
        applyOrCapture(keyFrames[k]);
        running = false;
        return;
    }
    // Read after the delegate and callback have run, so a direction they change already counts for
    // the next segment.
    const bool reversed = timeline->reversed;
    k += reversed ? -1 : 1;
    aimAt(k);
    // Forward from keyframe 1 the next segment runs 1 to 2 and lasts keyFrames[2].time; backwards
    // from 2 it runs 2 to 1 and lasts keyFrames[2].time as well.
    const int32_t from = reversed ? k + 1 : k - 1;
    const float seconds = reversed ? keyFrames[k + 1].time : keyFrames[k].time;
    if (type == KeyFrame::TRACK_ACTIONS)
        setActionKeyFrame(keyFrames[from], seconds);
    else
        beginSegment(keyFrames[from], keyFrames[k], seconds);
}
