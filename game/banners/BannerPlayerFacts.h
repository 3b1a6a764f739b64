#pragma once

#include <cstdint>
#include <functional>

/// What the banner systems read of the player's progress and purchases, which live in
/// the shell above them; the product's start-up points these at its own accessors.
struct BannerPlayerFacts {
    static inline std::function<int32_t()> completedLevels = [] { return 0; };
    /// The player bought the removal of ads.
    static inline std::function<bool()> adsDisabled = [] { return false; };
};
