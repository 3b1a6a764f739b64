/*
 * Builds the set of user properties that the analytics manager asks for through the provider
 * installed by `setup`. Values are gathered afresh on each call from preferences, the coin and
 * item counters, the device layer and the report sources, and are stored for all categories. The
 * call also writes: it updates the played days before reading them. Small helpers turn absent or
 * unusable stored values into empty text or 0, so a gap in the data still yields a complete set.
 */
#include "game/analytics/AnalyticsNames.h"
#include "game/analytics/AnalyticsSources.h"
#include "game/analytics/AnalyticsSupervisor.h"
#include "game/shell/EnergyHelper.h"
#include "game/shell/PurchaseHelper.h"
#include "game/shell/BuildSwitches.h"
#include "game/shell/CoinsWallet.h"
#include "game/shell/PlayerSettings.h"
#include "game/shell/PreferenceKeys.h"
#include "nxkit/app/SessionHelper.h"
#include "nxkit/core/Log.h"
#include "nxkit/core/Preferences.h"
#include "nxkit/core/ZString.h"
#include "nxkit/platform/ios/DeviceInformation.h"
#include "nxkit/platform/ios/ZNativeClock.h"
#include "nxkit/platform/ios/ZNativeNetwork.h"

#include <cmath>
#include <cstdlib>

using namespace mok2::analytics;

namespace {

/// Far beyond any real date, well inside what the calendar functions take.
constexpr double kLatestDateSeconds = 1e12;

std::string preferenceText(ZString* key)
{
    // No preferences object and a missing key both read as empty text, which is what lets the
    // media source fall back to "organic".
    ZString* value = Preferences::instance ? Preferences::instance->getStringForKey(key, nullptr) : nullptr;
    return value ? value->getUtf8String() : std::string();
}

/// Whole seconds of the stored first launch; a value no calendar can hold reads as 0.
double firstLaunchSeconds()
{
    const double stored = Preferences::instance ? Preferences::instance->getDoubleForKey(PREFS_FIRST_LAUNCH_DATE, 0.0) : 0.0;
    // The finite test is needed on its own, because a comparison with NaN is false and would let
    // NaN through. The limit works in both directions: 1e12 and -1e12 still pass, 2e12 reads as 0.
    if (!std::isfinite(stored) || std::fabs(stored) > kLatestDateSeconds) {
        NX3::log(NX3::LogLevel::Warning, "Analytics", "Stored first launch date is out of range; reporting time 0.");
        return 0.0;
    }
    return std::trunc(stored);
}

std::string formatDate(const char* pattern, double seconds)
{
    ZString* text = ZNative::formatTime(ZString::createWithUtf8(pattern), seconds);
    return text ? text->getUtf8String() : std::string();
}

/// The number at the start of a text; 0 when there is none.
long long numberOf(const std::string& text)
{
    // Base 10 is given explicitly so leading zeros are harmless: "045" reads as 45, where base 0
    // would take it as octal 37.
    return std::strtoll(text.c_str(), nullptr, 10);
}

int32_t boughtCount(const char* item)
{
    return PurchaseHelper::getBoughtCount(PurchaseHelper::makeItemId(item));
}

int32_t usedCount(const char* item)
{
    return PurchaseHelper::getUsedCount(PurchaseHelper::makeItemId(item));
}

std::string platformName()
{
    // The store is tested first, so a Google build is named by its store whatever platform kind
    // the device layer gives.
    if (isGoogleStore())
        return "android_google";
    return ZNative::getPlatformKind() == 0 ? "ios" : "unknown";
}

} // namespace

