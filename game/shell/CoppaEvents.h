#pragma once

#include <cstdint>

namespace mok2::coppa::events {

/// The player confirmed an age (1 to 99) at the age gate.
struct AgeSelected {
    int32_t age = 0;
};

} // namespace mok2::coppa::events
