#pragma once

#include "nxkit/core/Subscription.h"

#include <memory>

namespace NX3 {
class Services;
}

namespace mok2::coinfruits {

/// The coin-fruits event's persisted state: whether the player has seen the
/// event and whether it is running, written when its popups show.
class State {
public:
    static constexpr const char* kAlreadySawEventKey = "PREFS_USER_ALREADY_SAW_EVENT";
    static constexpr const char* kEventActiveKey = "PREFS_COIN_FRUITS_EVENT_IS_CURRENTLY_ACTIVE";

    /// Subscribes to the two popup events on the registered event bus.
    explicit State(const std::shared_ptr<NX3::Services>& services);

private:
    NX3::Subscription startShown;
    NX3::Subscription endShown;
};

/// Clears only the running flag, so the start popup is due again while the event is on.
void resetEventActive();

} // namespace mok2::coinfruits
