/*
 * Converts design pixels to physics metres: (400, 100) becomes (2, 0.5).
 */
#pragma once

#include "nxkit/core/Vector.h"

#include <vector>

/// Design pixels per physics metre.
inline constexpr float kPixelsPerMetre = 200.0f;

inline Vector toWorldVector(Vector v)
{
    return Vector{v.x / kPixelsPerMetre, v.y / kPixelsPerMetre};
}

// Works on its own copy, so the caller's points stay in pixels.
inline std::vector<Vector> toWorldVectors(std::vector<Vector> points)
{
    for (Vector& p : points)
        p = toWorldVector(p);
    return points;
}
