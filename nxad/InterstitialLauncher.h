#pragma once

#include "nxad/InterstitialEvents.h"
#include "nxad/InterstitialSystem.h"
#include "nxkit/core/Subscription.h"

#include <functional>

namespace nxad {

/// Shows one interstitial of a system and reports how the show went. The callbacks live
/// on in subscriptions to the system's bus after the launcher is gone, until the show
/// ends or the handle that `show` returns is released.
class InterstitialLauncher {
public:
    explicit InterstitialLauncher(InterstitialSystem* system);

    InterstitialLauncher& setOnWillBeShown(std::function<void(const events::WillBeShown&)> callback);
    InterstitialLauncher& setOnPressed(std::function<void(const events::Pressed&)> callback);
    InterstitialLauncher& setOnShown(std::function<void(const events::Shown&)> callback);
    InterstitialLauncher& setOnFailed(std::function<void(const events::Failed&)> callback);
    /// Runs after `onShown` or `onFailed`, with the show's payload.
    InterstitialLauncher& setOnFinished(std::function<void(const NX3::Any&)> callback);
    InterstitialLauncher& setPayload(NX3::Any value);
    template <typename T, typename... Args>
    InterstitialLauncher& setPayload(Args&&... args)
    {
        return setPayload(NX3::Any(T{std::forward<Args>(args)...}));
    }

    /// Starts the show. Releasing (or destroying) the handle ends its callbacks early, so a
    /// caller that only waits for the end detaches it.
    [[nodiscard]] NX3::Subscription show();

private:
    std::function<void(const events::WillBeShown&)> onWillBeShown;
    std::function<void(const events::Pressed&)> onPressed;
    std::function<void(const events::Shown&)> onShown;
    std::function<void(const events::Failed&)> onFailed;
    std::function<void(const NX3::Any&)> onFinished;
    NX3::Any payload;
    InterstitialSystem* system = nullptr;
};

} // namespace nxad
