#pragma once

#include "nxkit/core/ZArray.h"
#include "nxkit/ui/BaseElement.h"
#include "nxkit/ui/ParticleSystemDelegate.h"
#include "nxkit/ui/TimelineDelegate.h"

/// Holds fire-and-forget effects: add an animated element as a child, make
/// the pool the delegate of its timeline (or particle system), and the pool
/// removes the element at the update after it finished.
class AnimationsPool : public BaseElement, public TimelineDelegate, public ParticleSystemDelegate {
public:
    /// Constructed but neither initialised nor autoreleased: the caller
    /// autoreleases it, runs `init` and adds it to its tree.
    static AnimationsPool* create();

    AnimationsPool* init() override;
    void dealloc() override;
    const char* className() const override { return "AnimationsPool"; }
    /// Removes the elements that finished before this frame, then updates as an element.
    void update(float delta) override;

    /// Lists the timeline's element for removal at the next update.
    void timelineFinished(Timeline* timeline) override;
    /// Lists a finished particle system element for removal at the next update.
    virtual void particleSystemFinished(BaseElement* element);
    /// As a particle system's delegate: the system itself is listed.
    void particleSystemFinished(ParticlesSystem* system) override;

    /// Owned: the elements to remove at the next update.
    ZArray<BaseElement>* finishedElements = nullptr;

private:
    void clearDelegateOf(BaseElement* element);
};
