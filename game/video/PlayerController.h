#pragma once

#include "game/shell/view/ColourScreen.h"

/// Stand-in until the screen is built: its colour and name; preloading queues its resource groups.
class PlayerController : public ColourScreen {
public:
    /// Autoreleased, not initialised.
    static PlayerController* create();
    /// Queues the screen's resource groups on the application's resource manager.
    static void loadResources();

    const char* className() const override { return "PlayerController"; }
    View* initWithParent(View* parent) override;
};
