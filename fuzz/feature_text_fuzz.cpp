// Stored texts of the feature modules, as a damaged preferences file or another
// device may hold them: a coin-fruit grid is taken whole or not at all and writes
// back to what it read; a rate-me level list reads every piece as a number.
#include "game/features/coinfruits/CoinFruitGrid.h"
#include "game/features/rateme/LevelList.h"

#include <cstdint>
#include <cstdlib>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const std::string text(reinterpret_cast<const char*>(data), size);
    const auto grid = mok2::coinfruits::CoinFruitGrid::fromJson(text);
    const std::string stored = grid.toJson();
    const auto back = mok2::coinfruits::CoinFruitGrid::fromJson(stored);
    if (back.toJson() != stored || back.countCollected() != grid.countCollected())
        std::abort();
    const auto levels = mok2::rateme::readLevelList(text);
    if (mok2::rateme::readLevelList(mok2::rateme::joinLevelList(levels)) != levels)
        std::abort();
    return 0;
}
