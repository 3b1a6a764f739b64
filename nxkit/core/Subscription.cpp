#include "nxkit/core/Subscription.h"

#include <utility>

namespace NX3 {

Subscription::Subscription(std::function<void()> action)
    : action(std::move(action))
{
}

Subscription::Subscription(Subscription&& other) noexcept
    : action(std::exchange(other.action, nullptr))
{
}

Subscription& Subscription::operator=(Subscription&& other) noexcept
{
    if (this != &other) {
        unsubscribe();
        action = std::exchange(other.action, nullptr);
    }
    return *this;
}

Subscription::~Subscription() { unsubscribe(); }

void Subscription::unsubscribe()
{
    if (!action) {
        return;
    }
    // emptied before the call, so an action that reaches this handle again finds it ended
    std::function<void()> ending = std::exchange(action, nullptr);
    ending();
}

void Subscription::detach() { action = nullptr; }

} // namespace NX3
