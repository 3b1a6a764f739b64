#pragma once

#include <cstdint>

namespace Events::Sponsorship {

/// A sponsor's art was shown at a place (0 the daily gift, 1 its popup, 4 the mission panel).
struct Shown {
    int32_t place = 0;
    int32_t bannerId = 0;
};

/// The player pressed a sponsor's art at a place.
struct Pressed {
    int32_t place = 0;
    int32_t bannerId = 0;
};

} // namespace Events::Sponsorship
