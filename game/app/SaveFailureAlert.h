#pragma once

#include "nxkit/core/Subscription.h"

#include <functional>
#include <memory>
#include <mutex>
#include <string>

namespace NX3 {
class EventBus;
class PropertyStore;
} // namespace NX3

/// Tells the player, once a run, that progress cannot be saved: an alert with the
/// store's reason over whatever screen is open. A save may fail anywhere (in a touch,
/// an element's update, another thread), so a failure is only recorded; the alert
/// shows at the end of a frame whose screen is up. Later saves keep trying, and a
/// later success says nothing.
class SaveFailureAlert {
public:
    /// Hears the store's failed writes and the bus's frame ends; `screenIsUp` says
    /// when a popup may be shown.
    SaveFailureAlert(NX3::PropertyStore& store, NX3::EventBus& bus, std::function<bool()> screenIsUp);
    SaveFailureAlert(const SaveFailureAlert&) = delete;
    SaveFailureAlert& operator=(const SaveFailureAlert&) = delete;

private:
    /// Filled by the store's handler on the saving thread; the handler holds it weakly, as the store may outlive
    /// the alert.
    struct Failure {
        std::mutex mutex;
        std::string reason; // the first failure's; empty while none
    };

    void showAfterFrame();

    std::shared_ptr<Failure> failure = std::make_shared<Failure>();
    std::function<bool()> screenIsUp;
    bool shown = false;
    NX3::Subscription frameEnd;
};
