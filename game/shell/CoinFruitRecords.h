#pragma once

#include <array>
#include <cstdint>

/// Which coins of a level's fruit grid were taken: 11 columns of 12 rows, flag 1 where the coin of the
/// cell was collected.
struct CoinFruitLayout {
    static constexpr int32_t kColumns = 11;
    static constexpr int32_t kRows = 12;

    /// Outside the grid: nothing.
    void mark(int32_t column, int32_t row)
    {
        if (contains(column, row))
            flags[column][row] = 1;
    }
    /// Outside the grid: false.
    bool isCollected(int32_t column, int32_t row) const { return contains(column, row) && flags[column][row] == 1; }

    static bool contains(int32_t column, int32_t row)
    {
        return column >= 0 && column < kColumns && row >= 0 && row < kRows;
    }

    std::array<std::array<int32_t, kRows>, kColumns> flags{};
};

/// The coin-fruit records as the game scene uses them. The coin-fruits feature registers them in the
/// service locator; without them no level holds coin fruits.
class CoinFruitRecords {
public:
    virtual ~CoinFruitRecords() = default;
    /// The event is on and the current level holds coin fruits.
    virtual bool isCoinFruitLevel() const = 0;
    /// All cells uncollected when nothing valid is stored.
    virtual CoinFruitLayout loadLayout(int32_t pack, int32_t level) const = 0;
    virtual void storeLayout(const CoinFruitLayout& layout, int32_t pack, int32_t level) const = 0;
};
