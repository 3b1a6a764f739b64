#pragma once

#include <memory>

namespace nxad {

/// Whoever asked a provider for a `T`; every queued request ends in exactly one call.
template <typename T>
class Requester {
public:
    virtual ~Requester() = default;
    /// May move the object out; an object left in `object` is destroyed by the provider.
    virtual void onReceived(std::unique_ptr<T>& object) = 0;
    virtual void onFailed() = 0;
};

} // namespace nxad
