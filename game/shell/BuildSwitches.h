#pragma once

/// Build switches: fixed at build time, read on every call. A feature is either a
/// literal or the negation of a build-configuration flag (non-zero: the feature is
/// disabled), so one set of flags changes the build profile. Main thread only.

/// The ads-free profile: set by compiling AdsFreeBuildFlag.cpp with NX_ADS_FREE_BUILD=1, or by a program that
/// defines the flag itself (the no-ads program), in which case the library's definition is never linked.
extern const unsigned char isAdsFreeBuildFlag;

bool isVariantBuild();
/// Entry 15 exactly "samsung", "google", "amazon" (case and length count).
bool isSamsungStore();
bool isGoogleStore();
bool isAmazonStore();
bool isAdSupportedBuild();
bool isAdsFreeBuild();
bool isStoreEnabled();
bool isGameServicesEnabled();
bool isFacebookUiEnabled();
bool isCloudStorageEnabled();
bool areAdsEnabled();
bool areSoloAppsEnabled();
bool areDailyFeaturesEnabled();
bool isSpinToWinEnabled();
bool isMapCoinsGiftEnabled();
bool isLegalInfoEnabled();
bool isAgeGateEnabled();
bool isVideoChannelEnabled();
bool isPromoBannerEnabled();
bool areCoinFruitsEnabled();
bool isServerConfigEnabled();
bool isSocialProgressEnabled();
bool isServerTimeEnabled();
bool isFacebookEnabled();

/// False without social gaming on the platform or in an Amazon build; else `isGameServicesEnabled`.
bool areGameServicesAvailable();

/// The feeder application name for this device kind (entry 22 on a tablet, else 21).
const char* getFeederAppName();
/// The store application id for this device kind (entry 20 on a tablet, else 19).
const char* getStoreAppIdForDevice();
