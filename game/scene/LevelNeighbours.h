#pragma once

#include <cstdint>

class ZDictionary;

/// What the level asks of the subsystems around it (the shell's progress,
/// energy, game design, developer switch and preferences), in one place.
namespace LevelNeighbours {

int32_t currentPack();
int32_t currentLevel();
/// 1 while the map's own levels are played, 2 under the development level picker; 0 until the root
/// controller tells.
int32_t levelsMode();
void setLevelsMode(int32_t mode);
bool isCurrentLevelCompleted();
/// Whether a win of the current level already took its clover.
bool isCurrentLevelCloverCollected();
bool isLevelModeDone(int32_t pack, int32_t level, int32_t mode);
bool isEnergyUnlimited();
bool isEnergyEmpty();
void markFruitChallengeTutorialPlayed();
bool isDebugEnabled();
bool getBooleanPreference(const char* key);
void setBooleanPreference(const char* key, bool value);

/// A fresh autoreleased copy of a game-design entry; null when there is none.
ZDictionary* copyDesign(const char* id);
/// Replaces a game-design entry (the level's "level_design" node does).
void setDesign(const char* id, const ZDictionary* parameters);
void setLevelDesign(const ZDictionary* parameters);

} // namespace LevelNeighbours