NX3::CategorizedParameters AnalyticsSupervisor::userProperties()
{
    const double now = clock();
    std::tm today{};
    const std::time_t nowSeconds = static_cast<std::time_t>(now);
    // The day handed on is the local calendar day, not the UTC one; replacing `clock` moves it.
    localtime_r(&nowSeconds, &today);
    // counted first, so the event's own day is in the report
    updatePlayedDays(today);

    const AnalyticsSources& sources = analyticsSources();
    const double firstLaunch = firstLaunchSeconds();
    const std::string mediaSource = preferenceText(PREFS_MEDIA_SOURCE);
    ZString* uuid = ZNative::getDeviceUUID();
    // Each total is read once, so the sum reported below matches the free and paid values next to
    // it.
    const int32_t freeGot = getFreeCoinsGainedTotal();
    const int32_t paidGot = getCoinsGainedTotal();

    NX3::CategorizedParameters properties;
    // Names are map keys, so reusing one would overwrite the earlier value. The three helpers fix
    // the stored type as text, long long or bool, with narrower integers widened first.
    auto text = [&](const char* name, std::string value) {
        properties[name] = {NX3::allAnalyticsCategories, NX3::Any(std::move(value))};
    };
    auto number = [&](const char* name, long long value) {
        properties[name] = {NX3::allAnalyticsCategories, NX3::Any(value)};
    };
    auto flag = [&](const char* name, bool value) {
        properties[name] = {NX3::allAnalyticsCategories, NX3::Any(value)};
    };
    text("app", "Mokkalin 2");
    text("app_version", sources.appVersion ? sources.appVersion() : std::string());
    flag("ads_off", isAdDisabled());
    text("cohort_day", formatDate("%d/%m/%Y", firstLaunch));
    number("cohort_day_number", numberOf(formatDate("%j", firstLaunch)));
    number("cohort_year_number", numberOf(formatDate("%Y", firstLaunch)));
    text("start_version", preferenceText(PREFS_JOIN_VERSION));
    text("media_source", mediaSource.empty() ? std::string("organic") : mediaSource);
    text("campaign", "");
    flag("push_enabled", ZNative::isPushEnabled());
    number("session", NX::iOSSessionHelper::getSessionNumber());
    number("days_after_install", getPrefsInt(PREFS_PLAYED_DAYS));
    text("device_type", ZNative::isTablet() ? "tab" : "mobile");
    number("coppa_age", getUserAge());
    text("uuid", uuid ? uuid->getUtf8String() : std::string());
    flag("idfa_permission", false);
    text("config_number", sources.configNumber ? sources.configNumber() : std::string("default"));
    text("platform", platformName());
    number("video_ads_watched", getPrefsInt(VIDEO_ADS_WATCHED));
    text("money_spent", formatTwoDecimals(getMoneySpent()));
    number("number_of_purchases", getPrefsInt(NUMBER_OF_PURCHASES));
    number("number_of_hard_purchases", getPrefsInt(NUMBER_OF_SOFT_PURCHASES));
    number("total_hard_spent", getCoinsUsedTotal());
    // Widened before adding, since two totals of 1500000000 make 3000000000, more than a signed
    // 32-bit value can hold.
    number("total_hard_got", static_cast<long long>(freeGot) + paidGot);
    number("free_hard_got", freeGot);
    number("paid_hard_got", paidGot);
    number("current_free_hard", PurchaseHelper::getItemCount(PurchaseHelper::makeItemId("coins_free")));
    number("current_paid_hard", PurchaseHelper::getItemCount(PurchaseHelper::makeItemId("coins")));
    number("cartoons_watched", getPrefsInt(PREFS_PLAYER_VIDEOS_WATCHED));
    number("hints_used", usedCount("hints"));
    number("hints_bought", boughtCount("hints"));
    // Widening the first operand is enough: the sum runs left to right, so the later additions are
    // 64-bit too.
    number("powerups_bought", static_cast<long long>(boughtCount("teleports")) + boughtCount("bombs") + boughtCount("balloons"));
    number("powerups_used", static_cast<long long>(usedCount("teleports")) + usedCount("bombs") + usedCount("balloons"));
    flag("offline", !ZNative::isInternetReachable());
    number("total_time_active", sources.totalTimeActive ? sources.totalTimeActive() : 0);
    number("energy", EnergyHelper::getCurrentEnergy());
    number("levels_completed", getCompletedLevelsCount());
    number("games_started", levelsStartedTotal.get());
    number("medals_collected", getTotalMedals());
    number("general_gates_unlocked", getPrefsInt(GENERAL_GATES_OPENED));
    number("additional_gates_unlocked", getPrefsInt(ADDITIONAL_GATES_OPENED));
    return properties;
}
