/*
 * Keeps short-lived effects as children and drops them once they report that they finished. The
 * finish callbacks only note the element in finishedElements; the next update takes the noted
 * elements out of the children before it steps the rest. The delay keeps the child list unchanged
 * while it is being walked.
 */
#include "nxkit/ui/AnimationsPool.h"

#include "nxkit/ui/ParticlesSystem.h"
#include "nxkit/ui/Timeline.h"
#include "nxkit/ui/ZArrayOps.h"

void AnimationsPool::clearDelegateOf(BaseElement* element)
{
    ZArray<Timeline>* timelines = element->getTimelines();
    for (int32_t i = 0; i <= timelines->lastIndex; ++i) {
        Timeline* timeline = timelines->items[i];
        // A delegate other than this pool is left in place.
        if (timeline && timeline->delegate == this)
            timeline->delegate = nullptr;
    }
    auto* system = dynamic_cast<ParticlesSystem*>(element);
    if (system && system->delegate == this)
        system->delegate = nullptr;
}

AnimationsPool* AnimationsPool::create()
{
    return new AnimationsPool();
}

AnimationsPool* AnimationsPool::init()
{
    if (!BaseElement::init())
        return nullptr;
    finishedElements = (new ZArray<BaseElement>())->init();
    return this;
}

void AnimationsPool::dealloc()
{
    // Effects kept alive elsewhere must not report to a pool that is gone.
    for (int32_t i = 0; children && i <= children->lastIndex; ++i) {
        BaseElement* child = children->items[i];
        if (child)
            clearDelegateOf(child);
    }
    // Comes after the loop over the children, which BaseElement::dealloc releases.
    zReleaseAndSet(finishedElements, static_cast<ZArray<BaseElement>*>(nullptr));
    BaseElement::dealloc();
}

void AnimationsPool::timelineFinished(Timeline* timeline)
{
    // An element with two finished timelines may be listed twice; update skips the second entry
    // because the element is no longer among the children.
    if (timeline->element)
        finishedElements->addObject(timeline->element);
}

void AnimationsPool::particleSystemFinished(BaseElement* element)
{
    if (element)
        finishedElements->addObject(element);
}

void AnimationsPool::particleSystemFinished(ParticlesSystem* system)
{
    particleSystemFinished(static_cast<BaseElement*>(system));
}

void AnimationsPool::update(float delta)
{
    // The finished list still holds each element, so it outlives leaving the children.
    for (int32_t i = 0; i <= finishedElements->lastIndex; ++i) {
        BaseElement* element = finishedElements->items[i];
        const int32_t index = zArrayIndexOf(children, element);
        if (index < 0)
            continue;
        element->parent = nullptr;
        // Closes the gap, so the children behind it move down by one index, unlike with
        // removeChildWithIndex.
        zArrayRemoveShifting(children, index);
    }
    zArrayRemoveAll(finishedElements);
    // Runs last, so an effect that finishes during this call stays a child until the next update.
    BaseElement::update(delta);
}
