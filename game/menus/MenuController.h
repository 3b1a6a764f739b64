#pragma once

#include "game/shell/view/ColourScreen.h"

/// Stand-in until the screen is built: its colour and name; preloading queues its resource groups.
class MenuController : public ColourScreen {
public:
    /// Autoreleased, not initialised.
    static MenuController* create();
    /// Queues the screen's resource groups on the application's resource manager.
    static void preloadResources();

    const char* className() const override { return "MenuController"; }
    View* initWithParent(View* parent) override;
};
