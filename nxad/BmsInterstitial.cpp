/*
 * Adapts a banner-management interstitial to the `Interstitial` interface by turning its closed,
 * pressed and failed callbacks into observer notifications.
 */
#include "nxad/BmsInterstitial.h"

namespace nxad {

BmsInterstitial::BmsInterstitial(NX3::Any description, std::shared_ptr<NX3::Bms::IInterstitial> bmsInterstitial)
    : Interstitial(std::move(description))
    , bmsInterstitial(std::move(bmsInterstitial))
{
}

void BmsInterstitial::show()
{
    // Sent before the validity check, so observers also get this call ahead of an error for an ad
    // that never appears.
    notify([this](InterstitialObserver* observer) { observer->onInterstitialWillBeShown(this); });
    // The pointer is null once a show has closed or failed, so showing again ends in `onFailed`.
    if (!isValid() || !bmsInterstitial) {
        onFailed();
        return;
    }
    // the system keeps this adapter until the show ends, so the callbacks never outlive it
    bmsInterstitial->setOnClosed([this] { onClosed(); });
    bmsInterstitial->setOnPressed([this] { onPressed(); });
    bmsInterstitial->setOnFailed([this] { onFailed(); });
    bmsInterstitial->show();
}

void BmsInterstitial::onClosed()
{
    notify([this](InterstitialObserver* observer) { observer->onInterstitialWasShown(this, true); });
    bmsInterstitial.reset();
}

// A press does not end the show: the interstitial is kept until it closes or fails.
void BmsInterstitial::onPressed()
{
    notify([this](InterstitialObserver* observer) { observer->onInterstitialWasPressed(this); });
}

void BmsInterstitial::onFailed()
{
    notify([this](InterstitialObserver* observer) { observer->onInterstitialError(this); });
    bmsInterstitial.reset();
}

} // namespace nxad
