#pragma once

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

/// The achievements the game evaluates itself. Until the achievements land it
/// only keeps the unlocked levels and count increases it was told, in order. Main thread only.
class Mok2LocalAchievements {
public:
    /// Created on first use.
    static Mok2LocalAchievements* instance();

    /// Re-evaluates the achievements that depend on the level.
    void onLevelUnlocked(int32_t pack, int32_t level);

    /// The levels told since the last clear, as (pack, level).
    const std::vector<std::pair<int32_t, int32_t>>& getRecordedUnlocks() const { return recordedUnlocks; }
    void clearRecordedUnlocks() { recordedUnlocks.clear(); }

    /// Adds delta to the count achievement of that name ("acBaloons100", "acGremlins100", ...).
    void increaseCount(const std::string& name, int32_t delta);
    const std::vector<std::pair<std::string, int32_t>>& getRecordedCounts() const { return recordedCounts; }
    void clearRecordedCounts() { recordedCounts.clear(); }

    /// Grants the once-only achievement of that name ("acTipTongue", ...).
    void achieve(const std::string& name);
    const std::vector<std::string>& getRecordedAchieved() const { return recordedAchieved; }
    void clearRecordedAchieved() { recordedAchieved.clear(); }

    /// Sets the value of the percent achievement of that name ("acForestPerfect": the pack's stars of 72).
    void setPercent(const std::string& name, int32_t value);
    const std::vector<std::pair<std::string, int32_t>>& getRecordedPercents() const { return recordedPercents; }
    void clearRecordedPercents() { recordedPercents.clear(); }

private:
    std::vector<std::pair<std::string, int32_t>> recordedPercents;
    std::vector<std::pair<int32_t, int32_t>> recordedUnlocks;
    std::vector<std::string> recordedAchieved;
    std::vector<std::pair<std::string, int32_t>> recordedCounts;
};
