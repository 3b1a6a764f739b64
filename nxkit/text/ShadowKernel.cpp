/*
 * Precomputes a grid of shadow weights from an offset: the full offset gives the reach on its own
 * side, half of it the reach on the other. Each cell is tested against the ellipse of its quarter
 * and stored at the index that weight reads back.
 */
#include "nxkit/text/ShadowKernel.h"

#include <cmath>

namespace NX3 {

namespace {

struct Extents {
    float negative = 0.0f;
    float positive = 0.0f;
};

Extents extentsOf(float c)
{
    // For 4 the extents are -2 and 4; for -4 they are -4 and 2.
    return { c < 0.0f ? c : -c / 2.0f, c > 0.0f ? c : -c / 2.0f };
}

int32_t awayFromZero(float v)
{
    return static_cast<int32_t>(v >= 0.0f ? std::ceil(v) : std::floor(v));
}

} // namespace

ShadowKernel::ShadowKernel(glm::vec2 offset, float intensity)
{
    const Extents ex = extentsOf(offset.x);
    const Extents ey = extentsOf(offset.y);
    left = awayFromZero(ex.negative);
    right = awayFromZero(ex.positive);
    top = awayFromZero(ey.negative);
    bottom = awayFromZero(ey.positive);
    weights.assign(static_cast<size_t>(getWidth()) * static_cast<size_t>(getHeight()), 0.0f);
    for (int32_t y = top; y <= bottom; ++y) {
        for (int32_t x = left; x <= right; ++x) {
            const float rx = x > 0 ? ex.positive : ex.negative;
            const float ry = y > 0 ? ey.positive : ey.negative;
            const float fx = static_cast<float>(x);
            const float fy = static_cast<float>(y);
            // The ellipse equation multiplied through by both squared axes, so a zero axis causes
            // no division. For offset (4, 4), cell (4, 0) has q = r = 64 and gets half.
            const float q = ry * ry * fx * fx + rx * rx * fy * fy;
            const float r = rx * rx * ry * ry;
            float w = 0.0f;
            // inside first: a tiny ellipse keeps its centre cell whole
            if (q < r) {
                w = intensity;
            } else if (std::fabs(q - r) < 0.00001f) {
                w = intensity / 2.0f;
            }
            weights[static_cast<size_t>((y - top) * getWidth() + (x - left))] = w;
        }
    }
}

float ShadowKernel::weight(int32_t x, int32_t y) const
{
    return weights[static_cast<size_t>((y - top) * getWidth() + (x - left))];
}

} // namespace NX3
