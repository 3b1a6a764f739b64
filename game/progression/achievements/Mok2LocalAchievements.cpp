#include "game/progression/achievements/Mok2LocalAchievements.h"

Mok2LocalAchievements* Mok2LocalAchievements::instance()
{
    static Mok2LocalAchievements achievements;
    return &achievements;
}

void Mok2LocalAchievements::onLevelUnlocked(int32_t pack, int32_t level)
{
    recordedUnlocks.emplace_back(pack, level);
}

void Mok2LocalAchievements::increaseCount(const std::string& name, int32_t delta)
{
    recordedCounts.emplace_back(name, delta);
}

void Mok2LocalAchievements::achieve(const std::string& name)
{
    recordedAchieved.push_back(name);
}

void Mok2LocalAchievements::setPercent(const std::string& name, int32_t value)
{
    recordedPercents.emplace_back(name, value);
}
