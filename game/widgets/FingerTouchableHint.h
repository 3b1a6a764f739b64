#pragma once

#include "game/widgets/TouchableHint.h"

/// The animated hand of a tutorial: rests 0.5 s, then loops its tap.
/// Stand-in with the touch hints' interface until the hint widgets land.
class FingerTouchableHint : public TouchableHint {
public:
    /// Autoreleased, before `initWith`.
    static FingerTouchableHint* alloc();
    const char* className() const override { return "FingerTouchableHint"; }
    TouchableHint* initWith(float radius, Vector position, int32_t action) override;
    void update(float delta) override;
    void createFinger();

    BaseElement* animation = nullptr;
    /// Seconds before the finger moves; −1 once it does.
    float startDelay = -1.0f;
};
