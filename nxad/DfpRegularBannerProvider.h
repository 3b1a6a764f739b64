#pragma once

#include "nxad/AdBanner.h"
#include "nxad/BannerUiDelegate.h"
#include "nxad/DfpDebugSettings.h"
#include "nxad/Provider.h"
#include "nxkit/platform/host/DisplayAdClient.h"

#include <memory>
#include <string>

namespace nxad {

class DfpRegularBannerProviderImpl;

/// The platform half of the banner provider: owns the view while it loads.
class DfpIosRegularBannerProvider : public DFPBannerViewDelegate {
public:
    DfpIosRegularBannerProvider(std::string unitId, DfpRegularBannerProviderImpl* cppProvider);
    ~DfpIosRegularBannerProvider() override;

    /// Always a fresh load: a view still loading is dropped first.
    void request();
    void cancel();
    void cleanUp();
    bool isRequestInProgress() const { return bannerView != nullptr; }
    const std::string& getUnitId() const { return unitId; }

    void adViewDidReceiveAd(DFPBannerView* view) override;
    void adViewDidFailToReceiveAdWithError(DFPBannerView* view, const AdError& error) override;
    void adViewWillLeaveApplication(DFPBannerView*) override { }

private:
    void onRequestFailed();
    /// Stops listening and hands the view over (see the interstitial provider).
    std::unique_ptr<DFPBannerView> takeBannerView();

    std::string unitId;
    std::unique_ptr<DFPBannerView> bannerView;
    DfpRegularBannerProviderImpl* m_cppProvider = nullptr;
    std::shared_ptr<DfpDebugSettings> m_debugSettings;
};

/// Banners of the ad server for the bottom strip, from the phone or the tablet ad unit.
class DfpRegularBannerProvider : public DescribedProvider<AdBanner>, public NX3::NonCopyable {
public:
    DfpRegularBannerProvider(const std::string& phoneUnitId, const std::string& tabletUnitId,
        std::shared_ptr<BannerUiDelegateFactory> uiDelegateFactory);
    ~DfpRegularBannerProvider() override;

    const std::string& getUnitId() const;

protected:
    void startRequest() override;
    void abortRequest() override;

private:
    friend class DfpRegularBannerProviderImpl;

    std::unique_ptr<DfpRegularBannerProviderImpl> impl;
};

/// The bridge between the two halves.
class DfpRegularBannerProviderImpl {
public:
    DfpRegularBannerProviderImpl(DfpRegularBannerProvider* provider, const std::string& unitId,
        std::shared_ptr<BannerUiDelegateFactory> uiDelegateFactory);
    void onRequestSucceeded(std::unique_ptr<DFPBannerView> view);
    void onRequestFailed() { provider->fail(); }

    DfpRegularBannerProvider* provider = nullptr;
    std::unique_ptr<DfpIosRegularBannerProvider> iosProvider;
    std::shared_ptr<BannerUiDelegateFactory> uiDelegateFactory;
};

} // namespace nxad
