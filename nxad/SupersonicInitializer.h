#pragma once

#include "nxkit/core/Subscription.h"

#include <functional>
#include <memory>

namespace NX3 {
class Services;
}

namespace nxad {

/// Start-up of the mediation network: consent, the SDK's key and user id, debug hooks.
class SupersonicInitializer {
public:
    /// Once at start-up, after the ad settings are registered; they hold the key.
    static void initialize(const std::shared_ptr<NX3::Services>& services);
    /// The SDK took its key and user id.
    static bool isSdkInitialized();
    /// Forgets the start-up and the services it was given, so the next `initialize` sets the SDK up again.
    static void reset();
    /// Runs `function` on the main thread after a frame (the thread manager's main queue).
    static void runOnMainQueue(std::function<void()> function);
    /// Runs `function` once on the main thread, `delay` seconds of frame time from now.
    static void runOnMainQueueAfter(float delay, std::function<void()> function);
};

} // namespace nxad
