#pragma once

#include "nxkit/ui/BaseElement.h"

/// An untextured rectangle over the element's area, filled or outlined, in
/// `rectColor` multiplied with the inherited colour.
class RectangleElement : public BaseElement {
public:
    /// Constructed, initialised and autoreleased.
    static RectangleElement* create();

    RectangleElement* init() override;
    const char* className() const override { return "RectangleElement"; }
    void draw() override;
    BaseElement* copy(bool copyChildren, bool copyTimelines, bool timelineArgument) override;

    /// 1 fills the rectangle, 0 draws its outline.
    uint8_t filled = 0;
    RGBAColor rectColor;
};
