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

AnalyticsUploadSettings& uploadSettings()
{
    static AnalyticsUploadSettings settings;
    return settings;
}

std::map<std::string, std::unique_ptr<EventAnalyticsClient>>& instances()
{
    static std::map<std::string, std::unique_ptr<EventAnalyticsClient>> clients;
    return clients;
}

} // namespace

void EventAnalyticsClient::configureUpload(const AnalyticsUploadSettings& settings)
{
    uploadSettings() = settings;
}

void EventAnalyticsClient::updateUploads()
{
    for (auto& [name, client] : instances()) {
        if (client->upload)
            client->upload->update();
    }
}

EventAnalyticsClient& EventAnalyticsClient::instance(const std::string& instanceName)
{
    std::unique_ptr<EventAnalyticsClient>& found = instances()[instanceName];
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
    upload.reset();
    const AnalyticsUploadSettings& settings = uploadSettings();
    if (keyGiven && !settings.endpoint.empty()) {
        const AnalyticsEventLog& log = analyticsEventLog(logStem());
        AnalyticsUploader::Def def;
        def.endpoint = settings.endpoint;
        def.apiKey = apiKey;
        def.folder = log.folder();
        def.stem = log.stem();
        def.certificateAuthorityFile = settings.certificateAuthorityFile;
        upload = std::make_unique<AnalyticsUploader>(std::move(def));
    }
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
