#pragma once

#include "nxkit/ui/View.h"

/// Stand-in of the spin-to-win screen until it exists: closes (deactivates) on a tap.
class SpinToWinView : public View {
public:
    /// Autoreleased, not initialised.
    static SpinToWinView* create();
    const char* className() const override { return "SpinToWinView"; }
    bool onTouchDown(const NX::Touch& touch) override;
    bool onTouchUp(const NX::Touch& touch) override;

private:
    bool pressed = false;
};
