#pragma once

#include <cstdint>

/// A closed gate of the map as its popup reads it. The map has no gates until the map model lands, so the values
/// are whatever the caller (a test for now) puts here.
struct GatesNode {
    /// Medals the player needs in all to pass.
    int32_t requiredMedals = 0;
    /// Coins that open the gate at once.
    int32_t cost = 0;
    /// 0 when open, −1 when no countdown runs, otherwise the seconds left.
    int32_t remainingWait = -1;
};
