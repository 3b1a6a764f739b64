#pragma once

#include <cstdint>
#include <string>

/// The platform leaderboards of the map packs: each holds the pack's total normal-mode score.
namespace PackLeaderboard {

/// The board of a map pack, "bundle.board"; empty above pack 6.
std::string packLeaderboardId(int32_t pack);
/// Reports a pack's total score to its board; nothing for packs above 6.
void submitPackScore(int32_t score, int32_t pack);
/// The normal-mode scores of the pack's levels; 0 when any is beyond what a level can give.
int32_t packTotalScore(int32_t pack);
/// Subscribes on the process-wide bus, once for each bus: a won level that beat its stored best score sends its
/// pack's total. The app calls it at start-up.
void install();

} // namespace PackLeaderboard
