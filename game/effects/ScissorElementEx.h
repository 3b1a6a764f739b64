#pragma once

#include "nxkit/ui/BaseElement.h"

/// A clipping element: its children show only inside its own rectangle and
/// inside every clip that encloses it (the scissor boxes intersect), so a
/// gauge in a scrolling list stays within both.
class ScissorElementEx : public BaseElement {
public:
    /// Constructed, count 1, not initialised.
    static ScissorElementEx* alloc();
    /// Initialised, sized, anchors LEFT|TOP on both sides. Autoreleased.
    static ScissorElementEx* createWithSize(float width, float height);

    const char* className() const override { return "ScissorElementEx"; }
    /// Its own drawing and its children's inside the clip.
    void draw() override;

protected:
    ScissorElementEx() = default;
};
