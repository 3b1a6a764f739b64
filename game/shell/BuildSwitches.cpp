/*
 * Answers questions about the build from three sources: literals, the constants below and entries
 * of the build table. The store checks and the two device lookups read the table on every call, so
 * their answers follow what it holds at that moment. Only areGameServicesAvailable combines a
 * switch with a query to the platform.
 */
#include "game/shell/BuildSwitches.h"

#include "game/shell/BuildTable.h"
#include "nxkit/platform/ios/DeviceInformation.h"

#include <string>

namespace {

// Build-configuration flags: non-zero disables the feature.
const unsigned char storeDisabled = 0;
const unsigned char gameServicesDisabled = 0;
const unsigned char facebookUiDisabled = 0;
const unsigned char adsDisabled = 0;
const unsigned char soloAppsDisabled = 0;
const unsigned char dailyFeaturesDisabled = 0;
const unsigned char spinToWinDisabled = 0;
// The one non-zero flag here, so the map coins gift is off while the other features negated from
// these constants are on.
const unsigned char mapCoinsGiftDisabled = 1;

bool isStoreNamed(const char* name)
{
    // The std::string makes == compare characters rather than addresses. The entry must not be
    // null, as a string cannot be built from one.
    return std::string(buildTable[BT_STORE_NAME]) == name;
}

} // namespace

bool isVariantBuild() { return false; }
bool isSamsungStore() { return isStoreNamed("samsung"); }
bool isGoogleStore() { return isStoreNamed("google"); }
bool isAmazonStore() { return isStoreNamed("amazon"); }
bool isAdSupportedBuild() { return !isAdsFreeBuildFlag; }
bool isAdsFreeBuild() { return isAdsFreeBuildFlag != 0; }
bool isStoreEnabled() { return !storeDisabled; }
bool isGameServicesEnabled() { return !gameServicesDisabled; }
bool isFacebookUiEnabled() { return !facebookUiDisabled; }
bool isCloudStorageEnabled() { return true; }
bool areAdsEnabled() { return !adsDisabled; }
bool areSoloAppsEnabled() { return !soloAppsDisabled; }
bool areDailyFeaturesEnabled() { return !dailyFeaturesDisabled; }
bool isSpinToWinEnabled() { return !spinToWinDisabled; }
bool isMapCoinsGiftEnabled() { return !mapCoinsGiftDisabled; }
bool isLegalInfoEnabled() { return true; }
bool isAgeGateEnabled() { return true; }
bool isVideoChannelEnabled() { return true; }
bool isPromoBannerEnabled() { return true; }
bool areCoinFruitsEnabled() { return true; }
bool isServerConfigEnabled() { return true; }
bool isSocialProgressEnabled() { return true; }
bool isServerTimeEnabled() { return true; }
bool isFacebookEnabled() { return true; }

bool areGameServicesAvailable()
{
    // Both conditions can veto the game services whatever the switch says.
    if (!ZNative::isSocialGamingSupported() || isAmazonStore())
        return false;
    return isGameServicesEnabled();
}

const char* getFeederAppName()
{
    // Passes the phone's position; the tablet's entry must stay directly after it in the table.
    return deviceBuildEntry(BT_PHONE_FEEDER_APP_NAME);
}

const char* getStoreAppIdForDevice()
{
    return deviceBuildEntry(BT_PHONE_STORE_APP_ID);
}
