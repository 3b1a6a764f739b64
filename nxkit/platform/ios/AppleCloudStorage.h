#pragma once

#include "nxkit/core/Subscription.h"

/// Watches the cloud store for changes made by other devices and passes each
/// to the current cloud-storage delegate. Made once, by the first
/// registration of a delegate while the store is available, and kept for the
/// process. The store is looked at after every frame, so the delegate hears
/// the change on the main thread.
class AppleCloudStorage {
public:
    AppleCloudStorage();

    /// The observer, or null before the first registration.
    static AppleCloudStorage* instance();
    /// Makes the observer unless it exists.
    static void createOnce();

    /// Looks at the store now; a change from outside reaches `notification`.
    void poll();
    /// Calls the delegate's cloudStorageChanged, when there is a delegate.
    void notification();

private:
    NX3::Subscription m_frameSubscription;
};
