#pragma once

#include "nxad/DfpDebugSettings.h"
#include "nxad/Interstitial.h"
#include "nxad/Provider.h"
#include "nxkit/platform/host/DisplayAdClient.h"

#include <memory>
#include <string>

namespace nxad {

class DfpInterstitialProvider;
class DfpInterstitialProviderImpl;

/// The platform half of the interstitial provider: owns the SDK object while it loads.
class DfpIosInterstitialProvider : public DFPInterstitialDelegate {
public:
    DfpIosInterstitialProvider(std::string unitId, DfpInterstitialProviderImpl* cppProvider);
    ~DfpIosInterstitialProvider() override;

    /// Starts a load unless one runs; a disabled format fails at once without an SDK object.
    void request();
    /// Ends the running load with a failure.
    void cancel();
    void cleanUp();
    bool isRequestInProgress() const { return internalAd != nullptr; }
    const std::string& getUnitId() const { return unitId; }

    void interstitialDidReceiveAd(DFPInterstitial* ad) override;
    void interstitialDidFailToReceiveAdWithError(DFPInterstitial* ad, const AdError& error) override;
    void interstitialWillPresentScreen(DFPInterstitial*) override { }
    void interstitialDidFailToPresentScreen(DFPInterstitial*) override { }
    void interstitialWillLeaveApplication(DFPInterstitial*) override { }
    void interstitialDidDismissScreen(DFPInterstitial*) override { }

private:
    void onRequestFailed();
    /// Stops listening and hands the SDK object over, so an answer that starts the next
    /// load does not find this one still in progress.
    std::unique_ptr<DFPInterstitial> takeInternalAd();

    std::string unitId;
    std::unique_ptr<DFPInterstitial> internalAd;
    DfpInterstitialProviderImpl* m_cppProvider = nullptr;
    std::shared_ptr<DfpDebugSettings> m_debugSettings;
};

/// The bridge between the two halves.
class DfpInterstitialProviderImpl {
public:
    DfpInterstitialProviderImpl(DfpInterstitialProvider* provider, const std::string& unitId);
    void onRequestSucceeded(std::unique_ptr<DFPInterstitial> ad);
    void onRequestFailed();

    DfpInterstitialProvider* provider = nullptr;
    std::unique_ptr<DfpIosInterstitialProvider> iosProvider;
};

/// Interstitials of one ad-server placement, from the phone or the tablet ad unit.
class DfpInterstitialProvider : public DescribedProvider<Interstitial>, public NX3::NonCopyable {
public:
    DfpInterstitialProvider(const std::string& phoneUnitId, const std::string& tabletUnitId);
    ~DfpInterstitialProvider() override;

    /// The ad unit this device asks.
    const std::string& getUnitId() const { return impl->iosProvider->getUnitId(); }

protected:
    void startRequest() override { impl->iosProvider->request(); }
    void abortRequest() override { impl->iosProvider->cancel(); }

private:
    friend class DfpInterstitialProviderImpl;

    std::unique_ptr<DfpInterstitialProviderImpl> impl;
};

} // namespace nxad
