#pragma once

#include "nxkit/core/RGBAColor.h"

#include <functional>
#include <string>

class BaseElement;

namespace mok::debugmenu {

/// What the developer menu leaves to the product: the look of its pages and
/// where a finished page goes on screen.
class MenuDelegate {
public:
    virtual ~MenuDelegate() = default;
    /// A page's full-screen backdrop.
    virtual RGBAColor backgroundColor() = 0;
    /// A page's title bar and bottom bar.
    virtual RGBAColor barColor() = 0;
    /// A text element at its natural size, autoreleased.
    virtual BaseElement* createLabel(const std::string& text) = 0;
    /// A pressable element with the title that runs the action once per click, autoreleased.
    virtual BaseElement* createButton(const std::string& title, std::function<void()> action) const = 0;
    /// Puts a finished page on screen above everything shown.
    virtual void present(BaseElement* page) = 0;
};

} // namespace mok::debugmenu
