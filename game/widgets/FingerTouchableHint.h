#pragma once

#include "game/widgets/TouchableHint.h"

class FlashAnimation;

/// A touchable hint drawn as the tutorial finger: it rests on its first pose for half a second, then presses
/// again and again.
class FingerTouchableHint : public TouchableHint {
public:
    /// Autoreleased, before `initWith`.
    static FingerTouchableHint* alloc();

    const char* className() const override { return "FingerTouchableHint"; }
    /// The hint, then its finger.
    FingerTouchableHint* initWith(float radius, Vector position, int32_t action) override;
    void update(float delta) override;

    /// The finger, a child; null when the tutorial art is not loaded.
    FlashAnimation* animation = nullptr;
    /// Seconds before the finger starts; −1 once it has.
    float startDelay = 0.0f;

private:
    void createFinger();
};
