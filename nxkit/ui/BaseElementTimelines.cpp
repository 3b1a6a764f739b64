/*
 * Keeps an element's animations in two lists: timelines, whose slot numbers are the indices
 * callers use, and activeTimelines, the ones stepped on each update. Playing puts a timeline on
 * the active list; updateTimelines advances that list and afterwards takes out those it found
 * stopped. The recursive variants apply one index to the element and its descendants. Slots may
 * hold null, so entries are tested before use.
 */
#include "nxkit/ui/BaseElement.h"

#include "nxkit/ui/ActionData.h"
#include "nxkit/ui/Timeline.h"
#include "nxkit/ui/ZArrayOps.h"

#include <vector>

namespace {

/// Indices of the timelines that stopped during one element's timeline step;
/// shared by all elements and grown only when more finish in one frame than before.
std::vector<int32_t>& finishedScratch()
{
    static std::vector<int32_t> list = [] {
        std::vector<int32_t> initial;
        initial.reserve(4);
        return initial;
    }();
    return list;
}

/// Runs f on every child that follows its parent's recursive timeline operations.
template <class F>
void forEachDependentChild(ZArray<BaseElement>* children, F f)
{
    // An independent child is cut off together with everything below it, because the recursion
    // goes on only through f.
    for (int32_t i = 0; i <= children->lastIndex; ++i) {
        BaseElement* child = children->items[i];
        if (child && !child->independentTimelines)
            f(child);
    }
}

} // namespace

void BaseElement::addTimelineWithIndex(Timeline* timeline, int32_t index)
{
    // A null timeline is allowed and turns the slot into a hole.
    if (timeline)
        timeline->element = this;
    timelines->setObjectAtIndex(timeline, index);
}

int32_t BaseElement::addTimeline(Timeline* timeline)
{
    // Holes left by removal are filled first: with timelines 0, 1 and 2 and slot 1 emptied, the
    // next one added gets index 1, not 3. An index kept after its timeline was removed may thus
    // come to mean another one.
    const int32_t index = zArrayFirstHole(timelines);
    addTimelineWithIndex(timeline, index);
    return index;
}

int32_t BaseElement::addTimelineAndPlay(Timeline* timeline)
{
    const int32_t index = addTimeline(timeline);
    playTimeline(index);
    return index;
}

Timeline* BaseElement::getTimeline(int32_t index)
{
    return timelines->objectAtIndex(index);
}

void BaseElement::playTimeline(int32_t index)
{
    if (index < 0 || index > timelines->lastIndex)
        return;
    Timeline* timeline = timelines->items[index];
    if (!timeline)
        return;
    if (timeline->refuseNestedPlay())
        return;
    const bool active = zArrayIndexOf(activeTimelines, timeline) >= 0;
    // Playing a running timeline restarts it; a paused one resumes.
    if (active && timeline->state != Timeline::TIMELINE_PAUSED)
        timeline->stopOnElement();
    timeline->play();
    // Searched again instead of reusing the earlier result, in case the stop above took the
    // timeline off the list. A resumed one is still there and must not be entered twice, or each
    // update would advance it twice.
    if (zArrayIndexOf(activeTimelines, timeline) < 0)
        activeTimelines->addObject(timeline);
}

BaseElement* BaseElement::playTimelineWithLoopType(int32_t index, uint8_t loopType)
{
    if (Timeline* timeline = getTimeline(index))
        timeline->setTimelineLoopType(loopType);
    playTimeline(index);
    return this;
}

void BaseElement::pauseTimeline(int32_t index)
{
    if (Timeline* timeline = getTimeline(index))
        timeline->pause();
}

void BaseElement::stopTimeline(int32_t index)
{
    Timeline* timeline = getTimeline(index);
    // A timeline that is not on the active list is left alone here, while the pointer overload
    // stops it regardless.
    if (timeline && zArrayIndexOf(activeTimelines, timeline) >= 0)
        timeline->stop(false);
}

void BaseElement::stopTimeline(Timeline* timeline)
{
    if (timeline)
        timeline->stop(false);
}

void BaseElement::removeTimeline(int32_t index)
{
    if (index < 0 || index > timelines->lastIndex)
        return;
    if (isTimelinePlaying(index))
        stopTimeline(index);
    // A hole, so the later timelines keep their indices.
    timelines->setObjectAtIndex(nullptr, index);
}

// Removal by pointer closes the gap, unlike removal by index: taking out the timeline at 1 moves
// those at 2 and 3 to 1 and 2, so indices held by callers go stale. Returns the index it had, or
// -1 if this element does not have it.
int32_t BaseElement::removeTimeline(Timeline* timeline)
{
    const int32_t index = getTimelineIndex(timeline);
    if (index < 0)
        return -1;
    if (timeline->state == Timeline::TIMELINE_PLAYING)
        timeline->stopOnElement();
    zArrayRemoveShifting(timelines, index);
    return index;
}

void BaseElement::removeAllTimelines(bool recursive)
{
    for (int32_t i = 0; i <= timelines->lastIndex; ++i)
        removeTimeline(i);
    if (!recursive)
        return;
    // This recursion also enters children marked independentTimelines, which the play, pause, stop
    // and loop type recursions skip.
    for (int32_t i = 0; i <= children->lastIndex; ++i) {
        if (BaseElement* child = children->items[i])
            child->removeAllTimelines(true);
    }
}

void BaseElement::playAllTimelines()
{
    for (int32_t i = 0; i <= timelines->lastIndex; ++i)
        playTimeline(i);
}

