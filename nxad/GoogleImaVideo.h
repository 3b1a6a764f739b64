#pragma once

#include "nxad/Interstitial.h"
#include "nxkit/platform/host/VastPlayer.h"

#include <memory>

namespace nxad {

class GoogleImaVideo;

/// The player objects of one loaded ad; the loader is kept alive with its manager.
class IosGoogleImaContext {
public:
    IosGoogleImaContext(std::shared_ptr<IMAAdsManager> adsManager, std::unique_ptr<IMAAdsLoader> adsLoader)
        : adsManager(std::move(adsManager))
        , adsLoader(std::move(adsLoader))
    {
    }
    IMAAdsManager* getAdsManager() const { return adsManager.get(); }

private:
    std::shared_ptr<IMAAdsManager> adsManager;
    std::unique_ptr<IMAAdsLoader> adsLoader;
};

/// The platform half of a VAST video: plays it and turns the manager's reports into the
/// interstitial's.
class IosGoogleImaVideo : public IMAAdsManagerDelegate {
public:
    IosGoogleImaVideo(GoogleImaVideo* cppInterstitial, std::unique_ptr<IosGoogleImaContext> context);
    ~IosGoogleImaVideo() override;

    void show();
    bool isValid() const { return canShowVideo; }
    void invalidate() { canShowVideo = false; }

    void adsManagerDidReceiveAdEvent(IMAAdsManager* manager, const ImaAdEvent& event) override;
    void adsManagerDidReceiveAdError(IMAAdsManager* manager, const ImaAdError& error) override;
    void adsManagerDidRequestContentPause(IMAAdsManager* manager) override;
    void adsManagerDidRequestContentResume(IMAAdsManager* manager) override;

private:
    GoogleImaVideo* m_cppInterstitial = nullptr;
    std::unique_ptr<IosGoogleImaContext> imaContext;
    bool canShowVideo = true;
    bool videoEntirelyCompleted = true;
};

/// A loaded VAST video; it counts as completed unless the viewer skipped it.
class GoogleImaVideo : public Interstitial {
public:
    GoogleImaVideo(NX3::Any description, std::unique_ptr<IosGoogleImaContext> context);

    void show() override { iosInterstitial->show(); }
    void invalidate() override { iosInterstitial->invalidate(); }
    bool isValid() override { return iosInterstitial->isValid(); }

    void onWillBeShown();
    void onWasShown(bool completed);
    void onWasPressed();
    void onError();

private:
    std::unique_ptr<IosGoogleImaVideo> iosInterstitial;
};

} // namespace nxad
