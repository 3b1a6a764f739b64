#pragma once

#include "nxkit/ui/BaseElement.h"

class Text;

/// The age roller: a number from 0 to 99 that steps up as a finger drags up
/// and down as it drags down. The touched flag tells whether the player has
/// moved it since it was made or last cleared.
class Rollbar : public BaseElement {
public:
    static constexpr int32_t kMaxValue = 99;
    /// Design units of vertical drag per step.
    static constexpr float kStep = 24.0f;

    /// Autoreleased, at 0 and untouched.
    static Rollbar* create();

    void dealloc() override;
    const char* className() const override { return "Rollbar"; }
    bool onTouchDown(const NX::Touch& touch) override;
    bool onTouchMove(const NX::Touch& touch) override;
    bool onTouchUp(const NX::Touch& touch) override;

    int32_t getValue() const { return value; }
    void setValue(int32_t newValue);
    /// Back to 0, as at the start; the touched flag stays as it is.
    void resetPosition();

    bool touched = false;

private:
    void showValue();

    int32_t value = 0;
    /// Retained child.
    Text* label = nullptr;
    int32_t finger = -1;
    float dragStartY = 0.0f;
    int32_t dragStartValue = 0;
};
