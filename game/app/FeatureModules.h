#pragma once

#include <memory>
#include <span>

namespace NX3 {
class Services;
}

namespace mok2 {

/// One feature's registration: its services, then its page of the developer menu.
struct FeatureModule {
    /// The step's name in the registration trail and the log.
    const char* name = nullptr;
    void (*registerModule)(const std::shared_ptr<NX3::Services>& services) = nullptr;
};

/// Every feature of the product, in the order they register (after the developer menu and the delayed analytics).
std::span<const FeatureModule> featureModules();

} // namespace mok2
