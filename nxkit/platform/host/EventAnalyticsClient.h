#pragma once

#include "nxkit/platform/host/AnalyticsUploader.h"

#include <json/value.h>

#include <memory>
#include <string>

namespace NX3::Host {

/// Where the event-analytics client uploads its logs; empty endpoint: nowhere.
struct AnalyticsUploadSettings {
    std::string endpoint;
    /// Trusted authorities; empty means the system store.
    std::string certificateAuthorityFile;
};

/// The event-analytics client: named instances, each recording every call as
/// a line of its own local log ("analytics/events.jsonl" for the default
/// instance, "analytics/events-<name>.jsonl" for a named one). A key is never
/// written; with an upload endpoint, an instance that got one uploads its log
/// and uses the key only in the upload's header. Main thread only.
class EventAnalyticsClient {
public:
    /// Applies to the instances initialised after the call.
    static void configureUpload(const AnalyticsUploadSettings& settings);
    /// Runs every instance's upload; called regularly from the main loop.
    static void updateUploads();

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
    /// Null while the instance does not upload.
    AnalyticsUploader* uploader() const { return upload.get(); }

private:
    explicit EventAnalyticsClient(std::string instanceName);

    void record(const char* call, Json::Value fields);

    std::string instanceName;
    bool keyGiven = false;
    std::unique_ptr<AnalyticsUploader> upload;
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
