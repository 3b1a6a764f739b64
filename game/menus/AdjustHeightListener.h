#pragma once

#include "nxkit/ui/ScreenSizeMgr.h"

/// Keeps one element's height following the screen's shape: its design y plus factor times the vertical margin
/// (half of what the screen is taller than the design height). Owns itself: it goes when its element leaves the
/// screen layout.
class AdjustHeightListener : public ScreenSizeMgr::Listener {
public:
    /// factor: −0.5 for elements of the upper part, +0.5 for the lower part.
    static void attach(BaseElement* element, float factor);
    /// Half the difference between the screen's height in design units and the design height.
    static float verticalMargin();

    void onScreenSizeChanged(BaseElement* element) override;
    void onDetached(BaseElement* element) override;

private:
    AdjustHeightListener(float newFactor, float newBaseY) : factor(newFactor), baseY(newBaseY) {}

    float factor = 0.0f;
    float baseY = 0.0f;
};
