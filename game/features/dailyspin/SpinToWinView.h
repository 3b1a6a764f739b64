#pragma once

#include "game/features/dailyspin/DailySpinFtpController.h"

/// Stand-in of the spin-to-win screen until it exists: like the daily-gift stand-in, it
/// closes (deactivates) on a tap.
class SpinToWinView : public DailySpinFtpController {
public:
    /// Autoreleased, not initialised.
    static SpinToWinView* create();
    const char* className() const override { return "SpinToWinView"; }
};
