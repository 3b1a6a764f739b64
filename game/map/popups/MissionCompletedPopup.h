#pragma once

#include "game/level/hud/GiftPopup.h"
#include "game/online/Rewards.h"

#include <cstdint>
#include <string>

class VBox;
class ZString;

/// The reward of a completed mission: title, the mission's row marked collected, the chest opening on the reward's
/// icon and count, and an OK button (id 0) that closes the chest and then the popup. The map grants the reward it
/// shows once the popup has gone.
class MissionCompletedPopup : public GiftPopup {
public:
    /// Constructed, count 1, not initialised.
    static MissionCompletedPopup* alloc();
    const char* className() const override { return "MissionCompletedPopup"; }

    using Mok2Popup::initWith;
    /// The reward shown (and then granted), the mission's text and its id; the popup, not shown.
    MissionCompletedPopup* initWith(const Rewards::Result& newReward, ZString* description, int32_t id);
    /// The sponsor's banner opens its link; the other buttons as a gift popup's.
    void onButtonPressed(int32_t buttonId) override;

    /// The icon quad of a reward type, the store's customization icon for items; −1 when it has none.
    static ResourceId rewardIcon(const Rewards::Result& reward);

    Rewards::Result reward;
    int32_t missionId = 0;
    int32_t rewardType = 0;
    std::string itemName;
    VBox* content = nullptr;
    /// The sponsor's link; empty without a sponsor.
    ZString* sponsorLink = nullptr;
    int32_t sponsorCampaign = 0;

    void dealloc() override;

private:
    MissionCompletedPopup() = default;
    void addMissionRow(ZString* description);
    void addGift();
};
