#pragma once

#include <cstdint>
#include <ostream>
#include <string>

namespace NX3::Bms {

enum class InterstitialLocation : int32_t {
    BetweenLevels = 0,
    AfterLoad = 1,
};

/// The name banners list their locations by; empty for other values.
std::string interstitialLocationName(InterstitialLocation location);

/// "Location::BetweenLevels" or "Location::AfterLoad"; nothing for other values.
std::ostream& operator<<(std::ostream& out, InterstitialLocation location);

} // namespace NX3::Bms
