#pragma once

#include "game/widgets/TouchableHint.h"
#include "nxkit/ui/TimelineDelegate.h"

class FlashAnimation;
class HintParticles;

/// A touchable hint drawn as the glowing firefly with its dust: a tap hint appears and then idles, a swipe hint
/// flies its pass along the swipe over and over with a burst of dust each time, a hint that judges nothing glows.
class FireflyTouchableHint : public TouchableHint, public TimelineDelegate {
public:
    /// Autoreleased, before `initWith`.
    static FireflyTouchableHint* alloc();

    const char* className() const override { return "FireflyTouchableHint"; }
    /// The hint, then its firefly turned along angle (radians) for a swipe.
    using TouchableHint::initWith;
    FireflyTouchableHint* initWith(int32_t action, float radius, Vector position, float angle);
    /// The firefly and its dust, for a creator that initialised the hint part itself.
    void createFirefly(float angle);
    void timelineFinished(Timeline* timeline) override;

    /// The firefly, a child; null when its art is not loaded.
    FlashAnimation* animation = nullptr;
    /// The dust, a child.
    HintParticles* particles = nullptr;

private:
    HintParticles* createParticles();
};
