#pragma once

namespace NX3::Bms {

class ICache;
class IConfiguration;

} // namespace NX3::Bms

/// Events of the banner-management client, posted on the application's bus.
namespace NX3::Bms::Events {

/// A new configuration was accepted; its subscribers run inside `update`.
struct ConfigurationUpdated {
    IConfiguration& configuration;
};

/// The cache asks to be handed the banners it should download.
struct CacheRequest {
    ICache& cache;
    IConfiguration& configuration;
};

} // namespace NX3::Bms::Events
