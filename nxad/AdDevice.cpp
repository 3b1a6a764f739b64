/*
 * Answers the ad code's questions about the device, its identifiers and the build, keeping the
 * values that need a lookup in function-local statics.
 */
#include "nxad/AdDevice.h"

#include "nxkit/core/ApplicationDataFolder.h"
#include "nxkit/platform/ios/DeviceInformation.h"
#include "nxkit/platform/ios/DeviceUUID.h"

#include <atomic>

namespace nxad {

namespace {

// Atomic, so the switch can be set and read from different threads without a lock.
std::atomic<bool> trackingEnabled{false};

std::string storedIdentifier(const char* fileName)
{
    return DeviceUUID::loadOrCreate(NX3::applicationDataFolder() + "/" + fileName);
}

} // namespace

bool isTablet()
{
    static const bool tablet = ZNative::isTablet();
    return tablet;
}

BannerSize bannerSize() { return isTablet() ? BannerSize{728, 90} : BannerSize{320, 50}; }

bool isAdvertisingTrackingEnabled() { return trackingEnabled.load(); }

void setAdvertisingTrackingEnabled(bool enabled) { trackingEnabled.store(enabled); }

std::string advertisingIdentifier()
{
    // Tested on each call and ahead of the static, so "ad-id" is not loaded or created while
    // tracking is off. Turning tracking off later hides the identifier; turning it on again
    // returns the same one.
    if (!isAdvertisingTrackingEnabled()) {
        return {};
    }
    static const std::string identifier = storedIdentifier("ad-id");
    return identifier;
}

std::string vendorIdentifier()
{
    static const std::string identifier = storedIdentifier("vendor-id");
    return identifier;
}

bool isAdsDebugBuild()
{
#ifdef NX_ADS_DEBUG
    return true;
#else
    return false;
#endif
}

} // namespace nxad
