#pragma once

#include <cstdint>

/// What level progress asks of the level map. The map lies above the shell and installs itself when it is made
/// (the root makes it at start-up); until then progress knows no map.
class ProgressMap {
public:
    virtual ~ProgressMap() = default;
    virtual bool isNextLevelUnlocked(int32_t pack, int32_t level) = 0;
    /// The next level down the level's line; -1, -1 and false when there is none.
    virtual bool getNextLevel(int32_t pack, int32_t level, int32_t& outPack, int32_t& outLevel) = 0;
    virtual bool isLastLevel(int32_t pack, int32_t level) = 0;
    /// The level's number on the map; 0 when the map has no such level.
    virtual int32_t getLevelOrdinal(int32_t pack, int32_t level) = 0;
    /// Unlocks what follows the level.
    virtual void onLevelCompleted(int32_t pack, int32_t level) = 0;
    /// Every node forgets its stored state.
    virtual void resetNodeStates() = 0;

    /// The installed map, or null. Not owned.
    static ProgressMap* installed();
    static void install(ProgressMap* map);
};
