/*
 * Answers questions about the player by combining stored preferences with build switches, feeder
 * values and device data. The functions keep no state of their own: they read and write the
 * preferences directly or through small helpers, so each call sees the latest stored value. The
 * customization functions turn the catalogue lists into ownership bits by position, and apply such
 * bits to the catalogue again.
 */
#include "game/shell/PlayerSettings.h"

#include "game/shell/BuildSwitches.h"
#include "game/shell/FeatureSwitches.h"
#include "game/shell/FeederValues.h"
#include "game/shell/GameProgress.h"
#include "game/shell/PreferenceKeys.h"
#include "game/shell/PreferenceValues.h"
#include "game/shell/PurchaseHelper.h"
#include "nxkit/app/Application.h"
#include "nxkit/app/RootViewProxy.h"
#include "nxkit/app/SessionHelper.h"
#include "nxkit/core/Preferences.h"
#include "nxkit/core/SaturatingAdd.h"
#include "nxkit/core/ZString.h"
#include "nxkit/platform/host/NetworkReachability.h"
#include "nxkit/platform/ios/CloudAccessor.h"
#include "nxkit/platform/ios/DeviceInformation.h"

#include <cstdlib>
#include <string>

namespace {

bool isOwned(ZString* itemId)
{
    // Either sign is enough: a non-zero amount or a bought mark.
    return PurchaseHelper::getAmount(itemId) != 0 || PurchaseHelper::isMarkedBought(itemId);
}

// The bits carry no item ids, so their meaning rests on the order of the catalogue list;
// reordering a list would hand stored bits to other items.
std::vector<bool> ownershipOf(const std::vector<ZString*>& items)
{
    std::vector<bool> bits;
    for (ZString* item : items)
        bits.push_back(isOwned(item));
    return bits;
}

void applyOwnership(const std::vector<ZString*>& items, const std::vector<bool>& bits)
{
    for (size_t i = 0; i < bits.size() && i < items.size(); ++i) {
        // Ownership is only ever added. A false bit takes nothing away, and an item with a
        // non-zero amount keeps its state, so a selected item is not set back to Owned. Bits true,
        // true, false over amounts 0, 3, 5 change the first item alone.
        if (bits[i] && PurchaseHelper::getAmount(items[i]) == 0)
            PurchaseHelper::setState(items[i], PurchaseHelper::Owned, false);
    }
}

} // namespace

bool isFirstLaunch()
{
    return readPrefsBool(PREFS_IS_FIRST_LAUNCH);
}

void setUserAge(int32_t age)
{
    writePrefsInt(PREFS_USER_AGE, age, false);
}

bool hasUserAge()
{
    // An age never given reads as 0, so 0 cannot stand for a real age.
    return getPrefsInt(PREFS_USER_AGE) > 0;
}

bool isUserUnderage()
{
    const int32_t age = getPrefsInt(PREFS_USER_AGE);
    if (age < 1)
        return true;
    int32_t limit = currentFeederValues().ageGate;
    // A feeder limit of -1 hands the choice to the region. At age 14 the player is then of age in
    // the US region, as 14 is not below 13, but underage elsewhere, as 14 is below 16.
    if (limit == -1)
        limit = isUsRegion() ? 13 : 16;
    return age < limit;
}

int32_t getUserAge()
{
    // The stored age is withheld from underage players, so 0 here does not mean that no age was
    // given; hasUserAge tells that.
    return isUserUnderage() ? 0 : getPrefsInt(PREFS_USER_AGE);
}

bool isUsRegion()
{
    const ZString* country = ZNative::getCountryCode();
    if (!country)
        return false;
    const std::string code = country->getUtf8String();
    if (code != "US" && code != "UM" && code != "VI")
        return false;
    const ZString* offset = ZNative::getTimeZoneOffset();
    if (!offset)
        return false;
    // Takes the sign and two digits: "-0500" is cut to "-05" and gives -5, inside the range, while
    // "+0100" gives 1 and falls outside.
    const int hours = std::atoi(offset->getUtf8String().substr(0, 3).c_str());
    return hours >= -11 && hours <= -4;
}

