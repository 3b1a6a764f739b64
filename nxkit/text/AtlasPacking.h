#pragma once

#include <cstdint>

namespace NX3 {

/// A rectangle to place on an atlas page.
struct AtlasRequest {
    int32_t width = 0; ///< pixels, at least 1
    int32_t height = 0; ///< pixels, at least 1
    int32_t alignment = 1; ///< placed x and y are multiples of it

    /// Distance from v (at least 0) up to the next multiple of the alignment (0 when v is one).
    /// Inline, with a mask for power-of-two alignments: the packer asks for it for every node it tests.
    int32_t alignmentGap(int32_t v) const
    {
        return (alignment & (alignment - 1)) == 0 ? -v & (alignment - 1) : (alignment - v % alignment) % alignment;
    }
};

/// Where a request went; page -1 means it was not placed.
struct AtlasPlacement {
    int32_t x = 0;
    int32_t y = 0;
    int32_t rotation = 0; ///< degrees clockwise: 0, 90, 180 or 270
    int32_t page = -1;
};

} // namespace NX3
