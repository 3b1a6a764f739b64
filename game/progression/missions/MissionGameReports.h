#pragma once

/// The missions' side of the world's, the wallet's and the level's reports: each report becomes the game
/// events the missions have always counted, told to the mission manager in the same frame.
namespace MissionGameReports {

/// Subscribes on the process-wide bus, once for each bus; the mission manager calls it when
/// it is made, and the achievements before they subscribe, so they hear a shared report first.
void install();

} // namespace MissionGameReports
