#pragma once

namespace mok2::externalpurchases {

/// Completes purchases begun outside the game; the store's deferred purchases
/// reach it once the store layer posts them. Registered as a service.
class Supervisor {
public:
    virtual ~Supervisor() = default;
    /// Whether deferred purchases are being completed; none are in this build.
    bool tryStartDeferredPurchases() { return false; }
};

} // namespace mok2::externalpurchases
