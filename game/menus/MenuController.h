#pragma once

#include "game/shell/view/ColourScreen.h"
#include "nxkit/ui/ButtonDelegate.h"

/// Stand-in until the screen is built: its colour and name, and a store button; preloading queues its resource
/// groups.
class MenuController : public ColourScreen, public ButtonDelegate {
public:
    /// Autoreleased, not initialised.
    static MenuController* create();
    /// Queues the screen's resource groups on the application's resource manager.
    static void preloadResources();

    const char* className() const override { return "MenuController"; }
    View* initWithParent(View* parent) override;
    void onActivated() override;
    /// The store button opens the store as child view 4.
    void onButtonPressed(int32_t buttonId) override;

    static constexpr int32_t kStoreChild = 4;
    static constexpr int32_t kStoreButton = 1;
};
