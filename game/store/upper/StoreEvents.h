#pragma once

#include <cstdint>

namespace Events::Sponsorship {

/// A sponsorship card was shown; the store's place code is 3.
struct Shown {
    int32_t place = 0;
    int32_t campaign = 0;
};

/// A sponsorship card was pressed.
struct Pressed {
    int32_t place = 0;
    int32_t campaign = 0;
};

} // namespace Events::Sponsorship
