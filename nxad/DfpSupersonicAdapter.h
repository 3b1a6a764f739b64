#pragma once

#include "nxad/SupersonicProtocols.h"

namespace nxad {

/// A custom interstitial event of the ad server's mediation that loads and shows through a
/// mediation wrapper and reports to the display-ad client's delegate.
class DfpSupersonicAdapter : public DFPCustomEventInterstitial,
                             public ZSupersonicRequestListener,
                             public ZSupersonicDisplayListener {
public:
    explicit DfpSupersonicAdapter(SupersonicAdInterface* ad);
    /// Stops every call from the wrapper and to the delegate.
    ~DfpSupersonicAdapter() override;

    /// The parameters are not used: the mediation network has one placement.
    void requestInterstitialAdWithParameter(
        const std::string& parameter, const std::string& label, const DFPRequest& request) override;
    void presentFromRootViewController(const std::shared_ptr<void>& viewController) override;

    void onInterstitialRequestSucceeded() override;
    void onInterstitialRequestFailed() override;
    void onInterstitialStarted() override;
    void onInterstitialEnded() override;
    void onInterstitialClicked() override;
    void onInterstitialError(const AdError& error) override;

private:
    SupersonicAdInterface* supersonicAd = nullptr;
};

/// The mediation network's interstitial, made by name by the display-ad client.
class DfpSupersonicCustomEventInterstitial : public DfpSupersonicAdapter {
public:
    DfpSupersonicCustomEventInterstitial();
};

/// The mediation network's rewarded video, made by name by the display-ad client.
class DfpSupersonicCustomEventVideo : public DfpSupersonicAdapter {
public:
    DfpSupersonicCustomEventVideo();
};

} // namespace nxad
