#pragma once

#include <memory>
#include <string>

namespace NX3 {
class Services;
}

/// Registers the banner-management services over the feeder: the
/// configuration, the cache (packs and images from the two addresses, a cache
/// request every 120 s), the interstitial manager and the playable manager,
/// in that order. Needs the bus, the key-value storage, the file system, the
/// thread manager, the scheduler and the network manager.
void registerBannerManagement(const std::shared_ptr<NX3::Services>& services, const std::string& packsUrl,
    const std::string& imagesUrl);
