#pragma once

#include "nxkit/ui/View.h"

/// Stand-in of the daily-gift screen until it exists: closes (deactivates) on a tap.
class DailySpinFtpController : public View {
public:
    /// Autoreleased, not initialised.
    static DailySpinFtpController* create();
    const char* className() const override { return "DailySpinFtpController"; }
    bool onTouchDown(const NX::Touch& touch) override;
    bool onTouchUp(const NX::Touch& touch) override;

private:
    bool pressed = false;
};