void BaseElement::resumePausedTimelines()
{
    for (int32_t i = 0; i <= activeTimelines->lastIndex; ++i) {
        Timeline* timeline = activeTimelines->items[i];
        if (timeline && timeline->state == Timeline::TIMELINE_PAUSED)
            playTimeline(getTimelineIndex(timeline));
    }
}

void BaseElement::pausePlayingTimelines()
{
    for (int32_t i = 0; i <= activeTimelines->lastIndex; ++i) {
        Timeline* timeline = activeTimelines->items[i];
        if (timeline && timeline->state == Timeline::TIMELINE_PLAYING)
            pauseTimeline(getTimelineIndex(timeline));
    }
}

void BaseElement::stopActiveTimelines()
{
    for (int32_t i = 0; i <= activeTimelines->lastIndex; ++i) {
        if (Timeline* timeline = activeTimelines->items[i])
            stopTimeline(getTimelineIndex(timeline));
    }
}

bool BaseElement::isTimelinePlaying(int32_t index)
{
    if (index < 0 || index > timelines->lastIndex)
        return false;
    Timeline* timeline = timelines->items[index];
    // The state alone is not enough: a timeline missing from this element's active list is not
    // advanced by updateTimelines.
    return timeline && timeline->state == Timeline::TIMELINE_PLAYING &&
           zArrayIndexOf(activeTimelines, timeline) >= 0;
}

int32_t BaseElement::getTimelineIndex(Timeline* timeline)
{
    return zArrayIndexOf(timelines, timeline);
}

int32_t BaseElement::timelinesCount()
{
    return timelines->count();
}

ZArray<Timeline>* BaseElement::getTimelines()
{
    return timelines;
}

int32_t BaseElement::activeTimelinesCount()
{
    return activeTimelines->count();
}

ZArray<Timeline>* BaseElement::getActiveTimelines()
{
    return activeTimelines;
}

void BaseElement::playTimelineRecursive(int32_t index)
{
    // An element without this index still passes the call on, so the timeline may exist only on
    // deeper children.
    if (index >= 0 && index <= timelines->lastIndex)
        playTimeline(index);
    forEachDependentChild(children, [index](BaseElement* child) { child->playTimelineRecursive(index); });
}

void BaseElement::pauseTimelineRecursive(int32_t index)
{
    if (Timeline* timeline = getTimeline(index))
        timeline->pause();
    forEachDependentChild(children, [index](BaseElement* child) { child->pauseTimelineRecursive(index); });
}

void BaseElement::stopTimelineRecursive(int32_t index)
{
    if (index >= 0 && index <= timelines->lastIndex)
        stopTimeline(index);
    forEachDependentChild(children, [index](BaseElement* child) { child->stopTimelineRecursive(index); });
}

void BaseElement::setTimelineLoopTypeRecursive(int32_t index, uint8_t loopType)
{
    if (Timeline* timeline = getTimeline(index))
        timeline->setTimelineLoopType(loopType);
    forEachDependentChild(children, [index, loopType](BaseElement* child) {
        child->setTimelineLoopTypeRecursive(index, loopType);
    });
}

// The scratch list is one static vector without locking, so all elements must be updated on the
// same thread.
void BaseElement::updateTimelines(float delta)
{
    std::vector<int32_t>& finished = finishedScratch();
    // Nested steps (a callback updating another element) stack their entries.
    const size_t base = finished.size();
    // The end is fixed before the loop, so a timeline that a callback appends during this pass
    // gets its first step in the next update.
    const int32_t last = activeTimelines->lastIndex;
    for (int32_t i = 0; i <= last; ++i) {
        Timeline* timeline = activeTimelines->objectAtIndex(i);
        if (!timeline)
            continue;
        timeline->update(delta);
        // Stopped timelines are only noted here, since removing one inside the loop would move its
        // successor into slot i and skip it. With positions 1 and 3 noted, the pass below removes
        // 1, then 3 - 1 = 2, where the second has moved.
        if (timeline->state == Timeline::TIMELINE_STOPPED)
            finished.push_back(i);
    }
    // Each removal shifts the later entries down by one.
    for (size_t j = base; j < finished.size(); ++j)
        zArrayRemoveShifting(activeTimelines, finished[j] - static_cast<int32_t>(j - base));
    // Drops only this step's entries, as an outer step still needs those below base. The capacity
    // stays for later frames.
    finished.resize(base);
}

void BaseElement::copyTimelinesTo(BaseElement* target, bool timelineArgument)
{
    for (int32_t i = 0; i <= timelines->lastIndex; ++i) {
        Timeline* source = timelines->items[i];
        // Stays null for a hole, which is written to the target too, so both elements use the same
        // indices.
        Timeline* copy = nullptr;
        if (source) {
            copy = Timeline::copyWithTarget(source, target, timelineArgument);
            copy->delegate = source->delegate;
        }
        target->addTimelineWithIndex(copy, i);
    }
}

bool BaseElement::handleTimelineAction(const ActionData* data)
{
    // Play and pause take the timeline index from value1, but the jump takes it from value0 and
    // uses value1 and value2 for the track and key frame. False tells the caller that the action
    // is of another kind.
    switch (data->kind) {
    case ActionData::AC_PLT:
        playTimeline(ActionData::toIndex(data->value1));
        return true;
    case ActionData::AC_PAT:
    case ActionData::AC_STT:
        pauseTimeline(ActionData::toIndex(data->value1));
        return true;
    case ActionData::AC_JTF:
        if (Timeline* timeline = getTimeline(ActionData::toIndex(data->value0)))
            timeline->jumpToTrackKeyFrame(ActionData::toIndex(data->value1), ActionData::toIndex(data->value2));
        return true;
    default:
        return false;
    }
}
