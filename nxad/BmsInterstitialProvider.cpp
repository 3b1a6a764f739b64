/*
 * Answers each interstitial request within the call: a creative from the manager is wrapped and
 * delivered, and a null one becomes a failure.
 */
#include "nxad/BmsInterstitialProvider.h"

#include "nxad/BmsInterstitial.h"
#include "nxkit/bms/IInterstitialManager.h"

namespace nxad {

BmsInterstitialProvider::BmsInterstitialProvider(std::shared_ptr<NX3::Services> services, NX3::Bms::InterstitialLocation location)
    : NX3::HasServices(std::move(services))
    , location(location)
{
}

void BmsInterstitialProvider::startRequest()
{
    const std::shared_ptr<NX3::Bms::IInterstitial> creative
        = services->get<NX3::Bms::IInterstitialManager>()->createInterstitial(location);
    if (!creative) {
        fail();
        return;
    }
    // The ad shares ownership of the creative, so it stays alive until shown.
    deliver(std::make_unique<BmsInterstitial>(NX3::Any(creative->bannerData()), creative));
}

} // namespace nxad
