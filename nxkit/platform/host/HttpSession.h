#pragma once

#include "nxkit/core/Clock.h"
#include "nxkit/platform/host/HttpTransferRequest.h"

#include <cstdint>
#include <map>
#include <memory>
#include <mutex>
#include <set>
#include <thread>
#include <vector>

namespace NX3::Host {

class CurlTransfer;
struct CurlLibrary;

/// Runs any number of transfers on one network thread of its own; listeners
/// are called on that thread. start and cancel may be called from any thread.
class HttpSession {
public:
    explicit HttpSession(SteadyClock clock = steadyNanoseconds);
    /// Cancels what is still running (listeners see the cancellation) and joins the thread.
    ~HttpSession();
    HttpSession(const HttpSession&) = delete;
    HttpSession& operator=(const HttpSession&) = delete;

    /// The process-wide session, created on first use.
    static std::shared_ptr<HttpSession> shared();

    /// A fresh transfer id, never 0; taken before start so a cancel can never miss it.
    uint64_t newTransferId();
    void start(uint64_t id, const HttpTransferRequest& request, std::shared_ptr<IHttpTransferListener> listener);
    /// Ends a running transfer with a cancellation error; nothing for an ended one.
    void cancel(uint64_t id);

private:
    void run();
    void takeQueued();
    void finishDone();
    void finishIdle();
    /// Ends the network thread's wait at once.
    void wake();
    int pollMilliseconds() const;
    void finish(uint64_t id, int result, const std::string& error);

    SteadyClock m_clock;
    const CurlLibrary* m_curl = nullptr;
    void* m_multi = nullptr;
    std::mutex m_lock;
    bool m_stopping = false;
    uint64_t m_nextId = 1;
    std::vector<std::pair<uint64_t, std::unique_ptr<CurlTransfer>>> m_queued;
    std::set<uint64_t> m_cancelled;
    std::map<uint64_t, std::unique_ptr<CurlTransfer>> m_running;
    std::thread m_thread;
};

} // namespace NX3::Host
