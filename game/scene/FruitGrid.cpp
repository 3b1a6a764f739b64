/*
 * Lays out the grid column by column, giving each cell a position, one of three kinds and a packed
 * id.
 */
#include "game/scene/FruitGrid.h"

namespace {

const int32_t kColumns = 11;
const int32_t kRows = 12;

} // namespace

std::vector<FruitCell> fruitGridCells(float width, float height)
{
    const float cw = width / static_cast<float>(kColumns);
    const float rh = height / static_cast<float>(kRows);
    std::vector<FruitCell> cells;
    cells.reserve(kColumns * kRows);
    for (int32_t i = 0; i < kColumns; ++i) {
        const bool even = i % 2 == 0;
        for (int32_t j = 0; j < kRows; ++j) {
            FruitCell cell;
            cell.x = cw * (static_cast<float>(i) + 0.5f) + 1.8f * static_cast<float>(i);
            // On a 640 by 960 screen rows are 80 apart: the first cell of column 0 lies at 50 + 40
            // = 90, that of column 1 at 50 - 4.5 = 45.5.
            cell.y = rh * static_cast<float>(j) + 50.0f + (even ? rh / 2.0f : 0.0f) - 4.5f * static_cast<float>(i);
            cell.kind = even ? (j + 2) % 3 : j % 3;
            // Column 1, row 2 gives 0x0000000200000001.
            cell.id = static_cast<int64_t>(static_cast<uint64_t>(static_cast<uint32_t>(i)) |
                                           (static_cast<uint64_t>(static_cast<uint32_t>(j)) << 32));
            cells.push_back(cell);
        }
    }
    return cells;
}
