/*
 * Stores what the player has of each item in the preferences, with no copy in memory. The item id
 * itself is the key of the current amount or state, and suffixed keys keep running totals of what
 * was bought, earned and used. Ids come from makeItemId, so the stored keys depend on the bundle
 * id. The id lists are built once, on first use, and kept until exit.
 */
#include "game/economy/PurchaseHelper.h"

#include "game/shell/BuildTable.h"
#include "game/shell/PreferenceValues.h"
#include "nxkit/core/ZString.h"

#include <initializer_list>

namespace {

// The suffixes are part of the saved data: changing one would lose the totals stored under it.
ZString* counterKey(ZString* itemId, const char* suffix)
{
    return ZString::concat(itemId, std::string(suffix));
}

// Reads, adds and writes back; n may be negative, which is how spending lowers an amount.
void addToInt(ZString* key, int32_t n)
{
    writePrefsInt(key, readPrefsInt(key) + n);
}

// kept for the life of the process, like the catalogue itself: never destroyed,
// so the ids stay reachable until exit
const std::vector<ZString*>* makeIdList(std::initializer_list<const char*> items)
{
    auto* ids = new std::vector<ZString*>();
    for (const char* item : items) {
        ZString* id = PurchaseHelper::makeItemId(item);
        // The list needs its own reference, because the ids are used long after the call that made
        // them.
        id->retain();
        ids->push_back(id);
    }
    return ids;
}

} // namespace

ZString* PurchaseHelper::makeItemId(const char* item)
{
    return ZString::format("%1.%2", std::string(buildTable[BT_BUNDLE_ID]), std::string(item));
}

int32_t PurchaseHelper::getAmount(ZString* itemId)
{
    return readPrefsInt(itemId);
}

int32_t PurchaseHelper::getItemCount(ZString* itemId)
{
    return readPrefsInt(itemId);
}

int32_t PurchaseHelper::getBoughtCount(ZString* itemId)
{
    return readPrefsInt(counterKey(itemId, "_BOUGHT"));
}

int32_t PurchaseHelper::getEarnedForFreeCount(ZString* itemId)
{
    return readPrefsInt(counterKey(itemId, "_EARNED_FOR_FREE"));
}

int32_t PurchaseHelper::getUsedCount(ZString* itemId)
{
    return readPrefsInt(counterKey(itemId, "_USED"));
}

int32_t PurchaseHelper::readAmount(ZString* itemKey)
{
    return readPrefsInt(itemKey);
}

void PurchaseHelper::setAmount(ZString* itemKey, int32_t amount)
{
    writePrefsInt(itemKey, amount);
}

void PurchaseHelper::addAmount(ZString* itemId, int32_t n, int32_t /*gainReason*/, bool bought)
{
    // Gaining 3 bought items on top of 5 makes the amount 8 and raises the bought total by 3; the
    // earned total stays as it was.
    addToInt(itemId, n);
    addToInt(counterKey(itemId, bought ? "_BOUGHT" : "_EARNED_FOR_FREE"), n);
}

void PurchaseHelper::spendAmount(ZString* itemId, int32_t n)
{
    // Spending 2 of 5 leaves 3 and raises the used total by 2, while the bought and earned totals
    // keep their values.
    addToInt(itemId, -n);
    addToInt(counterKey(itemId, "_USED"), n);
}

// Writes to the same key as the amount, so for these items the number is a state and not a count.
// Passing false for markBought leaves an earlier mark in place.
void PurchaseHelper::setState(ZString* itemId, int32_t state, bool markBought)
{
    writePrefsInt(itemId, state);
    if (markBought)
        writePrefsBool(counterKey(itemId, "_BOUGHT"), true);
}

bool PurchaseHelper::isMarkedBought(ZString* itemId)
{
    return readPrefsBool(counterKey(itemId, "_BOUGHT"));
}

void PurchaseHelper::reapplySelectedHat()
{
    ZString* selected = makeItemId("hat1");
    for (const char* hat : {"hat2", "hat3", "hat4", "hat5"}) {
        ZString* id = makeItemId(hat);
        if (getAmount(id) == Selected) {
            selected = id;
            break;
        }
    }
    setState(selected, Selected, false);
}

const std::vector<ZString*>& PurchaseHelper::getHatIds()
{
    // The order, with hat7 last, matches the store's product table.
    static const std::vector<ZString*>* ids =
        makeIdList({"hat1", "hat2", "hat3", "hat4", "hat5", "hat8", "hat9", "hat7"});
    return *ids;
}

const std::vector<ZString*>& PurchaseHelper::getCandySkinIds()
{
    static const std::vector<ZString*>* ids = makeIdList(
        {"candyskin1", "candyskin2", "candyskin3", "candyskin4", "candyskin5", "candyskin7", "candyskin8", "candyskin9"});
    return *ids;
}

const std::vector<ZString*>& PurchaseHelper::getFingerTraceIds()
{
    static const std::vector<ZString*>* ids = makeIdList(
        {"fingertrace1", "fingertrace2", "fingertrace3", "fingertrace4", "fingertrace7", "fingertrace8", "fingertrace9"});
    return *ids;
}

int32_t PurchaseHelper::getTutorialGiftAmount(int32_t kind)
{
    constexpr int32_t kGift = 3;
    // Kinds other than these three get no gift.
    return kind == KindBalloon || kind == KindTeleport || kind == KindBomb ? kGift : 0;
}
