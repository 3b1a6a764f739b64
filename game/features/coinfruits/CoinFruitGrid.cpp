/*
 * Holds one level's grid of coin fruits in memory and converts it to and from the JSON text in
 * which it is stored. Marking and asking go through one bounds check, so a cell outside the grid
 * neither writes nor reads the array. Writing and reading share one table of state names, so both
 * directions agree on the keys. Reading fills a local grid and hands it out after the whole text
 * has passed; a bad name, row or column gives an empty grid instead.
 */
#include "game/features/coinfruits/CoinFruitGrid.h"

#include "game/online/JsonFields.h"
#include "nxkit/core/Log.h"

#include <json/json.h>

namespace mok2::coinfruits {

namespace {

/// The cell states that the stored text names; 0 is never written.
struct CellStateName {
    int32_t state;
    const char* name;
};

// The number here must stay equal to the 1 that markCollected writes and that isCollected and
// countCollected test.
const CellStateName kStateNames[] = {{1, "coin_collected"}};

const CellStateName* findStateName(const std::string& name)
{
    for (const CellStateName& entry : kStateNames) {
        if (name == entry.name)
            return &entry;
    }
    return nullptr;
}

/// A decimal row number "0" to "10", nothing else (no sign, no blanks, no leading zeros).
int32_t readRow(const std::string& name)
{
    for (int32_t row = 0; row < CoinFruitGrid::kRows; ++row) {
        if (name == std::to_string(row))
            return row;
    }
    return -1;
}

// A real number without a fraction passes too: 3.0 counts as column 3, 3.5 is refused. The upper
// bound is exclusive, so 11 is the last column.
bool isColumn(const Json::Value& value)
{
    return value.isIntegral() && !value.isBool() && value.asLargestInt() >= 0 &&
           value.asLargestInt() < CoinFruitGrid::kColumns;
}

} // namespace

bool CoinFruitGrid::contains(GridCell cell)
{
    return cell.row >= 0 && cell.row < kRows && cell.column >= 0 && cell.column < kColumns;
}

void CoinFruitGrid::markCollected(GridCell cell)
{
    // The check comes before the casts, since a row of -1 would turn into a huge unsigned index.
    if (contains(cell))
        cells[static_cast<size_t>(cell.row)][static_cast<size_t>(cell.column)] = 1;
}

bool CoinFruitGrid::isCollected(GridCell cell) const
{
    return contains(cell) && cells[static_cast<size_t>(cell.row)][static_cast<size_t>(cell.column)] == 1;
}

int32_t CoinFruitGrid::countCollected() const
{
    int32_t count = 0;
    for (const auto& row : cells) {
        for (const int32_t state : row)
            count += state == 1 ? 1 : 0;
    }
    return count;
}

std::string CoinFruitGrid::toJson() const
{
    Json::Value root(Json::objectValue);
    for (const CellStateName& entry : kStateNames) {
        Json::Value rows(Json::objectValue);
        for (int32_t row = 0; row < kRows; ++row) {
            Json::Value columns(Json::arrayValue);
            for (int32_t column = 0; column < kColumns; ++column) {
                if (cells[static_cast<size_t>(row)][static_cast<size_t>(column)] == entry.state)
                    columns.append(column);
            }
            // Rows without a match are left out. Cells (2,0) and (2,5) give
            // {"coin_collected":{"2":[0,5]}}, an untouched grid {"coin_collected":{}}.
            if (!columns.empty())
                rows[std::to_string(row)] = columns;
        }
        root[entry.name] = rows;
    }
    Json::StreamWriterBuilder builder;
    builder["indentation"] = "";
    return Json::writeString(builder, root);
}

CoinFruitGrid CoinFruitGrid::fromJson(const std::string& text)
{
    CoinFruitGrid grid;
    if (text.empty())
        return grid;
    Json::Value root;
    // the shared reader also refuses nesting deep enough to make the library throw
    if (!JsonFields::parse(text, root)) {
        NX3::log(NX3::LogLevel::Warning, "CoinFruits", "Stored coin fruit grid is not JSON; read as empty");
        return {};
    }
    if (!root.isObject())
        return {};
    // Each failure below returns a fresh grid, not the partly filled one. With
    // {"coin_collected":{"2":[0,12]}} cell (2,0) is already set when 12 fails, and the result is
    // still empty.
    for (const std::string& stateName : root.getMemberNames()) {
        const CellStateName* entry = findStateName(stateName);
        const Json::Value& rows = root[stateName];
        if (!entry || !rows.isObject())
            return {};
        for (const std::string& rowName : rows.getMemberNames()) {
            const int32_t row = readRow(rowName);
            const Json::Value& columns = rows[rowName];
            if (row < 0 || !columns.isArray())
                return {};
            for (const Json::Value& column : columns) {
                if (!isColumn(column))
                    return {};
                // isColumn has checked the range, so the index fits; a repeated column just sets
                // the same cell again.
                grid.cells[static_cast<size_t>(row)][static_cast<size_t>(column.asInt())] = entry->state;
            }
        }
    }
    return grid;
}

} // namespace mok2::coinfruits
