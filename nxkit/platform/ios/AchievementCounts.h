#pragma once

#include <cstdint>

struct AchievementCounts {
    /// Completed at the game service; while signed out or without a client, those whose stored progress is complete.
    int32_t unlocked = 0;
    /// Every achievement registered in this process.
    int32_t total = 0;
};

/// What the progress screens show as "unlocked of total". Never creates the
/// game-service client. Main thread only.
AchievementCounts getAchievementCounts();
