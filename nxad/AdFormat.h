#pragma once

#include <cstdint>

namespace nxad {

/// Kinds of ad a network serves; 1 is a third format no network here declares.
enum class AdFormat : int32_t {
    Interstitial = 0,
    Banner = 2,
};

} // namespace nxad
