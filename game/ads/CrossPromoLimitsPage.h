#pragma once

#include <functional>
#include <memory>

class InterstitialAdLogic;

namespace NX3 {
class Services;
}

namespace mok2 {

/// Fills the developer menu's "Ads" > "Cross-promo Limits" page: the banner-management interstitials shown per
/// session, day, week, month and lifetime against the feeder's limits, after-load gate's sessions and seconds
/// left, whether the feeder allows cross-promotion offline, and a "Reset Limits" button. Every line is read when
/// the page shows it; `gate` is asked for the gate then. Nothing without the page.
void addCrossPromoLimitsPage(const std::shared_ptr<NX3::Services>& services,
    std::function<InterstitialAdLogic&()> gate);

} // namespace mok2
