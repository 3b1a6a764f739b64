#include "nxkit/platform/host/EventAnalyticsClient.h"

#include "nxkit/platform/host/AnalyticsEventLog.h"

#include <map>
#include <memory>

namespace NX3::Host {

namespace {

Json::Value callRecord(const char* call, Json::Value fields)
{
    Json::Value record = fields.isObject() ? std::move(fields) : Json::Value(Json::objectValue);
    record["call"] = call;
    return record;
}

} // namespace

EventAnalyticsClient& EventAnalyticsClient::instance(const std::string& instanceName)
{
    static std::map<std::string, std::unique_ptr<EventAnalyticsClient>> instances;
    std::unique_ptr<EventAnalyticsClient>& found = instances[instanceName];
    if (!found)
        found.reset(new EventAnalyticsClient(instanceName));
    return *found;
}

EventAnalyticsClient::EventAnalyticsClient(std::string instanceName)
    : instanceName(std::move(instanceName))
{
}

std::string EventAnalyticsClient::logStem() const
{
    return instanceName.empty() ? "events" : "events-" + instanceName;
}

void EventAnalyticsClient::record(const char* call, Json::Value fields)
{
    analyticsEventLog(logStem()).append(callRecord(call, std::move(fields)));
}

void EventAnalyticsClient::initialize(const std::string& apiKey)
{
    keyGiven = !apiKey.empty();
    Json::Value fields;
    fields["hasKey"] = keyGiven;
    record("initialize", std::move(fields));
}

void EventAnalyticsClient::setUserProperties(const Json::Value& properties)
{
    Json::Value fields;
    fields["userProperties"] = properties;
    record("setUserProperties", std::move(fields));
}

void EventAnalyticsClient::logEvent(const std::string& eventName)
{
    Json::Value fields;
    fields["name"] = eventName;
    record("logEvent", std::move(fields));
}

void EventAnalyticsClient::logEvent(const std::string& eventName, const Json::Value& eventProperties)
{
    Json::Value fields;
    fields["name"] = eventName;
    fields["parameters"] = eventProperties;
    record("logEvent", std::move(fields));
}

void EventAnalyticsClient::setUserId(const std::string& userId)
{
    Json::Value fields;
    fields["userId"] = userId;
    record("setUserId", std::move(fields));
}

SessionAnalyticsClient& SessionAnalyticsClient::instance()
{
    static SessionAnalyticsClient client;
    return client;
}

void SessionAnalyticsClient::setAppVersion(const std::string& version)
{
    Json::Value fields;
    fields["version"] = version;
    analyticsEventLog(kLogStem).append(callRecord("setAppVersion", std::move(fields)));
}

void SessionAnalyticsClient::startSession(const std::string& apiKey)
{
    keyGiven = !apiKey.empty();
    Json::Value fields;
    fields["hasKey"] = keyGiven;
    analyticsEventLog(kLogStem).append(callRecord("startSession", std::move(fields)));
}

void SessionAnalyticsClient::logEvent(const std::string& eventName, const Json::Value& parameters)
{
    Json::Value fields;
    fields["name"] = eventName;
    fields["parameters"] = parameters;
    analyticsEventLog(kLogStem).append(callRecord("logEvent", std::move(fields)));
}

} // namespace NX3::Host
