#pragma once

#include <cstdint>

namespace Events {

/// Posted when a level's status is written with its unlocked bit and the writer asks to tell.
struct LevelUnlocked {
    int32_t pack = 0;
    int32_t level = 0;
};

} // namespace Events
