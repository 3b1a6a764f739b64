#pragma once

#include "nxkit/core/Subscription.h"

#include <memory>

namespace NX3 {
class EventBus;
}

/// Watches the cloud store for changes made by other devices and passes each
/// to the current cloud-storage delegate. Made once, by the first
/// registration of a delegate while the store is available, and kept while
/// the event bus it listens to is the services' (made anew for a new bus, as
/// after the services were released and registered again). The store is looked at after every frame, so the delegate hears
/// the change on the main thread.
class AppleCloudStorage {
public:
    AppleCloudStorage();

    /// The observer, or null before the first registration.
    static AppleCloudStorage* instance();
    /// Makes the observer unless one listens to the current event bus.
    static void createOnce();

    /// Looks at the store now; a change from outside reaches `notification`.
    void poll();
    /// Calls the delegate's cloudStorageChanged, when there is a delegate.
    void notification();

private:
    std::weak_ptr<NX3::EventBus> m_bus;
    NX3::Subscription m_frameSubscription;
};
