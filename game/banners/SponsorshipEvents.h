#pragma once

#include <cstdint>

/// A sponsor's art was shown or pressed at a place: 0 the daily gift, 1 its popup, 2 the store banner, 3 the
/// sponsor's gift card in the store's special offers, 4 the mission panel; `bannerId` is the campaign's id.
namespace Events::Sponsorship {

struct Shown {
    int32_t place = 0;
    int32_t bannerId = 0;
};

struct Pressed {
    int32_t place = 0;
    int32_t bannerId = 0;
};

} // namespace Events::Sponsorship
