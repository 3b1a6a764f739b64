#pragma once

#include "nxkit/ui/BaseElement.h"

#include <functional>

namespace mok2::extralevels {

/// An event's button on the level map. The map sets what a press does and hangs its attention marker on the content.
class MapButton : public BaseElement {
public:
    const char* className() const override { return "ExtraLevelsMapButton"; }

    /// The part that moves when the button appears or calls for attention.
    virtual BaseElement* getContent() = 0;
    /// The button's first entrance; done (may be empty) runs when it is over.
    virtual void appear(const std::function<void()>& done) = 0;
    /// One call for attention; done (may be empty) runs when it is over.
    virtual void attract(const std::function<void()>& done) = 0;

    std::function<void()> onPress;
};

} // namespace mok2::extralevels
