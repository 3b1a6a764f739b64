#pragma once

#include "game/analytics/DelayedAnalyticsDelegate.h"

#include <memory>

namespace NX3 {
class Services;
}

namespace mok2::analytics {

/// The product's delayed-analytics delegate: holds the reports for the start-up
/// timeout, then sends them to the registered analytics manager. The featured
/// purchase window and the first-generation parameters come with the analytics
/// supervisor; until then a first-generation report leaves with its name only.
class ProjectDelayedAnalyticsDelegate : public mok::delayedanalytics::DelegateWithStartupTimeout {
public:
    explicit ProjectDelayedAnalyticsDelegate(const std::shared_ptr<NX3::Services>& services);

    void send(ZString* name, ZDictionary* parameters) override;
    void send(const NX3::AnalyticsEvent& event, NX3::AnalyticsCategory category) override;
    bool shouldHold() override { return true; }

private:
    std::weak_ptr<NX3::Services> services;
};

} // namespace mok2::analytics
