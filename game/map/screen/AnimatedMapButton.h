#pragma once

#include "nxkit/ui/BaseElement.h"

#include <functional>

/// A feature's button on the map that enters and calls for attention. The map hangs its attention marker on the
/// content and points its tutorial at it.
class AnimatedMapButton : public BaseElement {
public:
    /// The part that moves when the button appears or calls for attention; null: the button itself.
    virtual BaseElement* getContent() = 0;
    /// The button's first entrance; done (may be empty) runs when it is over.
    virtual void appear(const std::function<void()>& done) = 0;
    /// One call for attention; done (may be empty) runs when it is over.
    virtual void attract(const std::function<void()>& done) = 0;

    /// What a press does, set by whoever made the button.
    std::function<void()> onPress;
};
