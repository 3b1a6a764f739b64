#pragma once

#include "game/analytics/IAnalyticsConsumer.h"

#include <string>

namespace NX3 {

/// Sends events to the session-analytics client, with the user properties
/// merged into the parameters.
class FlurryAnalyticsConsumer : public IAnalyticsConsumer {
public:
    /// Starts the client's session at once. `appVersion` is the application's short version.
    explicit FlurryAnalyticsConsumer(const std::string& apiKey, const std::string& appVersion = {});

    /// A user property replaces an event parameter of the same name.
    void logEvent(const std::string& name, const AnalyticsParameters& parameters,
        const AnalyticsParameters& userProperties) override;
    /// The client has no user id.
    void setUserId(const std::string&) override { }
};

} // namespace NX3
