/*
 * Supplies the delegates' neutral defaults, sends that do nothing and amendments that change
 * nothing, and the start-up gate that lets a hold last only for a limited time.
 */
#include "game/analytics/DelayedAnalyticsDelegate.h"

namespace mok::delayedanalytics {

void Delegate::send(ZString*, ZDictionary*) { }

void Delegate::send(const NX3::AnalyticsEvent&, NX3::AnalyticsCategory) { }

ZDictionary* Delegate::amendParameters(ZString*, ZDictionary* parameters)
{
    return parameters;
}

void Delegate::amendEvent(NX3::AnalyticsEvent&) { }

// The parameter has been moved from by then, so the creation time is read through the member,
// which is declared before it.
DelegateWithStartupTimeout::DelegateWithStartupTimeout(NX3::SteadyClock now)
    : now(std::move(now))
    , createdAt(this->now())
{
}

bool DelegateWithStartupTimeout::isStartupTimeoutElapsed()
{
    // At the default 11 seconds, exactly 11000000000 ns is not yet elapsed. The cast keeps that
    // product out of 32-bit arithmetic.
    if (!startupTimeoutElapsed)
        startupTimeoutElapsed = now() - createdAt > int64_t(startupTimeoutSeconds()) * 1000000000;
    return startupTimeoutElapsed;
}

Decision DelegateWithStartupTimeout::decide()
{
    if (isStartupTimeoutElapsed())
        return sendDecision();
    return shouldHold() ? holdDecision() : sendDecision();
}

} // namespace mok::delayedanalytics
