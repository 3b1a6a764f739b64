#pragma once

#include "nxkit/ui/RectangleElement.h"

#include <cstdint>

/// The invisible tap target of the developer menu's hidden unlock (200 × 200, clear). Type 3 is the one the
/// pause screen and the main menu place. The unlock itself is not built yet, so the target takes no taps.
class SecretDebugButton : public RectangleElement {
public:
    static constexpr float kSize = 200.0f;

    /// Autoreleased.
    static SecretDebugButton* createWithType(int32_t type);

    const char* className() const override { return "SecretDebugButton"; }
    int32_t getType() const { return type; }

private:
    SecretDebugButton() = default;
    int32_t type = 0;
};
