/*
 * Registers each custom event class with the display-ad client under a text name, paired with a
 * factory.
 */
#include "nxad/AdNetworkCustomEvents.h"

#include "nxad/DfpImaCustomEventInterstitial.h"
#include "nxad/DfpSupersonicAdapter.h"
#include "nxkit/platform/host/DisplayAdClient.h"

namespace nxad {

namespace {

template <typename Event>
void registerEvent(const char* className)
{
    // The lambda captures nothing and builds a new event per call, so `Event` needs a default
    // constructor.
    DisplayAdClient::instance().registerCustomEvent(className, [] { return std::make_unique<Event>(); });
}

} // namespace

void registerAdNetworkCustomEvents()
{
    registerEvent<DfpImaCustomEventInterstitial>("DfpImaCustomEventInterstitial");
    registerEvent<DfpSupersonicCustomEventInterstitial>("DfpSupersonicCustomEventInterstitial");
    registerEvent<DfpSupersonicCustomEventVideo>("DfpSupersonicCustomEventVideo");
}

} // namespace nxad
