#pragma once

#include "nxad/GoogleImaDebugSettings.h"
#include "nxkit/platform/host/DisplayAdCustomEvent.h"
#include "nxkit/platform/host/VastPlayer.h"

#include <memory>
#include <string>

namespace nxad {

/// A custom interstitial event of the ad server's mediation that plays the VAST ad tag it
/// gets as its server parameter.
class DfpImaCustomEventInterstitial : public DFPCustomEventInterstitial,
                                      public IMAAdsLoaderDelegate,
                                      public IMAAdsManagerDelegate {
public:
    /// The error domain of its failures: a setting's prefix and the class name.
    static std::string errorDomain();

    DfpImaCustomEventInterstitial();
    ~DfpImaCustomEventInterstitial() override;

    void requestInterstitialAdWithParameter(
        const std::string& parameter, const std::string& label, const DFPRequest& request) override;
    void presentFromRootViewController(const std::shared_ptr<void>& viewController) override;

    void adsLoaderAdsLoadedWithData(IMAAdsLoader* loader, std::shared_ptr<IMAAdsManager> manager) override;
    void adsLoaderFailedWithErrorData(IMAAdsLoader* loader, const ImaAdError& error) override;
    void adsManagerDidReceiveAdEvent(IMAAdsManager* manager, const ImaAdEvent& event) override;
    void adsManagerDidReceiveAdError(IMAAdsManager* manager, const ImaAdError& error) override;
    void adsManagerDidRequestContentPause(IMAAdsManager*) override { }
    void adsManagerDidRequestContentResume(IMAAdsManager*) override { }

private:
    void startRequest(const std::string& adTagUrl);
    void onFailedRequestWithImaError(const ImaAdError& error);
    void onFailedRequestWithCustomError(const std::string& message);
    void dismiss();

    std::shared_ptr<GoogleImaDebugSettings> m_debugSettings;
    std::unique_ptr<IMAAdsLoader> adsLoader;
    std::shared_ptr<IMAAdsManager> adsManager;
};

} // namespace nxad
