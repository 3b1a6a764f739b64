#pragma once

#include "game/menus/CommonGiftPopup.h"
#include "nxkit/core/ResourceId.h"

struct ChestReward;

/// A chest's reward: the gift title with the reward's icon and count; a store item shows its own icon and no
/// count.
class ChestGiftPopup : public CommonGiftPopup {
public:
    static ChestGiftPopup* alloc() { return new ChestGiftPopup(); }
    const char* className() const override { return "ChestGiftPopup"; }

    using CommonGiftPopup::initWith;
    ChestGiftPopup* initWith(const ChestReward& reward);

    /// The store quad of a reward type (1 coins, 2 balloons, 3 teleports, 4 bombs, 5 hints); false for the others.
    static bool iconOfType(int32_t type, ResourceId& icon);
    /// Type 6, a store item (hat, candy skin, finger trace).
    static constexpr int32_t kStoreItem = 6;

private:
    ChestGiftPopup() = default;
};
