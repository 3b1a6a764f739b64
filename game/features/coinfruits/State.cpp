/*
 * Stores the player's side of the event in preferences: one JSON grid per level, a running coin
 * total and two flags. The constructor ties the flags to the popup events: the start popup turns
 * both on and the end popup clears only the running one. Layouts are converted to and from grids
 * on the way through, with nothing cached between calls.
 */
#include "game/features/coinfruits/State.h"

#include "game/features/coinfruits/Events.h"
#include "game/features/coinfruits/Queries.h"
#include "game/shell/EnergyHelper.h"
#include "nxkit/core/EventBus.h"
#include "nxkit/core/SaturatingAdd.h"
#include "nxkit/core/StringFormatter.h"
#include "nxkit/platform/ios/Prop.h"

namespace mok2::coinfruits {

namespace {

Prop<std::string> gridOf(int32_t pack, int32_t level)
{
    // Pack 0, level 5 gives PREFS_COIN_FRUITS_GRID_PACK_0_LEVEL_5. Changing the format would
    // orphan the grids players have already stored.
    return Prop<std::string>(NX3::formatString("PREFS_COIN_FRUITS_GRID_PACK_%1_LEVEL_%2", pack, level));
}

} // namespace

State::State()
{
    const auto bus = NX3::getEventBus();
    // Without a bus the popups no longer move the flags, but grids and coins still work.
    if (!bus)
        return;
    startShown = bus->subscribeVoid<events::StartPopupShown>([](const events::StartPopupShown&) {
        alreadySawEvent().set(true, false);
        eventActive().set(true, false);
        EnergyHelper::fillEnergy();
    });
    endShown = bus->subscribeVoid<events::EndPopupShown>(
        [](const events::EndPopupShown&) { eventActive().set(false, false); });
}

State::~State()
{
    startShown.unsubscribe();
    endShown.unsubscribe();
}

CoinFruitGrid State::loadCollectedCoins(int32_t pack, int32_t level) const
{
    return CoinFruitGrid::fromJson(gridOf(pack, level).get());
}

void State::saveCollectedCoins(const CoinFruitGrid& grid, int32_t pack, int32_t level) const
{
    gridOf(pack, level).set(grid.toJson(), false);
}

bool State::isCoinFruitLevel() const
{
    return coinfruits::isCoinFruitLevel();
}

CoinFruitLayout State::loadLayout(int32_t pack, int32_t level) const
{
    const CoinFruitGrid grid = loadCollectedCoins(pack, level);
    CoinFruitLayout layout;
    for (int32_t column = 0; column < CoinFruitLayout::kColumns; ++column) {
        for (int32_t row = 0; row < CoinFruitLayout::kRows; ++row) {
            if (grid.isCollected({column, row}))
                layout.mark(column, row);
        }
    }
    return layout;
}

void State::storeLayout(const CoinFruitLayout& layout, int32_t pack, int32_t level) const
{
    // Starts empty and replaces the stored grid, so a coin missing from the layout is forgotten,
    // not merged.
    CoinFruitGrid grid;
    for (int32_t column = 0; column < CoinFruitLayout::kColumns; ++column) {
        for (int32_t row = 0; row < CoinFruitLayout::kRows; ++row) {
            if (layout.isCollected(column, row))
                grid.markCollected({column, row});
        }
    }
    saveCollectedCoins(grid, pack, level);
}

void State::addBonusCoins(int32_t coins) const
{
    const Prop<int> total(kBonusCoinsKey);
    // A total near the int limit stops there instead of wrapping negative.
    total.set(saturatingAdd(total.get(), coins), false);
}

} // namespace mok2::coinfruits
