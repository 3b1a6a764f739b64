#pragma once

#include "nxad/Interstitial.h"
#include "nxad/Provider.h"
#include "nxkit/bms/InterstitialLocation.h"
#include "nxkit/core/HasServices.h"
#include "nxkit/core/NonCopyable.h"

namespace nxad {

/// Interstitials of the banner service for one location. Every request is
/// answered inside `startRequest`: the service's interstitial manager, looked
/// up on each request, either has a creative there now or not.
class BmsInterstitialProvider : public DescribedProvider<Interstitial>, public NX3::NonCopyable, public NX3::HasServices {
public:
    /// The manager must be registered before the first request.
    BmsInterstitialProvider(std::shared_ptr<NX3::Services> services, NX3::Bms::InterstitialLocation location);

protected:
    void startRequest() override;
    /// Nothing to stop: the base fails the cancelled request.
    void abortRequest() override { }

private:
    NX3::Bms::InterstitialLocation location;
};

} // namespace nxad
