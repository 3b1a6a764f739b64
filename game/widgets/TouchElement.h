#pragma once

#include "nxkit/ui/BaseElement.h"

#include <cstdint>

class ButtonDelegate;

/// An invisible element that reports a touch-down inside its rectangle to a
/// button delegate with its own id, as a button would.
class TouchElement : public BaseElement {
public:
    /// Values of `hitMode`; any other value never hits.
    enum : int32_t {
        /// The touch rectangle, and only while more than half of its width is on the design screen.
        HIT_RECTANGLE = 0,
        /// The element's own hit test.
        HIT_ELEMENT = 1,
    };

    /// Added to (drawX, drawY, width, height) to form the touch rectangle.
    struct RectAdjust {
        float dx = 0.0f;
        float dy = 0.0f;
        float dw = 0.0f;
        float dh = 0.0f;
    };

    /// Constructed, initialised and autoreleased.
    static TouchElement* create();

    const char* className() const override { return "TouchElement"; }
    /// Children first; then the hit test of `hitMode`. A hidden parent hides the element from touches.
    bool onTouchDown(const NX::Touch& touch) override;

    int32_t hitMode = HIT_RECTANGLE;
    int32_t buttonId = 0;
    RectAdjust hitRectAdjust;
    /// Not owned; may be null.
    ButtonDelegate* delegate = nullptr;

protected:
    TouchElement() = default;

private:
    bool hits(const NX::Touch& touch);
};
