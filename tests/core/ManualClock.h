#pragma once

#include <cmath>
#include <cstdint>

#include "nxkit/core/Clock.h"

/// A clock that moves only when the test moves it; feeds both the steady and the wall clock.
struct ManualClock {
    /// Moves both clocks forward by `seconds`.
    void advance(double seconds) { nanoseconds += static_cast<int64_t>(std::llround(seconds * 1e9)); }
    /// Moves only the wall clock (the user setting the device clock).
    void shiftWallClock(double seconds) { wallOffset += seconds; }

    NX3::SteadyClock steady()
    {
        return [this] { return nanoseconds; };
    }
    NX3::SystemClock system()
    {
        return [this] { return 1.7e9 + wallOffset + static_cast<double>(nanoseconds) / 1e9; };
    }

    int64_t nanoseconds = 0;
    double wallOffset = 0.0;
};
