#pragma once

#include "game/widgets/Processing.h"

/// The menu curtain's dimming layer: it takes every touch like any dimming layer, and a tap below the curtain's
/// bottom edge (less 40) while the curtain is fully down rolls it up. The banner sets its colour; its fades never
/// play.
class BProcessing : public Processing {
public:
    /// Autoreleased; `Processing::initWith` follows.
    static BProcessing* alloc();
    const char* className() const override { return "BProcessing"; }
    bool onTouchDown(const NX::Touch& touch) override;
    void timelineFinished(Timeline*) override {}

protected:
    BProcessing() = default;
};
