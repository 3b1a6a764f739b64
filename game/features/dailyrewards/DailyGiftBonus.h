#pragma once

#include "game/online/Rewards.h"

#include <optional>

/// The daily gift's bonus for a selected special candy skin: the first selected skin of the table gives one
/// booster; none when no bonus skin is selected.
std::optional<Rewards::Result> dailyGiftBonusForSelectedSkin();
