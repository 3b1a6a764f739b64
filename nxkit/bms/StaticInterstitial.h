/*
 * Declares the picture kind of interstitial, a thin layer over a view it owns.
 */
#pragma once

#include "nxkit/bms/IInterstitial.h"
#include "nxkit/bms/IStaticInterstitialUiDelegate.h"
#include "nxkit/core/HasServices.h"

namespace NX3::Bms {

/// A banner picture, shown by the product's view.
class StaticInterstitial : public IInterstitial, public HasServices {
public:
    /// Without a delegate, `show` fails.
    StaticInterstitial(std::shared_ptr<Services> services, std::shared_ptr<BannerData> banner, InterstitialLocation location,
        std::unique_ptr<IStaticInterstitialUiDelegate> delegate);

    void show() override;
    // Without a delegate the closed and pressed callbacks are dropped, as nothing could call them.
    void setOnClosed(std::function<void()> callback) override;
    void setOnPressed(std::function<void()> callback) override;
    void setOnFailed(std::function<void()> callback) override;
    std::shared_ptr<BannerData> bannerData() override { return m_banner; }
    InterstitialLocation location() override { return m_location; }

private:
    std::shared_ptr<BannerData> m_banner;
    InterstitialLocation m_location;
    // May be null, so each use checks it first.
    std::unique_ptr<IStaticInterstitialUiDelegate> m_delegate;
    // The one callback kept here, since a failure must be reported even when there is no delegate.
    std::function<void()> m_onFailed;
};

} // namespace NX3::Bms
