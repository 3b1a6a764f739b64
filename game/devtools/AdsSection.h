#pragma once

#include <memory>

namespace NX3 {
class Services;
}

/// Adds the framework's first pages to the registered developer menu: "Ads" with
/// "Cross-promo Limits", "HockeyApp" and "Device". Nothing without a menu.
void addAdsSection(const std::shared_ptr<NX3::Services>& services);
