#pragma once

#include "nxkit/bms/IInterstitial.h"
#include "nxkit/bms/IStaticInterstitialUiDelegate.h"

#include <cstdint>
#include <memory>

namespace NX3::Bms {

/// Chooses banner-service interstitials under frequency caps.
class IInterstitialManager {
public:
    virtual ~IInterstitialManager() = default;
    /// Null when a cap is reached, nothing is eligible, or a static banner has no view factory.
    virtual std::shared_ptr<IInterstitial> createInterstitial(InterstitialLocation location) = 0;
    /// Kept weakly: the caller keeps the factory alive.
    virtual void setUiDelegateFactory(const std::shared_ptr<IStaticInterstitialUiDelegateFactory>& factory) = 0;
    /// Counts one showing; the interstitials call it from `show`.
    virtual void markShown(IInterstitial& interstitial) = 0;
    /// Zeroes the counters; timestamps and last weights stay.
    virtual void resetLimits() = 0;
    virtual int32_t shownThisSession() = 0;
    virtual int32_t shownThisDay() = 0;
    virtual int32_t shownThisWeek() = 0;
    virtual int32_t shownThisMonth() = 0;
    virtual int32_t shownInLifetime() = 0;
};

} // namespace NX3::Bms
