/*
 * Passes a loaded interstitial's screen callbacks on to its observers. Showing goes from
 * DfpInterstitial through the platform half to the SDK object, and the callbacks return by the
 * same path, filtered to the ad still owned. Once invalidated, the SDK object is gone: showing
 * does nothing and the ad counts as invalid.
 */
#include "nxad/DfpInterstitial.h"

#include "nxad/NxAdContext.h"

namespace nxad {

DfpIosInterstitial::DfpIosInterstitial(DfpInterstitial* cppInterstitial, std::unique_ptr<DFPInterstitial> ad)
    : m_cppInterstitial(cppInterstitial)
    , internalAd(std::move(ad))
{
    // Used without a check, so the ad passed in must not be null.
    internalAd->setDelegate(this);
}

DfpIosInterstitial::~DfpIosInterstitial() { cleanUp(); }

void DfpIosInterstitial::show()
{
    if (internalAd) {
        internalAd->presentFromRootViewController(NxAdContext::instance().viewController());
    }
}

bool DfpIosInterstitial::isValid() const { return internalAd && internalAd->isReady(); }

void DfpIosInterstitial::cleanUp()
{
    if (internalAd) {
        // Detached before it is destroyed, so it cannot call back during its own teardown. A
        // repeated call, such as the destructor's after invalidate, finds null and does nothing.
        internalAd->setDelegate(nullptr);
        internalAd.reset();
    }
}

void DfpIosInterstitial::interstitialWillPresentScreen(DFPInterstitial* ad)
{
    if (isCurrent(ad)) {
        m_cppInterstitial->onWillBeShown();
    }
}

void DfpIosInterstitial::interstitialDidFailToPresentScreen(DFPInterstitial* ad)
{
    if (isCurrent(ad)) {
        m_cppInterstitial->onError();
    }
}

void DfpIosInterstitial::interstitialWillLeaveApplication(DFPInterstitial* ad)
{
    if (isCurrent(ad)) {
        // Leaving the application is what counts as a press.
        m_cppInterstitial->onWasPressed();
    }
}

void DfpIosInterstitial::interstitialDidDismissScreen(DFPInterstitial* ad)
{
    if (isCurrent(ad)) {
        m_cppInterstitial->onWasShown();
    }
}

DfpInterstitial::DfpInterstitial(NX3::Any description, std::unique_ptr<DFPInterstitial> internalAd)
    : Interstitial(std::move(description))
    , iosInterstitial(std::make_unique<DfpIosInterstitial>(this, std::move(internalAd)))
{
}

void DfpInterstitial::onWillBeShown()
{
    notify([this](InterstitialObserver* observer) { observer->onInterstitialWillBeShown(this); });
}

void DfpInterstitial::onWasShown()
{
    notify([this](InterstitialObserver* observer) { observer->onInterstitialWasShown(this, true); });
}

void DfpInterstitial::onWasPressed()
{
    notify([this](InterstitialObserver* observer) { observer->onInterstitialWasPressed(this); });
}

void DfpInterstitial::onError()
{
    notify([this](InterstitialObserver* observer) { observer->onInterstitialError(this); });
}

} // namespace nxad
