#pragma once

#include "nxkit/core/Subscription.h"

#include <cstdint>
#include <functional>
#include <memory>

namespace NX3 {
class IKeyValueStorage;
}

/// The gate of the banner-management interstitial shown when the menu, the map or a level
/// has loaded: at most one show per configured number of sessions, never in the first
/// session, never within 120 s of the last one, never with ads removed and, offline, only
/// when the banner service allows cross-promotion offline. Also notes whether a
/// non-rewarded ad-network interstitial or video was watched. Main thread only.
class InterstitialAdLogic {
public:
    /// Seconds that must pass between two shows.
    static constexpr int64_t kMinimumSeconds = 120;

    /// Created on first use.
    static InterstitialAdLogic& instance();

    /// `now` reads whole wall-clock seconds.
    explicit InterstitialAdLogic(std::function<int64_t()> now);

    /// Launches the after-load system's creative for the `Events::AdsContext` location;
    /// true when a show was launched (it then uses up the session and the 120 s).
    bool tryShowAfterLoadInterstitial(int32_t location);
    /// Sessions that must still begin before the next show.
    int64_t sessionsLeft() const;
    /// Seconds that must still pass before the next show.
    int64_t secondsLeft() const;
    bool wasInterstitialWatched() const { return interstitialWatched; }
    /// As at a launch: nothing watched yet, on the process's current storage and bus.
    void restart();

private:
    int64_t timeGap() const;

    std::function<int64_t()> now;
    std::shared_ptr<NX3::IKeyValueStorage> storage;
    bool interstitialWatched = false;
    NX3::Subscription watchedSubscription;
};
