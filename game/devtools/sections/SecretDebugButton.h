#pragma once

#include "nxkit/ui/RectangleElement.h"

#include <cstdint>

namespace Events {
/// Posted when the hidden tap sequence completes.
struct SecretDebugUnlocked { };
} // namespace Events

/// An invisible 200 × 200 tap target. Types 0, 1 and 2 (the about screen's) are the symbols of
/// the unlock sequence, a setting of the build; type 3 (the main menu's and the pause screen's)
/// opens the debug element once developer mode is on, and shows as a translucent pink square
/// while it is. The tap count is shared by every button, so a sequence may run across screens.
class SecretDebugButton : public RectangleElement {
public:
    static constexpr float kSize = 200.0f;
    static constexpr int32_t kOpenerType = 3;

    /// Autoreleased.
    static SecretDebugButton* createWithType(int32_t type);
    virtual SecretDebugButton* initWithType(int32_t type);

    const char* className() const override { return "SecretDebugButton"; }
    /// Pink while developer mode is on, clear otherwise; read every frame.
    void update(float delta) override;
    void onClick();
    int32_t getType() const { return type; }

    /// Tests only: the tap count back to 0 and developer mode locked again.
    static void resetForTesting();

private:
    int32_t type = 0;
};

/// Developer mode: the build's debug switch, or the configuration's section together with
/// the completed tap sequence.
bool isSecretDebugEnabled();
/// Marks the sequence complete for the rest of the process and posts `Events::SecretDebugUnlocked`.
void unlockSecretDebug();
