/*
 * Handles credits and spendings of coins without holding a balance of its own: the figures live in
 * two PurchaseHelper counters, one paid and one free. A credit goes to one counter chosen by its
 * kind, while a spending may draw on both. Events are posted around these changes, so their order
 * matters to subscribers.
 */
#include "game/shell/CoinsWallet.h"

#include "game/shell/CoinsEvents.h"
#include "game/shell/PlayerSettings.h"
#include "game/shell/PreferenceKeys.h"
#include "game/shell/PurchaseHelper.h"
#include "nxkit/core/EventBus.h"
#include "nxkit/core/Log.h"
#include "nxkit/core/SaturatingAdd.h"
#include "nxkit/core/ZString.h"

#include <algorithm>

namespace {

constexpr char kCoinsWalletTag[] = "Wallet";

ZString* paidCoins()
{
    return PurchaseHelper::makeItemId("coins");
}

ZString* freeCoins()
{
    return PurchaseHelper::makeItemId("coins_free");
}

int32_t gainedTotal(ZString* item)
{
    return saturatingAdd(PurchaseHelper::getEarnedForFreeCount(item), PurchaseHelper::getBoughtCount(item));
}

} // namespace

int32_t getCoinsBalance()
{
    return saturatingAdd(PurchaseHelper::getAmount(freeCoins()), PurchaseHelper::getAmount(paidCoins()));
}

bool addCoins(int32_t amount, int32_t gainReason, int32_t coinKind)
{
    if (amount < 0) {
        // a negative credit would take coins without a spending's checks and events
        NX3::log(NX3::LogLevel::Warning, kCoinsWalletTag, "Refused to add %1 coins (reason %2)", amount, gainReason);
        return false;
    }
    // Any kind but 1 lands in the free counter, so an unknown kind is still credited.
    if (coinKind == kPaidCoins)
        PurchaseHelper::addAmount(paidCoins(), amount, gainReason, true);
    else
        PurchaseHelper::addAmount(freeCoins(), amount, gainReason, false);
    const auto bus = NX3::getEventBus();
    bus->post(Events::CoinsCredited{amount});
    // False here does not mean the credit failed, since the counter call has already been made;
    // only this second post decides the result.
    return bus->post(Events::CoinsGained{amount, gainReason, coinKind});
}

bool spendCoins(int32_t amount, int32_t spendItem)
{
    if (amount < 0) {
        // spending a negative amount would report success while crediting coins
        NX3::log(NX3::LogLevel::Warning, kCoinsWalletTag, "Refused to spend %1 coins (item %2)", amount, spendItem);
        return false;
    }
    const auto bus = NX3::getEventBus();
    const int32_t freeBalance = PurchaseHelper::getAmount(freeCoins());
    if (getCoinsBalance() < amount) {
        bus->post(Events::CoinsLack{amount, spendItem});
        return false;
    }
    // With an empty wallet a spending of 0 still gets here: it is counted and announced, then
    // touches neither counter and returns true.
    incrementPrefsCounter(NUMBER_OF_SOFT_PURCHASES);
    bus->post(Events::CoinsSpending{amount});
    // With 30 free coins and a price of 50, 30 come from the free counter and 20 from the paid
    // one. A negative free balance takes nothing from it.
    const int32_t fromFree = std::clamp(freeBalance, 0, amount);
    if (fromFree > 0) {
        PurchaseHelper::spendAmount(freeCoins(), fromFree);
        bus->post(Events::CoinsSpent{fromFree, spendItem, 0});
    }
    const int32_t rest = amount - fromFree;
    // The balance check above means the paid counter covers the rest, provided no subscriber told
    // in between changes the counters.
    if (rest > 0) {
        PurchaseHelper::spendAmount(paidCoins(), rest);
        bus->post(Events::CoinsSpent{rest, spendItem, 1});
    }
    return true;
}

int32_t getFreeCoinsGainedTotal()
{
    return gainedTotal(freeCoins());
}

int32_t getCoinsGainedTotal()
{
    // Paid coins only; getAllCoinsGainedTotal adds the free ones.
    return gainedTotal(paidCoins());
}

int32_t getAllCoinsGainedTotal()
{
    return saturatingAdd(getFreeCoinsGainedTotal(), getCoinsGainedTotal());
}

int32_t getCoinsUsedTotal()
{
    return saturatingAdd(PurchaseHelper::getUsedCount(paidCoins()), PurchaseHelper::getUsedCount(freeCoins()));
}
