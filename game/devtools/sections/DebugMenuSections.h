#pragma once

#include <memory>

namespace NX3 {
class Services;
}

namespace mok2 {

/// Adds the framework's first pages to the registered developer menu: "Ads" (the interstitial
/// systems' readiness and show buttons, and the "Cross-promo Limits" sub-page that the ad layer
/// fills), "HockeyApp" and "Device". Nothing without a menu.
void addDebugMenuSections(const std::shared_ptr<NX3::Services>& services);

/// Ends the process abnormally, so that the crash reporter records it.
[[noreturn]] void crashApplication();

} // namespace mok2
