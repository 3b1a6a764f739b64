#pragma once

/// Everything that differs between builds, indexed by fixed positions. The
/// committed entries are constants; the secrets, hosts, ad-unit paths and store
/// ids come from the build settings file (`loadBuildSettings`) and are empty,
/// that is off, until it is read. Read-only after start-up; main thread.

constexpr int BUILD_TABLE_SIZE = 38;

enum BuildTableEntry : int {
    BT_SOCIAL_LOGIN_ARGUMENT = 0,
    BT_FEEDER_PACKS_URL = 1,
    BT_FEEDER_IMAGES_URL = 2,
    BT_MEDIATION_APP_KEY = 3,
    BT_PHONE_INTERSTITIAL_UNIT = 4, ///< the tablet's follows each phone entry
    BT_PHONE_VIDEO_UNIT = 6,
    BT_PHONE_BANNER_UNIT = 8,
    BT_SPONSORSHIP_ANALYTICS_KEY = 10,
    BT_SPONSORSHIP_ANALYTICS_NAME = 11,
    BT_ANALYTICS_KEY = 12,
    BT_SECOND_ANALYTICS_KEY = 13,
    BT_STORE_PAGE_TEMPLATE = 14, ///< "%@" takes a store application id
    BT_STORE_NAME = 15,
    BT_STORE_APP_ID = 16,
    BT_BUNDLE_ID = 17,
    BT_ACHIEVEMENT_PREFIX = 18,
    BT_PHONE_STORE_APP_ID = 19,
    BT_PHONE_FEEDER_APP_NAME = 21,
    BT_FIRST_LANGUAGE = 23,
    BT_LANGUAGE_COUNT = 10,
    BT_BUILD_NUMBER = 33,
    BT_CRASH_REPORT_LIVE_ID = 34,
    BT_CRASH_REPORT_BETA_ID = 35,
};

/// Every entry is a NUL-terminated UTF-8 string but 36 and 37, which are null.
extern const char* buildTable[BUILD_TABLE_SIZE];

/// The device counts as a tablet when its model contains "iPad"; asked on every call.
bool isTabletModel();

/// The phone entry, or the one after it on a tablet.
const char* deviceBuildEntry(int phoneEntry);
