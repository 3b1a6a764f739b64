#pragma once

#include "nxkit/bms/BannerData.h"

#include <functional>
#include <memory>

namespace NX3::Bms {

/// The product's view of a static interstitial.
class IStaticInterstitialUiDelegate {
public:
    virtual ~IStaticInterstitialUiDelegate() = default;
    /// Puts the picture on screen, or calls the failed callback.
    virtual void show() = 0;
    virtual void setOnClosed(std::function<void()> callback) = 0;
    virtual void setOnPressed(std::function<void()> callback) = 0;
    virtual void setOnFailed(std::function<void()> callback) = 0;
};

/// Makes the product's views of static interstitials.
class IStaticInterstitialUiDelegateFactory {
public:
    virtual ~IStaticInterstitialUiDelegateFactory() = default;
    virtual std::unique_ptr<IStaticInterstitialUiDelegate> createDelegate(const std::shared_ptr<BannerData>& banner) = 0;
};

} // namespace NX3::Bms
