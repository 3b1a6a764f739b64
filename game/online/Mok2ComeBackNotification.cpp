/*
 * Registers three notifications under consecutive ids from kFirstId, and cancels those same ids
 * without looking at the configuration, so they can be removed even after the section is switched
 * off.
 */
#include "game/online/Mok2ComeBackNotification.h"

#include "game/online/ComeBackNotificationConfig.h"
#include "game/online/Mok2SingleNotification.h"
#include "game/shell/PreferenceKeys.h"
#include "game/shell/PreferenceValues.h"
#include "nxkit/core/ZString.h"
#include "nxkit/platform/ios/LocalNotifications.h"

void Mok2ComeBackNotification::cancel()
{
    for (int32_t id = kFirstId; id < kFirstId + 3; ++id)
        ZNative::cancelLocalNotification(id);
}

void Mok2ComeBackNotification::schedule()
{
    const ComeBackNotificationConfig* config = ComeBackNotificationConfig::instance();
    if (!config->enabled)
        return;
    // The period is turned into seconds: 24 hours give 86400, so the three delays are 86400,
    // 172800 and 259200.
    const double period = static_cast<double>(config->periodHours) * 3600.0;
    ZString* text = ZString::format(
        Mok2SingleNotification::localizedText(Mok2SingleNotification::textId(617))->getUtf8String(), config->coins);
    for (int32_t step = 1; step <= 3; ++step)
        Mok2SingleNotification::registerNotification(kFirstId + step - 1, text, period * step, false);
    // Stores the same amount that the text names; with the section disabled the stored amount
    // stays untouched.
    writePrefsInt(PREFS_COME_BACK_PRESENT_AMOUNT, config->coins);
}
