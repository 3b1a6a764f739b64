#pragma once

#include "nxkit/ui/BaseElement.h"

class ButtonDelegate;

/// An invisible area that reports every tap inside it (down then up) to its
/// button delegate with its id, and swallows the touches.
class TouchElement : public BaseElement {
public:
    /// Autoreleased; delegate not owned.
    static TouchElement* create(float width, float height, ButtonDelegate* delegate, int32_t buttonId);

    const char* className() const override { return "TouchElement"; }
    bool onTouchDown(const NX::Touch& touch) override;
    bool onTouchUp(const NX::Touch& touch) override;

private:
    ButtonDelegate* delegate = nullptr;
    int32_t buttonId = 0;
    bool pressed = false;
};
