/*
 * Passes events, user properties and user ids on to the client instance with the stored name,
 * looked up anew on each call; the constructor initialises that instance with the key before
 * anything is logged.
 */
#include "game/analytics/AmplitudeAnalyticsConsumer.h"

#include "nxkit/core/NSDictionaryConversions.h"
#include "nxkit/platform/host/EventAnalyticsClient.h"

namespace NX3 {

AmplitudeAnalyticsConsumer::AmplitudeAnalyticsConsumer(const std::string& apiKey, std::string instanceName)
    : instanceName(std::move(instanceName))
{
    // `this->` matters: the plain name is the parameter, which has already been moved from.
    Host::EventAnalyticsClient::instance(this->instanceName).initialize(apiKey);
}

void AmplitudeAnalyticsConsumer::logEvent(const std::string& name, const AnalyticsParameters& parameters,
    const AnalyticsParameters& userProperties)
{
    Host::EventAnalyticsClient& client = Host::EventAnalyticsClient::instance(instanceName);
    client.setUserProperties(toNSDictionary(userProperties));
    if (parameters.empty())
        client.logEvent(name);
    else
        client.logEvent(name, toNSDictionary(parameters));
}

void AmplitudeAnalyticsConsumer::setUserId(const std::string& userId)
{
    Host::EventAnalyticsClient::instance(instanceName).setUserId(userId);
}

} // namespace NX3
