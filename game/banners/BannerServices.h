#pragma once

#include <memory>
#include <string>

namespace NX3 {
class Services;
}

/// Registers the banner-management services over the feeder: the
/// configuration, the cache (packs and images from the two addresses, a cache
/// request every 120 s) and the interstitial manager, in that order. Needs the
/// bus, the key-value storage and the scheduler; the downloads later use the
/// file system and the network manager.
void registerBannerManagement(const std::shared_ptr<NX3::Services>& services, const std::string& packsUrl,
    const std::string& imagesUrl);

/// Registers the playable manager (port 5001); its servers run on the thread manager.
void registerPlayables(const std::shared_ptr<NX3::Services>& services);
