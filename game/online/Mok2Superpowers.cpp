/*
 * Copies this device's counters, royal bundle state and offer flags into a cloud entry, and raises
 * the local state from such an entry. buildEntry and restore use the same keys, so a key changed
 * in one must change in the other. restore does not consult canRestore, so its caller has to ask
 * first.
 */
#include "game/online/Mok2Superpowers.h"

#include "game/economy/RoyalBundle.h"
#include "game/online/Product.h"
#include "game/online/CloudValues.h"
#include "game/shell/CoinsWallet.h"
#include "game/shell/PurchaseHelper.h"
#include "nxkit/core/ZDictionary.h"
#include "nxkit/core/ZString.h"
#include "nxkit/platform/ios/CloudStorage.h"

#include <string>

namespace {

// Each name goes through makeItemId, and the resulting id serves as both the local counter's key
// and the entry's key.
const char* const kCounters[] = {"candyrain", "balloons", "hints", "teleports", "bombs", "coins", "coins_free"};
constexpr char kRoyalBundleKey[] = "PREFS_ROYALBUNDLE_STATE";

std::string counterKey(const char* name)
{
    return PurchaseHelper::makeItemId(name)->getUtf8String();
}

} // namespace

ZDictionary* Mok2Superpowers::buildEntry()
{
    ZDictionary* entry = ZDictionary::create();
    for (const char* name : kCounters)
        CloudValues::setInt(entry, counterKey(name), PurchaseHelper::getAmount(PurchaseHelper::makeItemId(name)));
    if (isRoyalBundleAvailable())
        CloudValues::setInt(entry, kRoyalBundleKey, isRoyalBundleBought() ? 1 : 0);
    for (const auto& product : mok2::personaloffer::allProducts())
        CloudValues::setInt(entry, mok2::personaloffer::purchasedKey(*product), mok2::personaloffer::isOfferPurchased(*product) ? 1 : 0);
    return entry;
}

bool Mok2Superpowers::canRestore(ZDictionary* entry)
{
    // One used item of any kind rules the restore out, otherwise spent boosters would come back
    // from the cloud.
    for (const char* name : kCounters) {
        if (PurchaseHelper::getUsedCount(PurchaseHelper::makeItemId(name)) != 0)
            return false;
    }
    if (!CloudValues::has(entry, counterKey("coins")))
        return false;
    // Both coin counters are summed before the comparison: 300 coins and 50 free ones in the entry
    // pass against a balance of 350 and fail against 351.
    const int64_t cloudCoins = CloudValues::readInt(entry, counterKey("coins")) + CloudValues::readInt(entry, counterKey("coins_free"));
    return cloudCoins >= getCoinsBalance();
}

void Mok2Superpowers::restore(ZDictionary* entry)
{
    for (const char* name : kCounters) {
        const std::string key = counterKey(name);
        if (!CloudValues::has(entry, key))
            continue;
        const int64_t cloudAmount = CloudValues::readInt(entry, key);
        ZString* itemKey = ZString::createWithStdString(key);
        // A smaller or equal cloud amount leaves the local counter alone. One above INT32_MAX is
        // skipped because the cast below could not hold it.
        if (cloudAmount > PurchaseHelper::readAmount(itemKey) && cloudAmount <= INT32_MAX)
            PurchaseHelper::setAmount(itemKey, static_cast<int32_t>(cloudAmount));
    }
    if (isRoyalBundleAvailable() && CloudValues::readInt(entry, kRoyalBundleKey) != 0)
        grantRoyalBundle(true);
    for (const auto& product : mok2::personaloffer::allProducts()) {
        // Granted as a restore, which adds no coins or hints and does nothing for an offer already
        // marked purchased.
        if (CloudValues::readInt(entry, mok2::personaloffer::purchasedKey(*product)) != 0)
            product->grant(true);
    }
}

void Mok2Superpowers::push()
{
    CloudStorage::writeDeviceData(buildEntry());
}
