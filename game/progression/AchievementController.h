#pragma once

#include "game/shell/view/ColourScreen.h"

/// Stand-in until the screen is built: its colour and name; preloading queues its resource groups.
class AchievementController : public ColourScreen {
public:
    /// Autoreleased, not initialised.
    static AchievementController* create();
    /// Queues the screen's resource groups on the application's resource manager.
    static void preloadResources();

    const char* className() const override { return "AchievementController"; }
    View* initWithParent(View* parent) override;
};
