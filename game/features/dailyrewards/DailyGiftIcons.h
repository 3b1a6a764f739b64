#pragma once

#include "game/online/Rewards.h"
#include "nxkit/core/ResourceId.h"

#include <cstdint>

/// The daily gift's pictures of a reward: the small icon of a day cell, the large one of the chest day and the
/// bonus message, and the candy that brings a bonus. A quad of −1 means no picture.
namespace DailyGiftIcons {

/// Coins, the four boosters and the three store items the gift can pay; none for anything else.
ResourceId rewardIcon(const Rewards::Result& reward);
/// The large picture; the balloons, bombs and store items keep their small one.
ResourceId rewardBigIcon(const Rewards::Result& reward);
/// 0.62 for balloons, 0.65 for bombs, 1 for every other type.
float rewardIconScale(int32_t type);
/// The selected candy skin that gives a bonus of the type; none for other types.
ResourceId candyProducts(int32_t bonusType);

} // namespace DailyGiftIcons
