/*
 * Loads interstitials from the ad server, one at a time. A request passes from the provider over
 * the bridge to the platform half, and the answer returns the same way to end in deliver or fail.
 * Holding an SDK object is itself the mark of a running load, so an ending gives the object up
 * before it reports.
 */
#include "nxad/DfpInterstitialProvider.h"

#include "nxad/AdDevice.h"
#include "nxad/DfpInterstitial.h"
#include "nxad/NxAdContext.h"

namespace nxad {

DfpIosInterstitialProvider::DfpIosInterstitialProvider(std::string unitId, DfpInterstitialProviderImpl* cppProvider)
    : unitId(std::move(unitId))
    , m_cppProvider(cppProvider)
    , m_debugSettings(DfpDebugSettings::instance())
{
}

DfpIosInterstitialProvider::~DfpIosInterstitialProvider()
{
    unitId.clear();
    // Detaches and frees only: a load cut off here is not reported as failed.
    cleanUp();
}

void DfpIosInterstitialProvider::request()
{
    if (isRequestInProgress()) {
        return;
    }
    if (!m_debugSettings->isEnabled(AdFormat::Interstitial)) {
        m_debugSettings->setLoading(AdFormat::Interstitial, false);
        // No SDK object exists yet, so there is nothing to take and the bridge is told directly.
        m_cppProvider->onRequestFailed();
        return;
    }
    m_debugSettings->setLoading(AdFormat::Interstitial, true);
    internalAd = std::make_unique<DFPInterstitial>(unitId);
    internalAd->setDelegate(this);
    DFPRequest request = DFPRequest::request();
    // Read from the context on each load, so a changed value applies from the next request.
    request.tagForChildDirectedTreatment(NxAdContext::instance().isChildDirected());
    request.setCustomTargeting(NxAdContext::instance().customTargeting());
    internalAd->loadRequest(request);
}

std::unique_ptr<DFPInterstitial> DfpIosInterstitialProvider::takeInternalAd()
{
    if (internalAd) {
        internalAd->setDelegate(nullptr);
    }
    // Moving out leaves internalAd null, which is what ends the in-progress state.
    return std::move(internalAd);
}

// The returned pointer is discarded, which destroys the ad at once.
void DfpIosInterstitialProvider::cleanUp() { takeInternalAd(); }

void DfpIosInterstitialProvider::interstitialDidReceiveAd(DFPInterstitial* ad)
{
    if (ad != internalAd.get()) {
        return;
    }
    m_debugSettings->setLoading(AdFormat::Interstitial, false);
    m_cppProvider->onRequestSucceeded(takeInternalAd());
}

void DfpIosInterstitialProvider::interstitialDidFailToReceiveAdWithError(DFPInterstitial* ad, const AdError&)
{
    if (ad != internalAd.get()) {
        return;
    }
    m_debugSettings->setLoading(AdFormat::Interstitial, false);
    onRequestFailed();
}

void DfpIosInterstitialProvider::cancel()
{
    // With no load running nothing is reported, so a cancel after the answer does not produce a
    // second one.
    if (isRequestInProgress()) {
        onRequestFailed();
    }
}

void DfpIosInterstitialProvider::onRequestFailed()
{
    // kept alive to the end of this call: its own delegate call may be running
    const std::unique_ptr<DFPInterstitial> dropped = takeInternalAd();
    m_cppProvider->onRequestFailed();
}

DfpInterstitialProviderImpl::DfpInterstitialProviderImpl(DfpInterstitialProvider* provider, const std::string& unitId)
    : provider(provider)
    , iosProvider(std::make_unique<DfpIosInterstitialProvider>(unitId, this))
{
}

void DfpInterstitialProviderImpl::onRequestSucceeded(std::unique_ptr<DFPInterstitial> ad)
{
    provider->deliver(std::make_unique<DfpInterstitial>(provider->getDescription(), std::move(ad)));
}

void DfpInterstitialProviderImpl::onRequestFailed() { provider->fail(); }

// The ad unit is picked once, at construction: given "a" for phones and "b" for tablets, a tablet
// asks for "b" in every request.
DfpInterstitialProvider::DfpInterstitialProvider(const std::string& phoneUnitId, const std::string& tabletUnitId)
    : impl(std::make_unique<DfpInterstitialProviderImpl>(this, isTablet() ? tabletUnitId : phoneUnitId))
{
}

DfpInterstitialProvider::~DfpInterstitialProvider() { impl.reset(); }

} // namespace nxad
