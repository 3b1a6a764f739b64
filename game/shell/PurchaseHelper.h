#pragma once

#include <cstdint>
#include <list>
#include <vector>

class ZString;

/// The counters of coins and consumable items and the states of customization
/// items, kept in the preferences under bundle-prefixed item ids ("%1.%2").
/// Each item also has the counters "%1_BOUGHT", "%1_EARNED_FOR_FREE" and
/// "%1_USED". Main thread only.
class PurchaseHelper {
public:
    /// Customization item states.
    enum State : int32_t { NotOwned = 0, Owned = 1, Selected = 2 };

    /// Told the new value after every change of an item counter.
    class PurchaseAmountChangedDelegate {
    public:
        virtual ~PurchaseAmountChangedDelegate() = default;
        virtual void onAmountChanged(ZString* itemId, int32_t amount) = 0;
    };

    /// Told the new state after every change of a customization state.
    class PurchaseStateChangedDelegate {
    public:
        virtual ~PurchaseStateChangedDelegate() = default;
        virtual void onStateChanged(ZString* itemId, int32_t state) = 0;
    };

    /// Not retained; a delegate added twice is told twice.
    static void addAmountChangedDelegate(PurchaseAmountChangedDelegate* delegate);
    static void removeAmountChangedDelegate(PurchaseAmountChangedDelegate* delegate);
    static void addStateChangedDelegate(PurchaseStateChangedDelegate* delegate);
    static void removeStateChangedDelegate(PurchaseStateChangedDelegate* delegate);

    /// The bundle-prefixed id of a short item name ("coins"), autoreleased.
    static ZString* makeItemId(const char* item);

    /// The item's counter (or a customization item's state); 0 when never stored.
    static int32_t getAmount(ZString* itemId);
    static int32_t getItemCount(ZString* itemId);
    static int32_t getBoughtCount(ZString* itemId);
    static int32_t getEarnedForFreeCount(ZString* itemId);
    static int32_t getUsedCount(ZString* itemId);

    /// The companion counter "%1_UNLIMITED" is above 0 (nothing in this build sets it).
    static bool isUnlimited(ZString* itemId);
    /// "∞" while unlimited, else the count, or "+" when there is none; autoreleased.
    static ZString* getAmountText(ZString* itemId);

    /// The counter under an item key (bundle id, a dot and the item name).
    static int32_t readAmount(ZString* itemKey);
    static void setAmount(ZString* itemKey, int32_t amount);

    /// Adds n to the counter and to "%1_BOUGHT" when bought, else to "%1_EARNED_FOR_FREE".
    /// A power-up also sets its "PREFS_TARGETSALE_POWERUP_POPUP_%1"; a booster posts
    /// `Events::BoostersGained`.
    static void addAmount(ZString* itemId, int32_t n, int32_t gainReason, bool bought);
    /// Lowers the counter by n and adds n to "%1_USED"; a booster posts `Events::BoostersSpent`.
    /// Nothing while the item is unlimited.
    static void spendAmount(ZString* itemId, int32_t n);

    /// Stores a customization state; with markBought also the bool "%1_BOUGHT".
    /// "hat4" also tells the energy listeners: owning it makes energy unlimited.
    static void setState(ZString* itemId, int32_t state, bool markBought);
    /// Every customization item back to its first-run state (the first of each kind
    /// selected), the boosters' counters to 0.
    static void resetPurchases();
    /// The bool "%1_BOUGHT" of a customization item.
    static bool isMarkedBought(ZString* itemId);
    /// Power-up kinds as the counters know them.
    enum Kind : int32_t { KindBalloon = 2, KindHint = 3, KindTeleport = 4, KindBomb = 5 };
    /// What the power-up tutorial gives of a kind: 3 balloons, teleports or
    /// bombs; nothing of any other kind, hints included.
    static int32_t getTutorialGiftAmount(int32_t kind);

    /// Selects again the first of "hat2".."hat5" that is selected, else "hat1".
    static void reapplySelectedHat();

    /// The catalogue lists, in catalogue order, built on first use and kept.
    static const std::vector<ZString*>& getHatIds();
    static const std::vector<ZString*>& getCandySkinIds();
    static const std::vector<ZString*>& getFingerTraceIds();

    /// The booster kind of an item id (`Events::BoosterType`), 0 for any other item.
    static int32_t getBoosterType(ZString* itemId);

private:
    static void notifyAmountChanged(ZString* itemId);
    static std::list<PurchaseAmountChangedDelegate*>& amountDelegates();
    static std::list<PurchaseStateChangedDelegate*>& stateDelegates();
};
