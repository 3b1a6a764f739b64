/*
 * Keeps item counters and customization states as integers in the preferences, under the item id
 * itself, with companion values under the id plus a suffix. Changes are written first and told to
 * the delegates afterwards, so a listener that reads back finds the new value; gains and spends of
 * boosters then go out on the event bus too. Amounts and states share one kind of key, so
 * getAmount on a hat returns its state. Nothing here asks for an immediate save, so changes wait
 * for a later one.
 */
#include "game/shell/PurchaseHelper.h"

#include "game/shell/BuildTable.h"
#include "game/shell/EconomyEvents.h"
#include "game/shell/EnergyHelper.h"
#include "game/shell/GameProgress.h"
#include "game/shell/LevelTally.h"
#include "game/shell/PreferenceKeys.h"
#include "game/shell/PreferenceValues.h"
#include "nxkit/core/EventBus.h"
#include "nxkit/core/SaturatingAdd.h"
#include "nxkit/core/ZString.h"

#include <initializer_list>

namespace {

// The suffix follows the full id directly: "app.hints" and "_USED" make "app.hints_USED".
ZString* counterKey(ZString* itemId, const char* suffix)
{
    return ZString::concat(itemId, std::string(suffix));
}

// a stored count near the limit (a damaged or edited file) stays at the limit instead of wrapping
void addToInt(ZString* key, int32_t n)
{
    writePrefsInt(key, saturatingAdd(readPrefsInt(key), n));
}

// kept for the life of the process, like the catalogue itself: never destroyed,
// so the ids stay reachable until exit
const std::vector<ZString*>* makeIdList(std::initializer_list<const char*> items)
{
    auto* ids = new std::vector<ZString*>();
    for (const char* item : items) {
        ZString* id = PurchaseHelper::makeItemId(item);
        // The id arrives autoreleased, so the list needs its own reference; without it the static
        // lists would point at freed strings once the pool drains.
        id->retain();
        ids->push_back(id);
    }
    return ids;
}

bool isItemId(ZString* itemId, const char* item)
{
    return itemId && itemId->isEqualToString(PurchaseHelper::makeItemId(item));
}

// a copy of the list: a delegate may remove itself while told
template <class Delegate, class Call>
void tellAll(const std::list<Delegate*>& delegates, Call call)
{
    // A delegate removed by another one during the round is still in the copy and still told, so
    // it must outlive the round.
    const std::list<Delegate*> listeners = delegates;
    for (Delegate* delegate : listeners)
        call(delegate);
}

void resetStates(const std::vector<ZString*>& ids)
{
    // Goes through setState so that the delegates hear of each id; a "_BOUGHT" mark set earlier
    // stays.
    for (ZString* id : ids)
        PurchaseHelper::setState(id, PurchaseHelper::NotOwned, false);
}

} // namespace

std::list<PurchaseHelper::PurchaseAmountChangedDelegate*>& PurchaseHelper::amountDelegates()
{
    // Built on the first call, so a delegate can register at any time, even during static
    // initialization.
    static std::list<PurchaseAmountChangedDelegate*> list;
    return list;
}

std::list<PurchaseHelper::PurchaseStateChangedDelegate*>& PurchaseHelper::stateDelegates()
{
    static std::list<PurchaseStateChangedDelegate*> list;
    return list;
}

void PurchaseHelper::addAmountChangedDelegate(PurchaseAmountChangedDelegate* delegate)
{
    amountDelegates().push_back(delegate);
}

void PurchaseHelper::removeAmountChangedDelegate(PurchaseAmountChangedDelegate* delegate)
{
    amountDelegates().remove(delegate);
}

void PurchaseHelper::addStateChangedDelegate(PurchaseStateChangedDelegate* delegate)
{
    stateDelegates().push_back(delegate);
}

void PurchaseHelper::removeStateChangedDelegate(PurchaseStateChangedDelegate* delegate)
{
    stateDelegates().remove(delegate);
}

void PurchaseHelper::notifyAmountChanged(ZString* itemId)
{
    // Read once before the round: all delegates get the same amount, even if one of them changes
    // the counter while told.
    const int32_t amount = readPrefsInt(itemId);
    tellAll(amountDelegates(), [&](PurchaseAmountChangedDelegate* delegate) { delegate->onAmountChanged(itemId, amount); });
}

