/*
 * Runs keyframe animation by advancing one clock and stepping the tracks in type order. A play
 * prepares the tracks, measures the longest and makes a first step of zero seconds; each update
 * then moves the clock, steps the tracks and applies the loop rule or finishes. When all tracks
 * hold their values, their times move into the held array and are stepped there. Those times must
 * be handed back through releaseHeld before the tracks are changed or read directly.
 */
#include "nxkit/ui/Timeline.h"

#include "nxkit/core/Log.h"
#include "nxkit/ui/Action.h"
#include "nxkit/ui/ActionData.h"
#include "nxkit/ui/BaseElement.h"
#include "nxkit/ui/TimelineDelegate.h"
#include "nxkit/ui/Track.h"

#include <algorithm>

namespace {

// Timeline clocks are floats; the end counts as reached within this margin.
constexpr double kEndEpsilon = 1e-6;

// Slots keep their index, and empty ones stay empty. The actions are made anew for the target, so
// the copy does not act on the source's element.
ZArray<Action>* copyActions(const ZArray<Action>* source, BaseElement* target, bool shareActionData)
{
    if (!source)
        return nullptr;
    auto* copy = (new ZArray<Action>())->initWithCapacity(source->count());
    copy->growthStep = 10;
    copy->autorelease();
    for (int32_t i = 0; i <= source->lastIndex; ++i) {
        const Action* action = source->items[i];
        if (action)
            copy->setObjectAtIndex(Action::copyWithTarget(target, action->data, shareActionData), i);
    }
    return copy;
}

} // namespace

Timeline* Timeline::create()
{
    auto* timeline = new Timeline();
    timeline->autorelease();
    return timeline;
}

Timeline* Timeline::createWithMaxKeyFrames(int32_t n)
{
    return create()->initWithMaxKeyFrames(n);
}

Timeline* Timeline::initWithMaxKeyFrames(int32_t n)
{
    ZObject::init();
    maxKeyFrames = n;
    time = 0;
    length = 0;
    state = TIMELINE_STOPPED;
    loopType = TIMELINE_NO_LOOP;
    return this;
}

Timeline* Timeline::copyWithTarget(Timeline* source, BaseElement* target, bool shareActionData)
{
    Timeline* copy = createWithMaxKeyFrames(source->maxKeyFrames);
    copy->stepDuration = source->stepDuration;
    for (Track* track : source->tracks) {
        if (!track)
            continue;
        for (int32_t i = 0; i < track->keyFrameCount; ++i) {
            KeyFrame keyFrame = track->keyFrames[i];
            if (track->type == KeyFrame::TRACK_ACTIONS)
                keyFrame.value.actions = copyActions(keyFrame.value.actions, target, shareActionData);
            copy->addKeyFrame(keyFrame);
        }
    }
    // a copy holds only the keyframes it got, not a new track's spare room: levels copy animations per element
    copy->shrinkTracks();
    copy->loopType = source->loopType;
    return copy;
}

float Timeline::getTransitionFactor(uint8_t transition, float elapsed, float remaining)
{
    const float p = getProgress(elapsed, remaining);
    float factor;
    switch (transition) {
    case KeyFrame::FRAME_TRANSITION_IMMEDIATE:
        factor = 1;
        break;
    case KeyFrame::FRAME_TRANSITION_EASE_IN:
        factor = p * p;
        break;
    case KeyFrame::FRAME_TRANSITION_EASE_OUT:
        factor = 1 - (p - 1) * (p - 1);
        break;
    case KeyFrame::FRAME_TRANSITION_EASE_IN_OUT: {
        const float c = 2 * p;
        // Two parabolas meet at the midpoint: p = 0.25 gives 0.125 and p = 0.75 gives 0.875.
        factor = c < 1 ? 0.5f * c * c : -0.5f * ((c - 2) * (c - 2) - 2);
        break;
    }
    case KeyFrame::FRAME_TRANSITION_EASE_OUT_IN: {
        const float c = 2 * p;
        const float d = (c - 1) * (c - 1);
        // Fast at both ends and slow in the middle: p = 0.25 gives 0.375 and p = 0.75 gives 0.625.
        factor = c < 1 ? 0.5f * (1 - d) : 0.5f * (d + 1);
        break;
    }
    case KeyFrame::FRAME_TRANSITION_HOLD:
        factor = 0;
        break;
    default:
        factor = p;
        break;
    }
    return std::min(factor, 1.0f);
}

