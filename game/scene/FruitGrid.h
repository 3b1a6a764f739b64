#pragma once

#include <cstdint>
#include <vector>

/// One point of the fruit challenge's grid, in design pixels.
struct FruitCell {
    float x = 0.0f;
    float y = 0.0f;
    int32_t kind = 0;
    /// column in the low 32 bits, row in the high 32 bits
    int64_t id = 0;
};

/// The fruit challenge's 11 columns by 12 rows over a design screen, columns
/// staggered by half a row, kinds in diagonal bands.
std::vector<FruitCell> fruitGridCells(float width, float height);
