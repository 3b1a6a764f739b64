#pragma once

#include "nxkit/core/ResourceId.h"
#include "nxkit/ui/BaseElement.h"

class AnimatedButtonEx;
class ButtonDelegate;
class ZString;

/// A round icon button that may wear a badge with a short text (a count) where the art puts it. Changing the
/// images replaces the inner button; the element takes its size.
class ButtonWithBadge : public BaseElement {
public:
    /// Autoreleased, not initialised.
    static ButtonWithBadge* create() { return autoreleased(new ButtonWithBadge()); }

    const char* className() const override { return "ButtonWithBadge"; }

    using BaseElement::init;
    /// Keeps the delegate and the id for the inner button.
    ButtonWithBadge* init(ButtonDelegate* delegate, int32_t id);
    /// A null text shows no badge.
    void setImages(ResourceId icon, ResourceId badge, ZString* text);

    /// A child; null before `setImages`.
    AnimatedButtonEx* innerButton = nullptr;
    /// Not owned.
    ButtonDelegate* innerDelegate = nullptr;
    int32_t buttonId = 0;

protected:
    ButtonWithBadge() = default;
    template <class T>
    static T* autoreleased(T* element)
    {
        element->autorelease();
        return element;
    }
};
