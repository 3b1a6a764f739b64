#pragma once

#include "game/shell/view/ColourScreen.h"

/// Stand-in until the screen is built: its colour and name; preloading queues its resource groups.
class GameController : public ColourScreen {
public:
    /// Autoreleased, not initialised.
    static GameController* create();
    /// Queues the screen's resource groups on the application's resource manager.
    static void preloadResources();

    const char* className() const override { return "GameController"; }
    View* initWithParent(View* parent) override;

    /// The level opens paused (the application paused while switching into it).
    bool startPaused = false;
};
