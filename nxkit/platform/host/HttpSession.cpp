/*
 * Runs many HTTP transfers at once on one worker thread over a curl multi handle. Callers on other
 * threads only queue transfers and cancellations under m_lock and wake the worker, which takes
 * both lists over on its next pass. The running transfers belong to the worker alone and need no
 * lock. Each one leaves through finish, whether it is done, idle too long, cancelled or cut off by
 * shutdown.
 */
#include "nxkit/platform/host/HttpSession.h"

#include "nxkit/platform/host/CurlTransfer.h"

#include <algorithm>
#include <chrono>

namespace NX3::Host {

namespace {

constexpr int kLongestPollMilliseconds = 100;
const char kCancelledText[] = "cancelled";

CURLM* multiOf(void* handle)
{
    return static_cast<CURLM*>(handle);
}

} // namespace

HttpSession::HttpSession(SteadyClock clock)
    : m_clock(std::move(clock))
{
    m_curl = curlLibrary();
    m_multi = m_curl ? m_curl->multiInit() : nullptr;
    // Started last, because run uses the library and multi handle set above.
    m_thread = std::thread([this] { run(); });
}

HttpSession::~HttpSession()
{
    {
        std::lock_guard<std::mutex> lock(m_lock);
        m_stopping = true;
    }
    wake();
    // The worker must have ended before the multi handle is cleaned up, since it finishes its
    // running transfers on that handle.
    m_thread.join();
    if (m_multi)
        m_curl->multiCleanup(multiOf(m_multi));
}

std::shared_ptr<HttpSession> HttpSession::shared()
{
    static std::shared_ptr<HttpSession> session = std::make_shared<HttpSession>();
    return session;
}

uint64_t HttpSession::newTransferId()
{
    std::lock_guard<std::mutex> lock(m_lock);
    return m_nextId++;
}

void HttpSession::start(uint64_t id, const HttpTransferRequest& request, std::shared_ptr<IHttpTransferListener> listener)
{
    auto transfer = std::make_unique<CurlTransfer>(request, std::move(listener), m_clock);
    {
        std::lock_guard<std::mutex> lock(m_lock);
        m_queued.emplace_back(id, std::move(transfer));
    }
    wake();
}

void HttpSession::cancel(uint64_t id)
{
    {
        std::lock_guard<std::mutex> lock(m_lock);
        m_cancelled.insert(id);
    }
    wake();
}

void HttpSession::run()
{
    for (;;) {
        takeQueued();
        {
            std::lock_guard<std::mutex> lock(m_lock);
            if (m_stopping)
                break;
        }
        // without the library every transfer has failed in takeQueued; the loop only waits for more
        if (!m_multi) {
            std::this_thread::sleep_for(std::chrono::milliseconds(kLongestPollMilliseconds));
            continue;
        }
        int running = 0;
        m_curl->multiPerform(multiOf(m_multi), &running);
        finishDone();
        finishIdle();
        m_curl->multiPoll(multiOf(m_multi), nullptr, 0, pollMilliseconds(), nullptr);
    }
    // The id is passed by value, so it stays valid when finish erases the entry it came from.
    while (!m_running.empty())
        finish(m_running.begin()->first, CURLE_ABORTED_BY_CALLBACK, kCancelledText);
}

void HttpSession::takeQueued()
{
    std::vector<std::pair<uint64_t, std::unique_ptr<CurlTransfer>>> queued;
    std::set<uint64_t> cancelled;
    {
        std::lock_guard<std::mutex> lock(m_lock);
        // Swapping empties the shared lists in a moment, so the lock is not held while transfers
        // are added or completed below.
        queued.swap(m_queued);
        cancelled.swap(m_cancelled);
    }
    // Queued transfers are added before cancellations are applied, so one started and cancelled
    // within the same pass is found and ended.
    for (auto& [id, transfer] : queued) {
        if (transfer->handle() && m_multi && m_curl->multiAddHandle(multiOf(m_multi), transfer->handle()) == CURLM_OK) {
            m_running.emplace(id, std::move(transfer));
            continue;
        }
        transfer->complete(CURLE_FAILED_INIT);
    }
    // a cancel for a transfer that has ended, or not started yet, finds nothing
    for (uint64_t id : cancelled)
        finish(id, CURLE_ABORTED_BY_CALLBACK, kCancelledText);
}

void HttpSession::finishDone()
{
    int left = 0;
    while (CURLMsg* message = m_curl->multiInfoRead(multiOf(m_multi), &left)) {
        if (message->msg != CURLMSG_DONE)
            continue;
        CurlTransfer* transfer = nullptr;
        m_curl->easyGetinfo(message->easy_handle, CURLINFO_PRIVATE, &transfer);
        // Copied out before finish, because removing the handle from the multi handle invalidates
        // the message.
        const CURLcode result = message->data.result;
        auto found = std::find_if(m_running.begin(), m_running.end(),
            [transfer](const auto& entry) { return entry.second.get() == transfer; });
        if (found != m_running.end())
            finish(found->first, result, {});
    }
}

void HttpSession::finishIdle()
{
    // Ids are collected first, as finish erases from m_running and would break the loop over it.
    std::vector<uint64_t> idle;
    for (const auto& [id, transfer] : m_running) {
        if (transfer->isIdleTooLong())
            idle.push_back(id);
    }
    for (uint64_t id : idle)
        finish(id, CURLE_OPERATION_TIMEDOUT, kHttpTimedOutText);
}

// Cuts short a multiPoll in progress. Without a multi handle there is no poll to wake, and the
// worker looks again after its 100 ms sleep.
void HttpSession::wake()
{
    if (m_multi)
        m_curl->multiWakeup(multiOf(m_multi));
}

int HttpSession::pollMilliseconds() const
{
    int64_t wait = kLongestPollMilliseconds;
    // The added 1 makes up for the division rounding down, so the poll does not end just before
    // the timeout. With 25,400,000 ns left the wait is 25 + 1 = 26 ms; with 250 ms left the cap of
    // 100 holds.
    for (const auto& entry : m_running)
        wait = std::min<int64_t>(wait, entry.second->nanosecondsUntilIdleTimeout() / 1000000 + 1);
    return static_cast<int>(wait);
}

// An id that is not running is ignored, so a late cancel is harmless. The transfer is taken out of
// the map and off the multi handle before complete is called, and is destroyed on return.
void HttpSession::finish(uint64_t id, int result, const std::string& error)
{
    auto found = m_running.find(id);
    if (found == m_running.end())
        return;
    std::unique_ptr<CurlTransfer> transfer = std::move(found->second);
    m_running.erase(found);
    m_curl->multiRemoveHandle(multiOf(m_multi), transfer->handle());
    transfer->complete(static_cast<CURLcode>(result), error);
}

} // namespace NX3::Host
