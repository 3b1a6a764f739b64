/*
 * Decides when the bundle's popup may be offered, counts its showings and hands out its contents.
 * The show rule reads the counter and time that recordRoyalBundleShowing writes, so an unrecorded
 * showing uses up neither the limit nor the pause. The bought flag is separate state:
 * grantRoyalBundle checks and sets it, and the show rule doesn't consult it.
 */
#include "game/economy/RoyalBundle.h"

#include "game/shell/AdsDisabled.h"
#include "game/shell/FeatureSwitches.h"
#include "game/shell/PreferenceKeys.h"
#include "game/shell/PreferenceValues.h"
#include "game/shell/PurchaseHelper.h"
#include "nxkit/core/EventBus.h"
#include "nxkit/core/Preferences.h"
#include "nxkit/core/ZString.h"
#include "nxkit/platform/ios/ZNativeClock.h"

namespace {

constexpr int32_t kRoyalBundlePurchaseReason = 0;
constexpr int32_t kMaxShowings = 5;
constexpr double kShowPause = 3 * 24 * 60 * 60;

ZString* boughtKey()
{
    return ZString::createWithUtf8("royalbundle");
}

} // namespace

bool isRoyalBundleAvailable()
{
    return !isPremiumEdition();
}

bool shouldShowRoyalBundle()
{
    return shouldShowRoyalBundleAt(ZNative::getCurrentTime());
}

bool shouldShowRoyalBundleAt(double now)
{
    Preferences* preferences = Preferences::instance;
    if (!isRoyalBundleAvailable() || !preferences)
        return false;
    if (preferences->getIntForKey(PREFS_ROYAL_BUNDLE_SHOW_COUNTER, 0) >= kMaxShowings)
        return false;
    const double lastShown = readPrefsSeconds(PREFS_ROYAL_BUNDLE_SHOW_TIME);
    // A stored time of 0 counts as never shown. The comparison is strict: last shown at 1,000,000,
    // the popup is still held back at 1,259,200, exactly three days on, and allowed just after.
    return lastShown == 0.0 || now - lastShown > kShowPause;
}

void recordRoyalBundleShowing(double now)
{
    if (Preferences* preferences = Preferences::instance) {
        preferences->setIntForKey(preferences->getIntForKey(PREFS_ROYAL_BUNDLE_SHOW_COUNTER, 0) + 1,
                                  PREFS_ROYAL_BUNDLE_SHOW_COUNTER, false);
        writePrefsSeconds(PREFS_ROYAL_BUNDLE_SHOW_TIME, now);
    }
}

bool isRoyalBundleBought()
{
    return readPrefsBool(boughtKey());
}

void resetRoyalBundleBought()
{
    writePrefsBool(boughtKey(), false);
}

bool grantRoyalBundle(bool restoreOnly)
{
    if (isRoyalBundleBought())
        return false;
    // Set before the granting starts, so a repeated call made during it, say from a listener of
    // the event below, finds the flag and returns false.
    writePrefsBool(boughtKey(), true);
    if (!restoreOnly) {
        struct Item {
            const char* name = nullptr;
            int32_t count = 0;
        };
        for (const Item& item : {Item{"bombs", 10}, Item{"balloons", 10}, Item{"teleports", 10}, Item{"hints", 5}})
            PurchaseHelper::addAmount(PurchaseHelper::makeItemId(item.name), item.count, kRoyalBundlePurchaseReason, true);
    }
    ZString* hat4 = PurchaseHelper::makeItemId("hat4");
    // Whichever other hat is worn drops to Owned, so hat4 ends up as the one selected. Hats in
    // other states keep them.
    for (ZString* hat : PurchaseHelper::getHatIds()) {
        if (PurchaseHelper::getAmount(hat) == PurchaseHelper::Selected && !hat->isEqualToString(hat4))
            PurchaseHelper::setState(hat, PurchaseHelper::Owned, false);
    }
    PurchaseHelper::setState(hat4, PurchaseHelper::Selected, true);
    NX3::getEventBus()->post(Events::AdsDisabled{});
    return true;
}
