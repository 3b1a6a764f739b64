#pragma once

#include <cstdint>

inline constexpr int32_t kLevelResourceRows = 198;
inline constexpr int32_t kLevelResourceSlots = 33;

/// Row pack × 24 + level: the resource numbers of the level-element resources that level
/// needs, then -1 in every remaining slot (the 33rd always). Constant data, filled before
/// any code runs.
extern const int64_t LevelResourceTable[kLevelResourceRows][kLevelResourceSlots];
