#pragma once

#include <cstdint>

/// The numbers of the level being played, as the level world's record keeps them.
struct LevelTally {
    int32_t gameMode = 0;
    int32_t stars = 0;
    int32_t powerUpsUsed = 0;
    int32_t balloonsUsed = 0;
    int32_t bombsUsed = 0;
    int32_t teleportsUsed = 0;
    int32_t hintsUsed = 0;
};

/// Where the model reads the tally without seeing the world: the world's record sets it when it
/// is made. Until then there is no level, and the tally is all zeros.
void setLevelTallySource(LevelTally (*source)());
LevelTally currentLevelTally();
