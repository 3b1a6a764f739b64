#pragma once

#include "game/analytics/DelayedAnalyticsDelegate.h"
#include "nxkit/core/Subscription.h"

#include <memory>

namespace NX3 {
class Services;
}

namespace mok2::analytics {

/// The product's delegate: holds reports after start-up until the start-up
/// timeout, or until a session opened by a purchase request from the store page
/// has its server configuration; marks the session-start report with that fact
/// and, in the first session, records it as the install's media source; hands
/// every report to the analytics manager. Main thread only.
class ProjectDelayedAnalyticsDelegate : public mok::delayedanalytics::DelegateWithStartupTimeout {
public:
    explicit ProjectDelayedAnalyticsDelegate(
        const std::shared_ptr<NX3::Services>& services, NX3::SteadyClock now = NX3::steadyNanoseconds);
    ~ProjectDelayedAnalyticsDelegate() override;

    /// Every value as text, in the category "default".
    void send(ZString* name, ZDictionary* parameters) override;
    void send(const NX3::AnalyticsEvent& event, NX3::AnalyticsCategory category) override;
    ZDictionary* amendParameters(ZString* name, ZDictionary* parameters) override;
    void amendEvent(NX3::AnalyticsEvent& event) override;
    bool shouldHold() override;

    void onSessionStart();
    void onExternalTransactionRequest();

private:
    std::shared_ptr<NX3::Services> services;
    NX3::Subscription sessionStartSubscription;
    NX3::Subscription externalTransactionSubscription;
    /// Purchase requests before this steady time mark the session; 0 before any session.
    int64_t featuredIapDeadline = 0;
    bool fromFeaturedIap = false;
};

} // namespace mok2::analytics
