#pragma once

namespace Events {

/// The player bought the removal of ads: interstitials and banners stop for good.
struct AdsDisabled {};

} // namespace Events
