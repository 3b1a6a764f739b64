#pragma once

#include <string>

namespace nxad {

struct BannerSize {
    int width = 0;
    int height = 0;
};

/// The device profile's tablet flag, read once per process.
bool isTablet();
/// In points: 728 × 90 on a tablet, 320 × 50 otherwise.
BannerSize bannerSize();
/// The advertising-tracking switch: a setting, off until the program turns it on.
bool isAdvertisingTrackingEnabled();
void setAdvertisingTrackingEnabled(bool enabled);
/// A UUID text kept in "ad-id" of the application-data folder; empty while tracking is off.
std::string advertisingIdentifier();
/// A UUID text kept in "vendor-id" of the application-data folder (mode 0600).
std::string vendorIdentifier();
/// True in builds made with NX_ADS_DEBUG: networks log verbosely and check their setup.
bool isAdsDebugBuild();

} // namespace nxad
