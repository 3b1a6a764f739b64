#pragma once

#include "nxad/Interstitial.h"
#include "nxkit/platform/host/DisplayAdClient.h"

#include <memory>

namespace nxad {

class DfpInterstitial;

/// The platform half of an ad-server interstitial: owns the loaded SDK object and hears
/// its delegate calls, as long as it still holds it.
class DfpIosInterstitial : public DFPInterstitialDelegate {
public:
    DfpIosInterstitial(DfpInterstitial* cppInterstitial, std::unique_ptr<DFPInterstitial> internalAd);
    ~DfpIosInterstitial() override;

    void show();
    bool isValid() const;
    void invalidate() { cleanUp(); }
    void cleanUp();

    void interstitialDidReceiveAd(DFPInterstitial*) override { }
    void interstitialDidFailToReceiveAdWithError(DFPInterstitial*, const AdError&) override { }
    void interstitialWillPresentScreen(DFPInterstitial* ad) override;
    void interstitialDidFailToPresentScreen(DFPInterstitial* ad) override;
    void interstitialWillLeaveApplication(DFPInterstitial* ad) override;
    void interstitialDidDismissScreen(DFPInterstitial* ad) override;

private:
    bool isCurrent(DFPInterstitial* ad) const { return internalAd && ad == internalAd.get(); }

    DfpInterstitial* m_cppInterstitial = nullptr;
    std::unique_ptr<DFPInterstitial> internalAd;
};

/// A loaded ad-server interstitial; it always counts as watched to the end.
class DfpInterstitial : public Interstitial {
public:
    DfpInterstitial(NX3::Any description, std::unique_ptr<DFPInterstitial> internalAd);

    void show() override { iosInterstitial->show(); }
    void invalidate() override { iosInterstitial->invalidate(); }
    bool isValid() override { return iosInterstitial->isValid(); }

    void onWillBeShown();
    void onWasShown();
    void onWasPressed();
    void onError();

private:
    std::unique_ptr<DfpIosInterstitial> iosInterstitial;
};

} // namespace nxad
