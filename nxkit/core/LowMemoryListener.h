#pragma once

#include <memory>

#include "nxkit/core/HasServices.h"
#include "nxkit/core/Subscription.h"

namespace NX3 {

/// Turns low-memory notices into `Events::MemoryWarning` {level 3} on the event bus and a
/// warning in the log.
///
/// Linux has no memory-warning notification, so a notice comes from one of two places:
/// - `simulateMemoryWarning`, a direct call on the main thread (tests and tools);
/// - SIGUSR1 sent to the process. The signal handler only sets an atomic flag; the listener
///   posts the notice on the main thread at the next `Events::ApplicationWillRunFrame`.
class LowMemoryListener : public HasServices {
public:
    /// Installs the SIGUSR1 handler (once per process) and watches frames on the bus
    /// registered in `services`, when there is one.
    explicit LowMemoryListener(std::shared_ptr<Services> services);
    // the frame handler points back at this object
    LowMemoryListener(const LowMemoryListener&) = delete;
    LowMemoryListener& operator=(const LowMemoryListener&) = delete;

    /// Posts the event and logs the warning; does nothing when no bus is registered.
    void handleMemoryWarning();

private:
    Subscription frameSubscription;
};

/// Creates the listener and registers it as the `LowMemoryListener` service.
void initLowMemoryListener(const std::shared_ptr<Services>& services);

/// Delivers a low-memory notice now to the listener registered in `services`, if any.
void simulateMemoryWarning(const std::shared_ptr<Services>& services);

} // namespace NX3
