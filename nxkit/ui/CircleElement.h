#pragma once

#include "nxkit/ui/BaseElement.h"

/// An untextured ellipse filling the element's rectangle, or the outline of
/// the largest circle that fits at its top-left corner, in the current colour.
class CircleElement : public BaseElement {
public:
    /// Constructed, initialised and autoreleased.
    static CircleElement* create();

    CircleElement* init() override;
    const char* className() const override { return "CircleElement"; }
    void draw() override;
    BaseElement* copy(bool copyChildren, bool copyTimelines, bool timelineArgument) override;

    /// 1 draws a filled ellipse, 0 a circle outline.
    uint8_t filled = 0;
    int32_t segments = 0;
};
