#pragma once

#include "game/analytics/IAnalyticsConsumer.h"

#include <string>

namespace NX3 {

/// Sends events to one instance of the event-analytics client; the empty
/// instance name is the client's default instance.
class AmplitudeAnalyticsConsumer : public IAnalyticsConsumer {
public:
    /// The key goes to the client once and is not kept.
    AmplitudeAnalyticsConsumer(const std::string& apiKey, std::string instanceName);

    /// User properties first, on every call; then the event, with its parameters when it has any.
    void logEvent(const std::string& name, const AnalyticsParameters& parameters,
        const AnalyticsParameters& userProperties) override;
    void setUserId(const std::string& userId) override;

private:
    std::string instanceName;
};

} // namespace NX3
