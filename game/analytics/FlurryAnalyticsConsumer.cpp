/*
 * Passes events on to the shared session-analytics client, opening its session on construction and
 * merging both parameter sets into one dictionary per event.
 */
#include "game/analytics/FlurryAnalyticsConsumer.h"

#include "nxkit/core/NSDictionaryConversions.h"
#include "nxkit/platform/host/EventAnalyticsClient.h"

namespace NX3 {

FlurryAnalyticsConsumer::FlurryAnalyticsConsumer(const std::string& apiKey, const std::string& appVersion)
{
    Host::SessionAnalyticsClient& client = Host::SessionAnalyticsClient::instance();
    // The version is set first, so it is already known when the session starts.
    client.setAppVersion(appVersion);
    client.startSession(apiKey);
}

void FlurryAnalyticsConsumer::logEvent(const std::string& name, const AnalyticsParameters& parameters,
    const AnalyticsParameters& userProperties)
{
    Host::SessionAnalyticsClient::instance().logEvent(name, toNSDictionary(parameters, userProperties));
}

} // namespace NX3
