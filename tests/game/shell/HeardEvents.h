#pragma once

#include "nxkit/core/EventBus.h"

#include <vector>

/// Every event of one type posted on the process's bus from `listen` on, in order.
template <typename E>
class HeardEvents {
public:
    void listen()
    {
        events.clear();
        subscription = NX3::getEventBus()->template subscribeVoid<E>([this](const E& event) { events.push_back(event); });
    }

    std::vector<E> events;

private:
    NX3::Subscription subscription;
};
