#pragma once

#include "nxkit/core/Clock.h"
#include "nxkit/core/Subscription.h"

#include <functional>
#include <string>
#include <vector>

class ZDictionary;
class ZString;

namespace mok2::personaloffer {

/// The offer popup's rules and the offers' display counters: a first popup as
/// soon as enough levels are won, a later one only after an interstitial, the
/// delay and below the popup maximum. Reports the offers' showings and purchases.
class State {
public:
    /// Sends one analytics report: its name and a function that fills its parameters.
    using Analytics = std::function<void(ZString* name, const std::function<void(ZDictionary*)>& filler)>;

    /// Subscribes to the interstitials' buses, level restarts and the offer events;
    /// empty analytics report through the analytics supervisor.
    explicit State(NX3::SystemClock now = NX3::systemSeconds, Analytics analytics = {});
    ~State();
    State(const State&) = delete;
    State& operator=(const State&) = delete;

    /// Whether the map may show the running offer's popup now.
    bool shouldShowPopup() const;
    /// Stamps the popup of that offer and counts it.
    void recordPopupShown(const std::string& offerId);

private:
    int64_t seconds() const;
    void onOfferShown(const std::string& offerId, const std::string& title, int32_t placement);

    NX3::SystemClock now;
    Analytics analytics;
    std::vector<NX3::Subscription> subscriptions;
    bool interstitialShown = false;
};

} // namespace mok2::personaloffer
