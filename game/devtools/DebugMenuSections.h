#pragma once

#include <memory>

namespace NX3 {
class Services;
}

namespace mok2 {

/// Adds the framework's first pages to the registered developer menu: "Ads" with
/// "Cross-promo Limits", "HockeyApp" and "Device". Nothing without a menu.
void addDebugMenuSections(const std::shared_ptr<NX3::Services>& services);

} // namespace mok2
