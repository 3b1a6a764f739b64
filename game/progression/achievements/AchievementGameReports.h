#pragma once

#include <cstdint>

/// The achievements' side of the world's, the progress's and the level's reports: each report advances
/// the achievement it always advanced, in the same frame.
namespace AchievementGameReports {

/// Subscribes on the process-wide bus, once for each bus, after the missions: a report both
/// count reaches the achievements first (the bus calls its newest subscriber first), as the
/// world told them before. The first achievement made and the local achievements call it.
void install();

/// A won level of the pack: its perfect-play achievement takes the pack's stars, and the completion one comes with
/// its last level. Nothing for a pack without them.
void reportPackAchievements(int32_t pack);

} // namespace AchievementGameReports
