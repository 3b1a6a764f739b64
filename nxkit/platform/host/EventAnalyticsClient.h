#pragma once

#include <json/value.h>

#include <string>

namespace NX3::Host {

/// The event-analytics client: named instances, each recording every call as
/// a line of its own local log ("analytics/events.jsonl" for the default
/// instance, "analytics/events-<name>.jsonl" for a named one). A key is only
/// remembered as given or not; it is never written. Main thread only.
class EventAnalyticsClient {
public:
    /// The instance of that name, made on first use; the empty name is the default instance.
    static EventAnalyticsClient& instance(const std::string& instanceName);

    void initialize(const std::string& apiKey);
    void setUserProperties(const Json::Value& properties);
    void logEvent(const std::string& eventName);
    void logEvent(const std::string& eventName, const Json::Value& eventProperties);
    void setUserId(const std::string& userId);

    bool hasKey() const { return keyGiven; }
    const std::string& name() const { return instanceName; }
    /// File name of this instance's log, without folder and extension.
    std::string logStem() const;

private:
    explicit EventAnalyticsClient(std::string instanceName);

    void record(const char* call, Json::Value fields);

    std::string instanceName;
    bool keyGiven = false;
};

/// The session-analytics client: one process-wide session recording to
/// "analytics/session.jsonl". Like the event client, it never writes its key.
class SessionAnalyticsClient {
public:
    static SessionAnalyticsClient& instance();

    void setAppVersion(const std::string& version);
    void startSession(const std::string& apiKey);
    void logEvent(const std::string& eventName, const Json::Value& parameters);

    bool hasKey() const { return keyGiven; }
    static constexpr const char* kLogStem = "session";

private:
    SessionAnalyticsClient() = default;

    bool keyGiven = false;
};

} // namespace NX3::Host
