#pragma once

#include "nxkit/platform/ios/LoaderDelegate.h"

#include <cstdint>
#include <functional>
#include <string>

namespace ZNative::DateTime {

/// Learns the time from the configuration server's time endpoint and retries
/// with a growing wait while it has none. Main thread only.
class ServerTime : public LoaderDelegate {
public:
    /// What the process-wide object takes from its surroundings.
    struct Settings {
        /// Local clock in whole seconds.
        std::function<int64_t()> clock;
        /// Whether the internet looks reachable.
        std::function<bool()> reachable;
        /// The full address of "/config-server/time" on the configuration server; empty: no server.
        std::string endpoint;
    };

    static constexpr int32_t kMaxWait = 30;
    /// A reply is taken only as whole seconds from 2020 to 2100 (white space around allowed).
    static constexpr int64_t kEarliestTime = 1577836800;
    static constexpr int64_t kLatestTime = 4102444800;

    /// The reply's seconds; false for anything else, which counts as a failed attempt.
    static bool readPlausibleTime(const char* bytes, int32_t length, int64_t& seconds);

    /// Created on first use with the local clock, the host's reachability
    /// guess and no endpoint until setEndpoint.
    static ServerTime& instance();

    explicit ServerTime(Settings settings);
    ~ServerTime() override;
    ServerTime(const ServerTime&) = delete;
    ServerTime& operator=(const ServerTime&) = delete;

    /// The configuration server's host is a setting of the build.
    void setEndpoint(const std::string& endpoint) { m_settings.endpoint = endpoint; }

    /// Forgets a known time and asks again; without an endpoint nothing happens.
    void fetch();
    /// Once a frame: asks again when the wait after the last attempt is over.
    void update();
    /// The server's time now, estimated from the local clock; -1 while none is known.
    int64_t getServerTime() const;
    /// 0 no time and no request, 1 request running, 2 time known.
    int32_t getState() const { return m_state; }
    /// Seconds to wait after an attempt: 1, 2, 4, 8, 16, then 30.
    int32_t currentWait() const;

    void loaderFinished(ZData* data, ZString* url, bool success) override;

private:
    Settings m_settings;
    int32_t m_state = 0;
    Loader* m_loader = nullptr;
    int64_t m_replyLocalTime = 0;
    int64_t m_serverTime = 0;
    int64_t m_lastRequestTime = 0;
    int32_t m_failures = 0;
    int32_t m_maxWait = kMaxWait;
};

} // namespace ZNative::DateTime
