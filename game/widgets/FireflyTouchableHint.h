#pragma once

#include "game/widgets/TouchableHint.h"
#include "nxkit/ui/TimelineDelegate.h"

class HintParticles;

/// The firefly of a replayed solution: a tap hint glows in place, a swipe hint
/// flies along the swipe's direction. Stand-in with the touch hints' interface
/// until the hint widgets land.
class FireflyTouchableHint : public TouchableHint, public TimelineDelegate {
public:
    /// Autoreleased, before `initWith`.
    static FireflyTouchableHint* alloc();
    const char* className() const override { return "FireflyTouchableHint"; }
    using TouchableHint::initWith;
    /// angle in radians.
    FireflyTouchableHint* initWith(int32_t action, float radius, Vector position, float angle);
    void createFirefly(float angle);
    void timelineFinished(Timeline* timeline) override;

    BaseElement* animation = nullptr;
    HintParticles* particles = nullptr;
};