void Timeline::dealloc()
{
    for (Track*& track : tracks)
        zReleaseAndSet(track, static_cast<Track*>(nullptr));
    ZObject::dealloc();
}

void Timeline::addKeyFrame(const KeyFrame& keyFrame)
{
    // Held entries pair with tracks by index, and a new track may shift those indexes, so the
    // times go back first.
    releaseHeld();
    const uint8_t type = keyFrame.trackType;
    // The array has one slot per known type, so this check also keeps addTrack within it.
    if (type >= KeyFrame::TRACK_TYPES_COUNT) {
        NX3::log(NX3::LogLevel::Error, NX3::LogTags::Animation, "keyframe of unknown track type %1 ignored",
                 static_cast<int32_t>(type));
        return;
    }
    Track* track = getTrack(type);
    if (!track)
        track = addTrack(type);
    track->addKeyFrame(keyFrame);
}

Track* Timeline::addTrack(uint8_t type)
{
    Track* track = Track::newTrack(this, type, maxKeyFrames);
    // Later types move up one slot to make room: adding type 3 to 0, 2, 5 gives 0, 2, 3, 5.
    int32_t i = trackCount++;
    for (; i > 0 && tracks[i - 1]->type > type; --i)
        tracks[i] = tracks[i - 1];
    tracks[i] = track;
    return track;
}

void Timeline::shrinkTracks()
{
    for (Track* track : tracks) {
        if (track)
            track->keyFrames.shrink_to_fit();
    }
}

Track* Timeline::getTrack(int32_t type) const
{
    for (int32_t i = 0; i < trackCount; ++i) {
        if (tracks[i]->type == type)
            return tracks[i];
    }
    return nullptr;
}

template <class F>
void Timeline::forEachTrack(int32_t first, F f)
{
    // trackCount is read afresh on each pass, so a track added behind the current one still gets
    // its turn in this round.
    for (int32_t i = first; i < trackCount; ++i) {
        Track* track = tracks[i];
        f(track);
        // an action may have added a track of an earlier type, which waits for the next round, as in type order
        while (i < trackCount && tracks[i] != track)
            ++i;
    }
}

void Timeline::prepareTracks()
{
    releaseHeld();
    forEachTrack(0, [](Track* track) { track->prepare(); });
}

float Timeline::getLength()
{
    prepareTracks();
    float longest = 0;
    for (const Track* track : tracks) {
        if (track)
            longest = std::max(longest, track->endTime);
    }
    return longest;
}

bool Timeline::refuseNestedPlay()
{
    if (!starting)
        return false;
    if (!nestedPlayLogged) {
        nestedPlayLogged = true;
        NX3::log(NX3::LogLevel::Error, NX3::LogTags::Animation,
                 "Timeline played again while it starts; the nested play is ignored");
    }
    return true;
}

void Timeline::play()
{
    if (refuseNestedPlay())
        return;
    // a delegate told of the first step's end may drop the last reference
    retain();
    starting = true;
    // A paused timeline keeps its clock, direction and length; from any other state, a playing one
    // included, it starts over.
    if (state != TIMELINE_PAUSED) {
        time = 0;
        reversed = false;
        length = getLength();
    }
    state = TIMELINE_PLAYING;
    update(0);
    starting = false;
    release();
}

void Timeline::stop(bool finishSegments)
{
    // The tracks need their own times back before a running segment can be completed.
    releaseHeld();
    state = TIMELINE_STOPPED;
    for (Track* track : tracks) {
        if (!track)
            continue;
        if (finishSegments && track->running)
            track->reachKeyFrame();
        track->running = false;
    }
}

