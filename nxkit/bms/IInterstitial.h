#pragma once

#include "nxkit/bms/BannerData.h"
#include "nxkit/bms/InterstitialLocation.h"

#include <functional>
#include <memory>

namespace NX3::Bms {

/// One showing of a banner-service interstitial. Set the callbacks before `show`.
class IInterstitial {
public:
    virtual ~IInterstitial() = default;
    /// Shows it, or calls the failed callback.
    virtual void show() = 0;
    virtual void setOnClosed(std::function<void()> callback) = 0;
    /// The user pressed the banner or tapped through the playable.
    virtual void setOnPressed(std::function<void()> callback) = 0;
    virtual void setOnFailed(std::function<void()> callback) = 0;
    virtual std::shared_ptr<BannerData> bannerData() = 0;
    virtual InterstitialLocation location() = 0;
};

} // namespace NX3::Bms
