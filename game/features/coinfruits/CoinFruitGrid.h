#pragma once

#include <array>
#include <cstdint>
#include <string>

namespace Json {
class Value;
}

namespace mok2::coinfruits {

/// One cell of a level's fruit grid.
struct GridCell {
    int32_t row = 0;
    int32_t column = 0;
};

/// The coin fruits of one level: 11 rows by 12 columns, 0 not collected, 1
/// collected. Stored as {"coin_collected":{"<row>":[<columns>...]}}; a stored text
/// is taken whole or not at all.
class CoinFruitGrid {
public:
    static constexpr int32_t kRows = 11;
    static constexpr int32_t kColumns = 12;

    /// Outside the grid: nothing.
    void markCollected(GridCell cell);
    /// Outside the grid: false.
    bool isCollected(GridCell cell) const;
    int32_t countCollected() const;

    /// The compact JSON text, members in ascending key order.
    std::string toJson() const;
    /// An empty grid for an empty, unparsable or invalid text; all but the empty one are logged.
    static CoinFruitGrid fromJson(const std::string& text);

private:
    static bool contains(GridCell cell);
    /// False at the first member that does not fit; the cells are then partly set.
    bool readStates(const Json::Value& root);

    std::array<std::array<int32_t, kColumns>, kRows> cells{};
};

} // namespace mok2::coinfruits