void Timeline::update(float delta)
{
    if (state != TIMELINE_PLAYING)
        return;
    time += reversed ? -delta : delta;
    // The second argument is the first track left to step: 0 when nothing is held, trackCount when
    // the held step covered them all.
    updateTracks(delta, heldCount > 0 ? stepHeld(delta) : 0);
    // before the loop step: a finish tells a delegate, which may let the timeline go
    if (state == TIMELINE_PLAYING && heldCount == 0)
        holdTracks();
    applyLoop();
}

int32_t Timeline::stepHeld(float delta)
{
    // Held stepping is not used with a fixed step duration, so the tracks take the whole frame
    // themselves.
    if (stepDuration != 0) {
        releaseHeld();
        return 0;
    }
    for (int32_t i = 0; i < heldCount; ++i) {
        if (!Track::stepHeld(held[i], delta, *this)) {
            releaseHeld();
            // Tracks before i have already taken this delta in their held times, so stepping
            // restarts at i; starting at 0 would advance them twice.
            return i;
        }
    }
    return trackCount;
}

void Timeline::holdTracks()
{
    if (trackCount > kMaxHeldTracks)
        return;
    for (int32_t i = 0; i < trackCount; ++i) {
        // One track that cannot hold cancels the attempt: heldCount stays 0, so entries already
        // filled are ignored.
        if (!tracks[i]->hold(held[i]))
            return;
    }
    heldCount = trackCount;
}

void Timeline::releaseHeld()
{
    for (int32_t i = 0; i < heldCount; ++i)
        tracks[i]->resume(held[i]);
    heldCount = 0;
}

void Timeline::updateTracks(float delta, int32_t first)
{
    forEachTrack(first, [delta](Track* track) {
        if (track->type == KeyFrame::TRACK_ACTIONS)
            track->updateActions(delta);
        else
            track->updateValues(delta);
    });
}

void Timeline::applyLoop()
{
    // The overshoot carries into the next round: length 2 and time 2.1 continue at 0.1. It is
    // capped at one length, so time 5 becomes 2.
    if (loopType == TIMELINE_REPLAY) {
        if (time >= length - kEndEpsilon) {
            prepareTracks();
            time = std::min(time - length, length);
        }
        return;
    }
    if (loopType == TIMELINE_PING_PONG) {
        if (!reversed && time >= length - kEndEpsilon) {
            // The overshoot is reflected at the end: length 2 and time 2.3 turn back at 1.7. An
            // overshoot longer than the whole timeline lands on 0.
            const float back = 2 * length - time;
            time = back > 0 ? back : 0;
            reversed = true;
        } else if (reversed && time <= kEndEpsilon) {
            // The start reflects likewise: time -0.3 becomes 0.3.
            time = std::min(-time, length);
            reversed = false;
        }
        return;
    }
    // Every other loop type plays once.
    if (time >= length - kEndEpsilon)
        finish();
}

void Timeline::finish()
{
    releaseHeld();
    // Set before the callbacks run, so a state that one of them sets is not overwritten here.
    state = TIMELINE_STOPPED;
    for (Track* track : tracks) {
        if (track && track->running) {
            track->reachKeyFrame();
            track->running = false;
        }
    }
    // The delegate may drop the last reference, and onFinished may replace itself.
    retain();
    if (delegate)
        delegate->timelineFinished(this);
    if (onFinished) {
        const std::function<void(Timeline*)> finished = onFinished;
        finished(this);
    }
    release();
}

void Timeline::jumpToTrackKeyFrame(int32_t trackType, int32_t keyFrameIndex)
{
    if (state == TIMELINE_STOPPED)
        state = TIMELINE_PAUSED;
    float target = 0;
    if (const Track* track = getTrack(trackType)) {
        // Keyframe times count from the keyframe before, so they are summed: times 0, 0.5 and 1
        // put keyframe 2 at 1.5. An index past the last gives the sum of all, and a missing track
        // leaves 0.
        for (int32_t i = 0; i <= keyFrameIndex && i < track->keyFrameCount; ++i)
            target += track->keyFrames[i].time;
    }
    update(target - time);
}

void Timeline::stopOnElement()
{
    // Goes through the element, which looks up this timeline's index; without an element nothing
    // happens.
    if (element)
        element->stopTimeline(element->getTimelineIndex(this));
}
