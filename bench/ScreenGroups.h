#pragma once

// The resource groups the game's screens load, for the benchmarks that draw one screen without the whole game: a
// screen's elements then find every file they open in play.
#include "nxbuild_generated/ResourceDefinitions.h"

#include <cstdint>
#include <vector>

using ResourceGroups = std::vector<const std::vector<int64_t>*>;

/// What the start-up loads for the whole run, and the level screen beside it (the intro and the classic result
/// screen left out: the benchmarks show neither).
inline const ResourceGroups kLevelScreenGroups{
    &GROUP_common, &GROUP_game, &GROUP_level_element, &GROUP_map_common, &GROUP_cross_promotion};

/// What the start-up loads for the whole run, and the main menu beside it (its music left out: nothing plays).
inline const ResourceGroups kMenuScreenGroups{&GROUP_common, &GROUP_main_menu, &GROUP_menu_background,
    &GROUP_end_game_popup, &GROUP_daily_spin, &GROUP_map_common};

/// The menu's, and the groups the spin-to-win screen loads on opening over it (its own load finds no application
/// outside the game).
inline const ResourceGroups kSpinWheelGroups = [] {
    ResourceGroups groups = kMenuScreenGroups;
    groups.push_back(&GROUP_spin_to_win);
    return groups;
}();
