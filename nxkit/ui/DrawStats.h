#pragma once

#include "nxkit/core/Matrix3.h"

#include <cstdint>

/// What the draws cost the rasterizer while counting is on (the screen benchmarks): draw calls, and the pixels
/// their triangles cover within the viewport, blended or written as they are. Lines and points count as draws
/// of no pixels. GL thread only.
struct DrawStats {
    bool counting = false;
    int64_t draws = 0;
    double pixels = 0.0;
    double blendedPixels = 0.0;

    static DrawStats& instance();
    /// Zeroes the counts, leaving counting as it is.
    void reset();
    /// One draw of count (x, y) points in the GL mode under the transform to clip space; nothing unless counting.
    void countDraw(const float* points, int32_t count, uint32_t mode, const Matrix3& transform, bool blended);
};
