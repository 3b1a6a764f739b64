#pragma once

#include "game/shell/view/ColourScreen.h"

/// Stand-in until the screen is built: its colour and name; preloading queues its resource groups.
class MapSelectController : public ColourScreen {
public:
    /// Autoreleased, not initialised.
    static MapSelectController* create();
    /// Queues the screen's resource groups on the application's resource manager.
    static void preloadResources();

    const char* className() const override { return "MapSelectController"; }
    View* initWithParent(View* parent) override;
};
