#pragma once

#include "game/devtools/MenuDelegate.h"
#include "game/devtools/Section.h"

#include <memory>

namespace mok::debugmenu {

/// The developer menu service: the root page "Debug Menu" that every module
/// adds its page to, and the product's delegate, which it owns. Main thread only.
class Menu {
public:
    explicit Menu(std::unique_ptr<MenuDelegate> delegate);

    /// Appends a page to the root page.
    void addSection(std::shared_ptr<Section> section);

    const std::shared_ptr<Section>& getRoot() const { return root; }
    MenuDelegate& getDelegate() const { return *delegate; }

private:
    std::unique_ptr<MenuDelegate> delegate;
    std::shared_ptr<Section> root;
};

} // namespace mok::debugmenu
