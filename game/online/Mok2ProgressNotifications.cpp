/*
 * Decides when the give-up, coins sale, energy and gates reminders apply and how long they wait,
 * from preferences, the wallet, the energy pool and the map. shouldSchedule() answers from the
 * current state, while onScheduled() records the outcome in time stamps that later checks read
 * again, so both must use the same preferences.
 */
#include "game/online/Mok2ProgressNotifications.h"

#include "game/map/MapStructure.h"
#include "game/shell/CoinsWallet.h"
#include "game/shell/EnergyHelper.h"
#include "game/shell/PreferenceKeys.h"
#include "game/shell/PreferenceValues.h"
#include "nxkit/core/ZString.h"

#include <algorithm>

namespace {

// All three are in seconds: nine days, three days and two days.
constexpr double kGiveupDelay = 777600.0;
constexpr double kSaleSpacing = 259200.0;
constexpr double kSaleStart = 172800.0;

} // namespace

bool Mok2UserGiveupNotification::isGiftComplete()
{
    return readPrefsBool(PREFS_TARGETSALE_USER_GIVEUP_GIFT_COMPLETE);
}

bool Mok2UserGiveupNotification::isGiftPending()
{
    const double stamp = readPrefsSeconds(PREFS_TARGETSALE_USER_GIVEUP_GIFT_TIMESTAMP);
    // The stamp lies in the future when it is written, so the gift becomes pending only once that
    // time has passed. A stamp of 0, as written by onScheduled(), means no gift.
    return stamp > 1.0 && currentTime() > stamp;
}

bool Mok2UserGiveupNotification::shouldSchedule()
{
    if (isGiftComplete() || isGiftPending() || readPrefsInt(ENERGY_WAS_ZERO) != 0)
        return false;
    return !MapStructure::instance()->isFirstGateOpen();
}

void Mok2UserGiveupNotification::onScheduled(bool scheduled)
{
    if (scheduled) {
        writePrefsSeconds(PREFS_TARGETSALE_USER_GIVEUP_GIFT_TIMESTAMP, currentTime() + kGiveupDelay);
        return;
    }
    // A stamp still waiting survives only while the conditions of shouldSchedule() hold; once the
    // first gate is open or energy has been at zero it is reset. A completed or pending gift keeps
    // its stamp in any case.
    const bool keep = isGiftComplete() || isGiftPending()
        || (readPrefsInt(ENERGY_WAS_ZERO) == 0 && !MapStructure::instance()->isFirstGateOpen());
    if (!keep)
        writePrefsSeconds(PREFS_TARGETSALE_USER_GIVEUP_GIFT_TIMESTAMP, 0.0);
}

bool Mok2CoinsTargetsaleNotification::shouldSchedule()
{
    const double last = readPrefsSeconds(PREFS_TARGETSALE_USER_COINS_SPENDER_NOTIFICATION);
    // Without a coinsSaleActive callback no sale counts as running. The last condition leaves out
    // players who have never gained coins.
    return currentTime() > last + kSaleSpacing && !(coinsSaleActive && coinsSaleActive())
        && getCoinsBalance() <= kMaxCoins && getAllCoinsGainedTotal() > 0;
}

void Mok2CoinsTargetsaleNotification::onScheduled(bool scheduled)
{
    if (!scheduled)
        return;
    // Taken once, so the stored stamp and both sale times share one base.
    const double now = currentTime();
    writePrefsSeconds(PREFS_TARGETSALE_USER_COINS_SPENDER_NOTIFICATION, now);
    if (scheduleCoinsSale)
        scheduleCoinsSale(static_cast<int64_t>(now + kSaleStart), static_cast<int64_t>(now + kSaleSpacing));
}

float Mok2EnergyRestoredNotification::getDelay()
{
    const int32_t missing = EnergyHelper::getMaxPool() - EnergyHelper::getCurrentEnergy();
    const int32_t speed = readPrefsInt(ENERGY_REFUEL_SPEED);
    // The first missing unit takes the time left on the running countdown, each further one a full
    // refuel period. With 3 missing, 100 seconds left and a speed of 600 that is 100 + 2 * 600 =
    // 1300. The max() keeps a full pool from subtracting a period.
    return static_cast<float>(EnergyHelper::getSecondsToNextEnergy()) + static_cast<float>(std::max(missing - 1, 0) * speed);
}

bool Mok2EnergyRestoredNotification::shouldSchedule()
{
    return !EnergyHelper::isFull() && getDelay() > 0.0f;
}

float Mok2GatesOpenedNotification::getDelay()
{
    return static_cast<float>(MapStructure::instance()->getNearestGateWaitTime());
}

ZString* Mok2TestNotification::getText()
{
    return ZString::createWithUtf8("Test notification");
}
