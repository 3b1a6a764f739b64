/*
 * Lets the level and the map query and drive the coin fruits event without depending on its parts.
 * Calls go straight to the query functions, the registered services or the popup factories, and no
 * state is kept here.
 */
#include "game/features/coinfruits/ScreenHooks.h"

#include "game/features/coinfruits/Configuration.h"
#include "game/features/coinfruits/Popups.h"
#include "game/features/coinfruits/Queries.h"
#include "game/features/coinfruits/State.h"
#include "nxkit/core/Services.h"

namespace mok2::coinfruits {

bool ScreenHooks::isEnabled() const
{
    // The namespace qualifier matters: a bare isEnabled() would find this method and recurse
    // without end.
    return coinfruits::isEnabled();
}

bool ScreenHooks::isActive() const
{
    return isEventActive();
}

bool ScreenHooks::isCoinLevel(const LevelNode* node) const
{
    return coinfruits::isCoinLevel(node);
}

bool ScreenHooks::isCurrentLevelCoinLevel() const
{
    return isCoinFruitLevel();
}

LevelNode* ScreenHooks::firstUncollectedCoinLevel() const
{
    return findFirstUncollectedCoinLevel();
}

std::shared_ptr<const CoinFruitRewards> ScreenHooks::rewards() const
{
    return NX3::Services::instance()->get<Configuration>();
}

void ScreenHooks::addBonusCoins(int32_t coins)
{
    // Without a registered State the coins are dropped silently.
    if (const auto state = NX3::Services::instance()->get<State>())
        state->addBonusCoins(coins);
}

Popup* ScreenHooks::createStartPopup()
{
    return StartPopup::create();
}

Popup* ScreenHooks::createEndPopup()
{
    return EndPopup::create();
}

} // namespace mok2::coinfruits
