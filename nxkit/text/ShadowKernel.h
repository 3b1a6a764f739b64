#pragma once

#include <cstdint>
#include <vector>

#include <glm/vec2.hpp>

namespace NX3 {

/// Elliptical spread of a glyph shadow, reaching farther towards the offset than against it.
/// Each quarter is a quarter ellipse with its own semi-axes; cells on the ellipse get half weight.
class ShadowKernel {
public:
    /// offset in pixels.
    ShadowKernel(glm::vec2 offset, float intensity);

    int32_t getWidth() const { return right - left + 1; }
    int32_t getHeight() const { return bottom - top + 1; }
    /// Cell (x, y), left <= x <= right, top <= y <= bottom.
    float weight(int32_t x, int32_t y) const;

    /// Row by row from the top, each row from the left.
    std::vector<float> weights;
    int32_t left = 0;
    int32_t right = 0;
    int32_t top = 0;
    int32_t bottom = 0;
};

} // namespace NX3
