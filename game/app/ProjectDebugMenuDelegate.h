#pragma once

#include "game/devtools/MenuDelegate.h"

namespace mok2 {

/// The product's look of the developer menu: grey pages, big-font labels,
/// blue caption buttons, and pages put over the innermost active view.
class ProjectDebugMenuDelegate : public mok::debugmenu::MenuDelegate {
public:
    /// Light grey, 90 per cent opaque.
    RGBAColor backgroundColor() override { return {0.85f, 0.85f, 0.85f, 0.9f}; }
    /// Mid grey, opaque.
    RGBAColor barColor() override { return {0.6f, 0.6f, 0.6f, 1.0f}; }
    BaseElement* createLabel(const std::string& text) override;
    BaseElement* createButton(const std::string& title, std::function<void()> action) const override;
    /// The last child of the deepest active view of the root view, so it lies above the rest.
    void present(BaseElement* page) override;
};

} // namespace mok2