int32_t PurchaseHelper::getBoosterType(ZString* itemId)
{
    struct Booster {
        const char* item = nullptr;
        int32_t type = 0;
    };
    static const Booster boosters[] = {{"candyrain", Events::BoosterCandyRain}, {"balloons", Events::BoosterBalloons},
        {"hints", Events::BoosterHints}, {"teleports", Events::BoosterTeleports}, {"bombs", Events::BoosterBombs}};
    // Compares whole ids, bundle prefix included, so a bare "hints" matches nothing and gives 0.
    for (const Booster& booster : boosters) {
        if (isItemId(itemId, booster.item))
            return booster.type;
    }
    return 0;
}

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
    // Replaces the main counter only; the bought, earned and used counters keep their totals.
    writePrefsInt(itemKey, amount);
    notifyAmountChanged(itemKey);
}

void PurchaseHelper::addAmount(ZString* itemId, int32_t n, int32_t gainReason, bool bought)
{
    addToInt(itemId, n);
    // The gain is booked twice, as stock and by origin: buying 3 hints with 2 in stock leaves 5,
    // raises "_BOUGHT" by 3 and leaves "_EARNED_FOR_FREE" alone.
    addToInt(counterKey(itemId, bought ? "_BOUGHT" : "_EARNED_FOR_FREE"), n);
    notifyAmountChanged(itemId);
    const int32_t booster = getBoosterType(itemId);
    if (booster == 0)
        return;
    // Candy rain gets no popup flag, but its gain is still posted below.
    if (booster != Events::BoosterCandyRain)
        writePrefsBool(ZString::format(PREFS_TARGETSALE_POWERUP_POPUP_TEMPLATE, itemId->getUtf8String()), true);
    NX3::getEventBus()->post(Events::BoostersGained{booster, n, gainReason});
}

bool PurchaseHelper::isUnlimited(ZString* itemId)
{
    return readPrefsInt(counterKey(itemId, "_UNLIMITED")) > 0;
}

ZString* PurchaseHelper::getAmountText(ZString* itemId)
{
    // Tested first, so a stored count is hidden while the item is unlimited. Otherwise 4 shows as
    // "4", and zero or less as "+".
    if (isUnlimited(itemId))
        return ZString::createWithUtf8("\u221E");
    const int32_t count = getItemCount(itemId);
    return count > 0 ? ZString::format("%1", count) : ZString::createWithUtf8("+");
}

void PurchaseHelper::spendAmount(ZString* itemId, int32_t n)
{
    // Leaves before any bookkeeping: an unlimited item adds nothing to "_USED", and neither
    // delegates nor the event bus hear of the use.
    if (isUnlimited(itemId))
        return;
    // Spending 2 of 5 leaves 3 and raises "_USED" by 2. The event below carries the booster, pack,
    // level and game mode but not n, so one call posts one event whatever the amount.
    addToInt(itemId, -n);
    addToInt(counterKey(itemId, "_USED"), n);
    notifyAmountChanged(itemId);
    if (const int32_t booster = getBoosterType(itemId))
        NX3::getEventBus()->post(Events::BoostersSpent{booster, getCurrentPack(), getCurrentLevel(), currentLevelTally().gameMode});
}

void PurchaseHelper::setState(ZString* itemId, int32_t state, bool markBought)
{
    writePrefsInt(itemId, state);
    // For customization items this key holds a bool, read by isMarkedBought, while for consumables
    // the same suffix names a count, read by getBoughtCount. Passing false leaves an earlier mark
    // in place.
    if (markBought)
        writePrefsBool(counterKey(itemId, "_BOUGHT"), true);
    tellAll(stateDelegates(), [&](PurchaseStateChangedDelegate* delegate) { delegate->onStateChanged(itemId, state); });
    // Sent for any new state of this hat, as losing it matters to energy as much as gaining it.
    if (isItemId(itemId, "hat4"))
        EnergyHelper::notifyEnergyChanged();
}

void PurchaseHelper::resetPurchases()
{
    // Clearing comes before selecting: the lists contain "hat1", "candyskin1" and "fingertrace1",
    // so the other order would leave these not owned. The delegates therefore hear of each of the
    // three twice, first with 0, then with 2. "itemset1" is in none of the lists and is only
    // selected.
    resetStates(getHatIds());
    resetStates(getCandySkinIds());
    resetStates(getFingerTraceIds());
    for (const char* item : {"hat1", "candyskin1", "fingertrace1", "itemset1"})
        setState(makeItemId(item), Selected, false);
    for (const char* item : {"hints", "candyrain", "balloons", "teleports", "bombs"})
        setAmount(makeItemId(item), 0);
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
    // Usually writes the state the hat already has; the point is that setState tells the state
    // delegates again. When the loop finds nothing, "hat1" becomes selected whatever its state
    // was.
    setState(selected, Selected, false);
}

const std::vector<ZString*>& PurchaseHelper::getHatIds()
{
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
    return kind == KindBalloon || kind == KindTeleport || kind == KindBomb ? kGift : 0;
}