bool areNotificationsOn()
{
    // The preference holds the opposite, an off flag, so the value is inverted both here and in
    // setNotificationsOn; the two must change together.
    return !readPrefsBool(PREFS_NOTIFICATIONS_OFF);
}

void setNotificationsOn(bool on)
{
    writePrefsBool(PREFS_NOTIFICATIONS_OFF, !on, true);
}

bool isCloudStorageOn()
{
    // The build switch is tested when reading but not when storing, so a value saved by
    // setCloudStorageOn has no effect while the switch is off.
    return isCloudStorageEnabled() && readPrefsBool(CloudAccessor::storageOnKey());
}

void setCloudStorageOn(bool on)
{
    writePrefsBool(CloudAccessor::storageOnKey(), on, false);
}

bool isAdDisabled()
{
    return isAdsFreeBuild() || readPrefsBool(PREFS_AD_DISABLED);
}

void setAdDisabled()
{
    // Only true is ever written here, so this function cannot bring ads back.
    writePrefsBool(PREFS_AD_DISABLED, true, false);
}

bool isDebugInformationOn()
{
    return isDebugEnabled() && readPrefsBool(DEBUG_INFORMATION);
}

void setDebugInformation(bool on)
{
    writePrefsBool(DEBUG_INFORMATION, on, false);
    NX::Application* application = NX::Application::instance();
    // Without an application or a root view the preference is still stored, and only the live
    // display flag is left alone.
    if (NX::RootViewProxy* proxy = application ? application->getRootViewProxy() : nullptr)
        proxy->showFps = on;
}

bool isSpinToWinOpened()
{
    return readPrefsBool(PREFS_SPIN_TO_WIN_SPIN_OPENED);
}

void setSpinToWinOpened(bool opened)
{
    writePrefsBool(PREFS_SPIN_TO_WIN_SPIN_OPENED, opened, true);
}

bool shouldPlayOutro()
{
    if (isAdsFreeBuild()) {
        // the outro waits until one of the last levels was played to an end
        const auto playedToEnd = [](int32_t level) {
            // A score other than 0 is enough, or a status with either bit of the mask set: 2, 4 or
            // 6 pass, while 1 does not.
            return getLevelScore(6, level, 0) != 0 || (getLevelStatus(6, level) & 0x6) != 0;
        };
        // One of the two levels suffices. Other editions skip this condition and go by the stored
        // flag alone.
        if (!playedToEnd(23) && !playedToEnd(19))
            return false;
    }
    return readPrefsBool(PREFS_SHOULD_PLAY_OUTRO);
}

void setShouldPlayOutro(bool flag)
{
    writePrefsBool(PREFS_SHOULD_PLAY_OUTRO, flag, false);
}

bool shouldShowMoreGames()
{
    const FeederValues& feeder = currentFeederValues();
    const int32_t first = feeder.moreGamesFirstShown;
    const int32_t every = feeder.moreGamesSessionFrequency;
    const int32_t last = getPrefsInt(PREFS_MORE_GAME_LAST_SESSION_SHOW);
    const int32_t now = NX::iOSSessionHelper::getSessionNumber();
    // The session was already stored by an earlier call, so the frequency no longer applies and
    // the answer depends on level `first` of pack 0. Before that, the level ahead of it is the one
    // required.
    if (last == now)
        return isLevelCompleted(0, first);
    // With `first` at 0 there is no earlier level to ask for, and only the session distance
    // counts.
    if (first > 0 && !isLevelCompleted(0, first - 1))
        return false;
    // in 64 bits: a damaged stored session far below 0 would wrap the difference
    if (int64_t {now} - last < every)
        return false;
    writePrefsInt(PREFS_MORE_GAME_LAST_SESSION_SHOW, now, true);
    return true;
}

float getMoneySpent()
{
    Preferences* preferences = Preferences::instance;
    return preferences ? preferences->getFloatForKey(PREFS_MONEY_SPENT, 0.0f) : 0.0f;
}

void addMoneySpent(float amount)
{
    if (Preferences* preferences = Preferences::instance)
        preferences->setFloatForKey(getMoneySpent() + amount, PREFS_MONEY_SPENT, false);
}

