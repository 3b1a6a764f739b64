#pragma once

#include <memory>

namespace NX3 {
class Services;
}

namespace mok2 {

/// Adds the framework's developer pages to the registered menu: "Ads" (holding
/// "Cross-promo Limits"), "HockeyApp" and "Device", empty for now. Nothing without a menu.
void addDebugMenuSections(const std::shared_ptr<NX3::Services>& services);

} // namespace mok2
