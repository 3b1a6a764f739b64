#pragma once

#include <cstdint>

/// The energy pool. Until the economy lands only the current energy is read;
/// reset, clamp and refill change nothing. Main thread only.
class EnergyHelper {
public:
    /// ENERGY_CURRENT, 0 when never stored.
    static int32_t getCurrentEnergy();
    /// Until the economy lands: unlimited unless PREFS_ENERGY_ENABLED is set.
    static bool isUnlimited();
    /// No energy left to start a level with.
    static bool isEmpty();
    /// Resets the pool, refuel level and timestamp; firstRun also the refuel speed
    /// and the starting energy.
    static void resetEnergy(bool firstRun);
    /// Lowers the current energy to the limit when above it.
    static void clampEnergy();
    /// The per-frame refill step.
    static void update();
};
