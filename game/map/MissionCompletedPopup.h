#pragma once

#include "game/online/Rewards.h"
#include "nxkit/ui/BaseElement.h"

#include <cstdint>

class ZString;

/// Stand-in until the map's popups are built: a dimmed card with the completed mission's
/// text and the reward it pays; the map screen closes it on a tap and claims that reward.
class MissionCompletedPopup : public BaseElement {
public:
    /// Constructed, count 1, not initialised.
    static MissionCompletedPopup* alloc();
    const char* className() const override { return "MissionCompletedPopup"; }
    /// The reward shown (and then granted), the mission's text and its id.
    MissionCompletedPopup* initWith(const Rewards::Result& newReward, ZString* description, int32_t id);

    Rewards::Result reward;
    int32_t missionId = 0;

private:
    MissionCompletedPopup() = default;
};
