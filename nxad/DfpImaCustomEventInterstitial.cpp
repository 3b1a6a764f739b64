/*
 * Translates between two callback protocols: the mediation's request starts an ads loader, the
 * loader hands over an ads manager, and the manager's events become calls on the mediation
 * delegate. Presenting only starts a manager that has already arrived. Callbacks from a loader or
 * manager other than the one held are ignored. A loader failure is reported as a failed ad, while
 * an error from the manager is reported as a dismissal.
 */
#include "nxad/DfpImaCustomEventInterstitial.h"

namespace nxad {

std::string DfpImaCustomEventInterstitial::errorDomain() { return "org.nxkit.DfpImaCustomEventInterstitial"; }

DfpImaCustomEventInterstitial::DfpImaCustomEventInterstitial()
    : m_debugSettings(GoogleImaDebugSettings::instance())
{
}

DfpImaCustomEventInterstitial::~DfpImaCustomEventInterstitial()
{
    if (adsLoader) {
        adsLoader->setDelegate(nullptr);
    }
    // The manager is shared and may outlive this object, so its pointer back here has to be
    // cleared.
    if (adsManager) {
        adsManager->setDelegate(nullptr);
    }
}

void DfpImaCustomEventInterstitial::requestInterstitialAdWithParameter(
    const std::string& parameter, const std::string&, const DFPRequest&)
{
    // Both early exits come before the loading flag is raised, so they have no flag to reset.
    if (!m_debugSettings->isEnabled(AdFormat::Interstitial)) {
        onFailedRequestWithCustomError("Dfp-Ima mediation is disabled in debug");
        return;
    }
    if (parameter.empty()) {
        onFailedRequestWithCustomError("There is no required server parameter from Dfp to Ima mediation");
        return;
    }
    m_debugSettings->setLoading(AdFormat::Interstitial, true);
    startRequest(parameter);
}

void DfpImaCustomEventInterstitial::startRequest(const std::string& adTagUrl)
{
    adsLoader = std::make_unique<IMAAdsLoader>();
    // Set before the request, so an answer given during that call is heard and matches adsLoader.
    adsLoader->setDelegate(this);
    adsLoader->requestAdsWithRequest(adTagUrl);
}

void DfpImaCustomEventInterstitial::presentFromRootViewController(const std::shared_ptr<void>&)
{
    // nothing to present over on this platform: the player starts at once
    if (adsManager) {
        adsManager->start();
    }
}

void DfpImaCustomEventInterstitial::adsLoaderAdsLoadedWithData(
    IMAAdsLoader* loader, std::shared_ptr<IMAAdsManager> manager)
{
    if (loader != adsLoader.get()) {
        return;
    }
    adsManager = std::move(manager);
    // The member and the delegate are both in place before initialize: events are matched against
    // adsManager, and one sent during that call would otherwise be dropped.
    adsManager->setDelegate(this);
    adsManager->initialize();
}

void DfpImaCustomEventInterstitial::adsLoaderFailedWithErrorData(IMAAdsLoader* loader, const ImaAdError& error)
{
    if (loader != adsLoader.get()) {
        return;
    }
    m_debugSettings->setLoading(AdFormat::Interstitial, false);
    onFailedRequestWithImaError(error);
}

void DfpImaCustomEventInterstitial::adsManagerDidReceiveAdEvent(IMAAdsManager* manager, const ImaAdEvent& event)
{
    if (manager != adsManager.get() || delegate == nullptr) {
        return;
    }
    switch (event.type) {
    case ImaAdEventLoaded:
        m_debugSettings->setLoading(AdFormat::Interstitial, false);
        // Success is reported on this event, not when the loader hands over the manager.
        delegate->customEventInterstitialDidReceiveAd(this);
        break;
    case ImaAdEventStarted:
        delegate->customEventInterstitialWillPresent(this);
        break;
    case ImaAdEventClicked:
        delegate->customEventInterstitialWasClicked(this);
        delegate->customEventInterstitialWillLeaveApplication(this);
        break;
    case ImaAdEventComplete:
    // Skipping and watching to the end look the same to the mediation.
    case ImaAdEventSkipped:
        dismiss();
        break;
    default:
        break;
    }
}

void DfpImaCustomEventInterstitial::adsManagerDidReceiveAdError(IMAAdsManager* manager, const ImaAdError&)
{
    if (manager == adsManager.get() && delegate != nullptr) {
        dismiss();
    }
}

void DfpImaCustomEventInterstitial::dismiss()
{
    // The delegate is used unchecked here, so callers test it for null first.
    delegate->customEventInterstitialWillDismiss(this);
    delegate->customEventInterstitialDidDismiss(this);
}

void DfpImaCustomEventInterstitial::onFailedRequestWithImaError(const ImaAdError& error)
{
    if (delegate != nullptr) {
        delegate->customEventInterstitialDidFailAd(this, AdError {errorDomain(), error.code, error.message});
    }
}

void DfpImaCustomEventInterstitial::onFailedRequestWithCustomError(const std::string& message)
{
    if (delegate != nullptr) {
        delegate->customEventInterstitialDidFailAd(this, AdError {errorDomain(), -1, message});
    }
}

} // namespace nxad
