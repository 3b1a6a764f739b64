#pragma once

#include <cstdint>
#include <string>

namespace Events {

/// What an ad event carries. The bottom banner sends kind 0 and its placement;
/// the other fields belong to the full-screen ads and stay zero or empty for it.
struct AdReport {
    int32_t kind = 0;
    int32_t placement = 0;
    int32_t value = 0;
    bool flag = false;
    std::string bannerId;
    int32_t code = 0;
};

/// An ad was on screen.
struct AdsAdWatched : AdReport {};

/// The player pressed an ad.
struct AdsAdPressed : AdReport {};

} // namespace Events
