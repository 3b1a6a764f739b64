/*
 * Relays between the ad server's mediation and a Supersonic wrapper. Requests and presentation go
 * to the wrapper with this adapter as the listener, and the wrapper's callbacks return as calls on
 * the mediation delegate, or do nothing when there is none. The two classes at the end differ only
 * in the wrapper they choose.
 */
#include "nxad/DfpSupersonicAdapter.h"

#include "nxad/SupersonicDebugSettings.h"
#include "nxad/SupersonicInterstitialWrapper.h"
#include "nxad/SupersonicVideoWrapper.h"
#include "nxkit/core/Log.h"

namespace nxad {

// The wrapper is not owned: it must be non-null and outlive the adapter, whose destructor still
// calls it.
DfpSupersonicAdapter::DfpSupersonicAdapter(SupersonicAdInterface* ad)
    : supersonicAd(ad)
{
}

DfpSupersonicAdapter::~DfpSupersonicAdapter()
{
    // Cleared first, so a callback arriving while the listeners are being removed does nothing.
    delegate = nullptr;
    supersonicAd->removeDisplayListener(this);
    supersonicAd->removeRequestListener(this);
}

void DfpSupersonicAdapter::requestInterstitialAdWithParameter(const std::string&, const std::string&, const DFPRequest&)
{
    const auto settings = SupersonicDebugSettings::instance();
    if (!settings->isEnabled(AdFormat::Interstitial)) {
        NX3::log(NX3::LogLevel::Debug, "DfpSupersonicAdapter",
            "Supersonic interstitials are disabled by debug mode. Won't request them.");
        onInterstitialRequestFailed();
        return;
    }
    // Raised before the request, so an answer given inside that call leaves the flag lowered.
    settings->setLoading(AdFormat::Interstitial, true);
    supersonicAd->request(this);
}

void DfpSupersonicAdapter::presentFromRootViewController(const std::shared_ptr<void>&) { supersonicAd->display(this); }

void DfpSupersonicAdapter::onInterstitialRequestSucceeded()
{
    if (delegate != nullptr) {
        SupersonicDebugSettings::instance()->setLoading(AdFormat::Interstitial, false);
        delegate->customEventInterstitialDidReceiveAd(this);
    }
}

void DfpSupersonicAdapter::onInterstitialRequestFailed()
{
    if (delegate != nullptr) {
        SupersonicDebugSettings::instance()->setLoading(AdFormat::Interstitial, false);
        // one error whatever the cause: the ad server only needs to move on
        delegate->customEventInterstitialDidFailAd(this, AdError {"DisabledByDebugMode", 403, ""});
    }
}

void DfpSupersonicAdapter::onInterstitialStarted()
{
    if (delegate != nullptr) {
        delegate->customEventInterstitialWillPresent(this);
    }
}

void DfpSupersonicAdapter::onInterstitialClicked()
{
    if (delegate != nullptr) {
        delegate->customEventInterstitialWasClicked(this);
        delegate->customEventInterstitialWillLeaveApplication(this);
    }
}

void DfpSupersonicAdapter::onInterstitialEnded()
{
    if (delegate != nullptr) {
        delegate->customEventInterstitialWillDismiss(this);
        delegate->customEventInterstitialDidDismiss(this);
    }
}

// To the mediation a display error looks like an ordinary close, and the error's details are
// dropped.
void DfpSupersonicAdapter::onInterstitialError(const AdError&) { onInterstitialEnded(); }

DfpSupersonicCustomEventInterstitial::DfpSupersonicCustomEventInterstitial()
    : DfpSupersonicAdapter(SupersonicInterstitialWrapper::instance())
{
}

// Video uses the same request path, so the debug switch and loading flag for interstitials govern
// it too.
DfpSupersonicCustomEventVideo::DfpSupersonicCustomEventVideo()
    : DfpSupersonicAdapter(SupersonicVideoWrapper::instance())
{
}

} // namespace nxad
