#pragma once

#include "nxad/AdsEvents.h"

#include <cstdint>
#include <string>

namespace Events {
namespace Game {

/// A level has started.
struct LevelStarted {
    int32_t pack = 0;
    int32_t level = 0;
    /// 0 normal, 1 fruit challenge, 2 challenge.
    int32_t mode = 0;
};

/// The first update of a started level has run (no fields).
struct GameFirstFrameUpdated {};

/// A level has ended.
struct LevelCompleted {
    /// 0 won, 1 lost, 2 ended by a restart, 3 won in hint replay, 4 left from the pause screen.
    int32_t result = 0;
    /// 0 fresh start, 1 after a loss, 2 after a restart by the player, 3 hint replay.
    int32_t startKind = 0;
    int32_t ropesCut = 0;
};

/// A level restarts.
struct LevelRestarted {
    int32_t reason = 0;
    int32_t pack = 0;
    int32_t level = 0;
};

} // namespace Game

} // namespace Events
