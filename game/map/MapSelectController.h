#pragma once

#include "game/shell/view/ColourScreen.h"

class MissionCompletedPopup;

/// Stand-in until the screen is built: its colour and name; preloading queues its resource groups.
/// On entry it hands out the rewards of completed missions, one popup at a time: the reward
/// shown is the one a tap on the popup claims.
class MapSelectController : public ColourScreen {
public:
    /// Autoreleased, not initialised.
    static MapSelectController* create();
    /// Queues the screen's resource groups on the application's resource manager.
    static void preloadResources();

    const char* className() const override { return "MapSelectController"; }
    View* initWithParent(View* parent) override;
    void onActivated() override;
    bool onTouchDown(const NX::Touch& touch) override;
    bool onTouchUp(const NX::Touch& touch) override;

    /// The popup of the reward being handed out; null when none.
    MissionCompletedPopup* missionRewardPopup = nullptr;

private:
    /// The first completed, unrewarded mission's reward, drawn once and shown.
    void showNextMissionReward();
    /// Takes the popup down and claims the reward it showed.
    void missionRewardClosed();
};
