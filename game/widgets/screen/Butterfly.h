#pragma once

#include "nxkit/ui/BaseElement.h"
#include "nxkit/ui/TimelineDelegate.h"

class FlashAnimation;
class PromoBanner;

/// The butterfly of the menu curtain: it flies in and sits on the hook, fluttering and swinging with it, and flies
/// off again when the curtain moves.
class Butterfly : public BaseElement, public TimelineDelegate {
public:
    enum Clip : int32_t { TAKE_OFF = 0, FLY_IN = 1, SIT = 2, LAND = 3 };

    /// Count 1, not initialised.
    static Butterfly* alloc() { return new Butterfly(); }
    const char* className() const override { return "Butterfly"; }
    /// Hidden until it takes off. The animation is empty when the art is not loaded.
    Butterfly* initWith(PromoBanner* owner);
    void takeOff();
    /// Only while it sits on the hook.
    void land();
    bool isFlying() const { return flying != 0; }
    void update(float delta) override;
    void timelineFinished(Timeline* timeline) override;

    FlashAnimation* animation = nullptr;
    /// Not owned.
    PromoBanner* banner = nullptr;
    int32_t flying = 0;
};
