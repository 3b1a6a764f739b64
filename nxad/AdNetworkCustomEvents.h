#pragma once

namespace nxad {

/// Lets the display-ad client's mediation make the program's custom interstitial events by
/// class name: "DfpImaCustomEventInterstitial", "DfpSupersonicCustomEventInterstitial" and
/// "DfpSupersonicCustomEventVideo". Once at start-up.
void registerAdNetworkCustomEvents();

} // namespace nxad
