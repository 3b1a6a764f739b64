#pragma once

#include <utility>
#include <vector>

#include "nxkit/core/Subscription.h"

namespace NX3 {

/// Mix-in that keeps a class's subscriptions, so they end with the object (the last added first).
template <typename T>
class HasSubscriptions {
public:
    HasSubscriptions() = default;
    HasSubscriptions(const HasSubscriptions&) = delete;
    HasSubscriptions& operator=(const HasSubscriptions&) = delete;

    /// Keeps `subscription` until this object is destroyed.
    void addSubscription(Subscription subscription) { subscriptions.push_back(std::move(subscription)); }

protected:
    ~HasSubscriptions()
    {
        while (!subscriptions.empty()) {
            // taken out of the vector first: ending it may run code that reaches this object
            Subscription last = std::move(subscriptions.back());
            subscriptions.pop_back();
        }
    }

    std::vector<Subscription> subscriptions;
};

} // namespace NX3
