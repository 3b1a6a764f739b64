#pragma once

#include "game/widgets/AnimatedButtonEx.h"

/// A press-and-hold button: once held for `holdDuration` seconds it plays its ready timeline, and only a release
/// after that, inside the button, clicks. Takes every finger and ignores the `ButtonLock`; no sound.
class AnimatedTimedButton : public AnimatedButtonEx {
public:
    /// The caller sets `holdDuration` and the delegate. Autoreleased.
    static AnimatedTimedButton* create(BaseElement* content, BaseElement* extra, int32_t pressedTimeline,
                                       int32_t releasedTimeline, int32_t readyTimeline, int32_t id);

    const char* className() const override { return "AnimatedTimedButton"; }
    void update(float delta) override;
    bool onTouchDown(const NX::Touch& touch) override;
    bool onTouchUp(const NX::Touch& touch) override;

    /// −1 while no hold runs.
    float holdRemaining = -1.0f;
    bool readyShown = false;
    int32_t readyTimeline = -1;
    float holdDuration = 0.0f;

private:
    AnimatedTimedButton() = default;
};
