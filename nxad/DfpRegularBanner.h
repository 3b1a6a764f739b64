#pragma once

#include "nxad/AdBanner.h"
#include "nxad/BannerUiDelegate.h"
#include "nxkit/platform/host/DisplayAdClient.h"

#include <memory>

namespace nxad {

class DfpRegularBanner;

/// The platform half of an ad-server banner: owns the loaded view, places it at the bottom
/// of the root view and puts it in or takes it out.
class DfpIosRegularBanner : public DFPBannerViewDelegate {
public:
    DfpIosRegularBanner(DfpRegularBanner* cppBanner, std::unique_ptr<DFPBannerView> bannerView);
    ~DfpIosRegularBanner() override;

    void show();
    void hide();
    void applyBannerPositioning();
    void cleanUp();
    DFPBannerView* getBannerView() const { return bannerView.get(); }

    void adViewDidReceiveAd(DFPBannerView*) override { }
    void adViewDidFailToReceiveAdWithError(DFPBannerView*, const AdError&) override { }
    void adViewWillLeaveApplication(DFPBannerView* view) override;

private:
    DfpRegularBanner* m_cppBanner = nullptr;
    bool m_isShown = false;
    std::unique_ptr<DFPBannerView> bannerView;
};

/// A loaded ad-server banner, shown as a strip at the bottom of the screen inside an
/// optional game-drawn panel.
class DfpRegularBanner : public AdBanner, public BannerUiDelegateObserver {
public:
    DfpRegularBanner(std::unique_ptr<DFPBannerView> bannerView, std::unique_ptr<BannerUiDelegate> uiDelegate);
    ~DfpRegularBanner() override;

    void show(bool immediately) override;
    void hide(bool immediately) override;
    bool isValid() override { return valid; }
    std::string getDescription() override { return "direct"; }
    void hideAndInvalidate() override;

    void onCloseButtonPressed() override;
    void onShowingFinished() override;
    void onHidingFinished() override;
    void onClicked();

    DFPBannerView* getBannerView() const { return iosBanner->getBannerView(); }

private:
    std::unique_ptr<BannerUiDelegate> uiDelegate;
    std::unique_ptr<DfpIosRegularBanner> iosBanner;
    bool valid = true;
};

} // namespace nxad
