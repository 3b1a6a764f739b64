#pragma once

#include <cstdint>
#include <utility>
#include <vector>

/// The achievements the game evaluates itself. Until the achievements land it
/// only keeps the unlocked levels it was told, in order. Main thread only.
class Mok2LocalAchievements {
public:
    /// Created on first use.
    static Mok2LocalAchievements* instance();

    /// Re-evaluates the achievements that depend on the level.
    void onLevelUnlocked(int32_t pack, int32_t level);

    /// The levels told since the last clear, as (pack, level).
    const std::vector<std::pair<int32_t, int32_t>>& getRecordedUnlocks() const { return recordedUnlocks; }
    void clearRecordedUnlocks() { recordedUnlocks.clear(); }

private:
    std::vector<std::pair<int32_t, int32_t>> recordedUnlocks;
};
