#pragma once

#include "nxkit/core/Clock.h"
#include "nxkit/platform/host/HttpSession.h"

#include <condition_variable>
#include <cstdint>
#include <memory>
#include <mutex>
#include <string>

namespace NX3::Host {

/// Posts one local analytics log to a collector over https, in order and in
/// batches of the lines after the last number the collector acknowledged.
/// A 200 stores that number (atomically, in "<stem>.uploaded" next to the log),
/// so a restart resumes there; any other answer retries the same batch, with
/// the same numbers, after a doubling back-off. The key goes only into the
/// request header. Driven by `update` on the main thread; the transfer itself
/// runs on the session's network thread.
class AnalyticsUploader {
public:
    struct Def {
        /// https only; empty turns the uploader off.
        std::string endpoint;
        /// Empty turns the uploader off.
        std::string apiKey;
        /// The log's folder and stem.
        std::string folder;
        std::string stem;
        /// Trusted authorities; empty means the system store.
        std::string certificateAuthorityFile;
        size_t batchLines = 100;
        /// Between looks at the log while there is nothing to send.
        double idleSeconds = 10.0;
        double firstBackoffSeconds = 1.0;
        double maxBackoffSeconds = 300.0;
        std::shared_ptr<HttpSession> session; ///< the shared session when empty
        SteadyClock now = steadyNanoseconds;
    };

    explicit AnalyticsUploader(Def def);
    /// Cancels a batch in flight; it goes again, with the same numbers, after a restart.
    ~AnalyticsUploader();
    AnalyticsUploader(const AnalyticsUploader&) = delete;
    AnalyticsUploader& operator=(const AnalyticsUploader&) = delete;

    /// Takes a finished reply, then posts the next batch when one is due.
    void update();

    bool isEnabled() const { return enabled; }
    bool isSending() const { return transferId != 0; }
    /// Blocks until the batch in flight has its answer (for tests and shutdown).
    void waitForReply();
    /// The last number the collector acknowledged.
    int64_t acknowledged() const { return lastAcknowledged; }

    /// A stored position's text as a number; 0 for anything that is not a whole non-negative number.
    static int64_t parsePosition(const std::string& text);

    /// A batch's answer, shared with the network thread's listener.
    struct Reply {
        std::mutex lock;
        std::condition_variable changed;
        bool done = false;
        int status = 0;
        std::string error;
    };

private:
    bool sendNextBatch();
    void takeReply();

    Def def;
    bool enabled = false;
    std::string positionPath;
    int64_t lastAcknowledged = 0;
    int64_t batchLast = 0;
    int64_t nextAttemptAt = 0;
    double backoffSeconds = 0.0;
    uint64_t transferId = 0;
    std::shared_ptr<Reply> reply;
};

} // namespace NX3::Host