int32_t getPrefsInt(ZString* key)
{
    return readPrefsInt(key);
}

void incrementPrefsCounter(ZString* key)
{
    // At the largest int the counter stays where it is instead of wrapping to a negative number.
    writePrefsInt(key, saturatingAdd(getPrefsInt(key), 1), false);
}

void decrementPrefsCounter(ZString* key)
{
    // There is no floor at 0: a counter never stored goes to -1.
    writePrefsInt(key, saturatingAdd(getPrefsInt(key), -1), false);
}

void resetPrefsInt(ZString* key)
{
    writePrefsInt(key, 0, false);
}

bool useRemoteLevels()
{
    // The local-levels switch and the network test matter only when debugging is enabled;
    // otherwise the answer is true even without a network.
    if (!isDebugEnabled())
        return true;
    return !readPrefsBool(USE_LOCAL_LEVELS) && NX3::Host::hasUpNonLoopbackInterface();
}

void updatePlayedDays(const std::tm& today)
{
    const int32_t day = today.tm_mday;
    // Months are kept as std::tm counts them, from 0 for January, while the year gets its 1900
    // added; the stored values must stay in the same form for the comparison to hold.
    const int32_t month = today.tm_mon;
    const int32_t year = today.tm_year + 1900;
    const int32_t storedDay = readPrefsInt(PREFS_LAST_PLAYED_DAY);
    const int32_t storedMonth = readPrefsInt(PREFS_LAST_PLAYED_MONTH);
    const int32_t storedYear = readPrefsInt(PREFS_LAST_PLAYED_YEAR);
    if (day == storedDay && month == storedMonth && year == storedYear)
        return;
    // All three at 0 means that no date was stored, which a real date cannot produce because its
    // day is at least 1. Any difference adds a single day: after 31 January, both 1 February and
    // 20 February raise the count by 1.
    if (storedDay != 0 || storedMonth != 0 || storedYear != 0)
        incrementPrefsCounter(PREFS_PLAYED_DAYS);
    writePrefsInt(PREFS_LAST_PLAYED_DAY, day, false);
    writePrefsInt(PREFS_LAST_PLAYED_MONTH, month, false);
    writePrefsInt(PREFS_LAST_PLAYED_YEAR, year, false);
}

CustomizationOwnership getCustomizationOwnership()
{
    // Filled by position, so the order must follow the struct's fields: hats, candy skins, finger
    // traces.
    return {ownershipOf(PurchaseHelper::getHatIds()), ownershipOf(PurchaseHelper::getCandySkinIds()),
        ownershipOf(PurchaseHelper::getFingerTraceIds())};
}

void applyCustomizationOwnership(const CustomizationOwnership& ownership)
{
    applyOwnership(PurchaseHelper::getHatIds(), ownership.hats);
    applyOwnership(PurchaseHelper::getCandySkinIds(), ownership.candySkins);
    applyOwnership(PurchaseHelper::getFingerTraceIds(), ownership.fingerTraces);
}

// Each group of three bits holds one hat, one candy skin and one finger trace, from the lowest bit
// up. A packed value of 11 has bits 0, 1 and 3 set: hat 0, candy skin 0 and hat 1 are owned.
CustomizationOwnership decodeCustomizationOwnership(uint32_t packed)
{
    const int groups = isAdsFreeBuild() ? 6 : 5;
    CustomizationOwnership ownership;
    for (int g = 0; g < groups; ++g) {
        ownership.hats.push_back((packed >> (3 * g)) & 1u);
        ownership.candySkins.push_back((packed >> (3 * g + 1)) & 1u);
        ownership.fingerTraces.push_back((packed >> (3 * g + 2)) & 1u);
    }
    // The last skin and trace sit in the top bits, apart from the groups, and must be pushed after
    // the loop: they become item 5, or item 6 in the ads-free edition with its sixth group. Hats
    // have no such extra item.
    ownership.candySkins.push_back((packed >> 31) & 1u);
    ownership.fingerTraces.push_back((packed >> 30) & 1u);
    return ownership;
}
