#pragma once

#include "nxkit/bms/IStaticInterstitialUiDelegate.h"

#include <functional>
#include <memory>

namespace mok2::bms {

class StaticInterstitialElement;

/// Puts one static banner-management interstitial on top of the deepest active screen.
class StaticInterstitialUiDelegate : public NX3::Bms::IStaticInterstitialUiDelegate {
public:
    explicit StaticInterstitialUiDelegate(std::shared_ptr<NX3::Bms::BannerData> banner);
    ~StaticInterstitialUiDelegate() override;

    /// Makes the element on the first call; without a picture reports failure instead.
    void show() override;
    void setOnClosed(std::function<void()> callback) override;
    void setOnPressed(std::function<void()> callback) override;
    void setOnFailed(std::function<void()> callback) override { onFailed = std::move(callback); }

    /// Null before the first `show`.
    StaticInterstitialElement* getElement() const { return element; }

private:
    std::shared_ptr<NX3::Bms::BannerData> banner;
    /// Retained.
    StaticInterstitialElement* element = nullptr;
    std::function<void()> onClosed;
    std::function<void()> onPressed;
    std::function<void()> onFailed;
};

/// The product's views of static interstitials, handed to the interstitial manager.
class StaticInterstitialUiDelegateFactory : public NX3::Bms::IStaticInterstitialUiDelegateFactory {
public:
    std::unique_ptr<NX3::Bms::IStaticInterstitialUiDelegate> createDelegate(
        const std::shared_ptr<NX3::Bms::BannerData>& banner) override;
};

} // namespace mok2::bms
