#pragma once

#include "nxkit/ui/RectangleElement.h"

/// A rectangle kept as large as the screen that swallows every touch reaching
/// it: nothing below it, and none of its children, can be touched.
class IgnoringRectangleElement : public RectangleElement {
public:
    /// Constructed, initialised and autoreleased.
    static IgnoringRectangleElement* create();

    /// Filled white, centred, colour not passed to children, attached to the
    /// whole screen so every layout pass resizes it.
    IgnoringRectangleElement* init() override;
    const char* className() const override { return "IgnoringRectangleElement"; }
    bool onTouchDown(const NX::Touch& touch) override;
    bool onTouchUp(const NX::Touch& touch) override;
    bool onTouchMove(const NX::Touch& touch) override;

protected:
    IgnoringRectangleElement() = default;
};
