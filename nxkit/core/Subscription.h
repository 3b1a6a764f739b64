#pragma once

#include <functional>

namespace NX3 {

/// Move-only handle on an event-bus subscription (or a scheduled function); ending or
/// destroying it removes the handler.
class Subscription {
public:
    Subscription() = default;
    /// A handle whose end runs `action` once.
    explicit Subscription(std::function<void()> action);
    Subscription(Subscription&& other) noexcept;
    /// Ends what this handle held, then takes over `other`'s action.
    Subscription& operator=(Subscription&& other) noexcept;
    Subscription(const Subscription&) = delete;
    Subscription& operator=(const Subscription&) = delete;
    ~Subscription();

    /// Ends the subscription; a handle that has ended does nothing.
    void unsubscribe();
    /// Lets go without ending: the handler stays subscribed for as long as the bus lives.
    void detach();
    /// True when the handle holds nothing to end.
    bool empty() const { return !action; }

private:
    std::function<void()> action;
};

} // namespace NX3
