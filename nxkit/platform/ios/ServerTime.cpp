/*
 * Asks a server for the time and then carries the reply forward with the local clock. fetch()
 * starts a request, loaderFinished() takes the reply or counts a failure, and update() starts the
 * next attempt when the wait is over. m_state ties them together: update() acts only in NoTime,
 * loaderFinished() takes a reply only in Requesting, and getServerTime() answers only in Known.
 */
#include "nxkit/platform/ios/ServerTime.h"

#include "nxkit/core/Log.h"
#include "nxkit/core/ZData.h"
#include "nxkit/core/ZString.h"
#include "nxkit/platform/host/NetworkReachability.h"
#include "nxkit/platform/ios/Loader.h"
#include "nxkit/platform/ios/ZNativeClock.h"

#include <charconv>

namespace ZNative::DateTime {

namespace {

enum State : int32_t {
    NoTime = 0,
    Requesting = 1,
    Known = 2,
};

// A reply longer than this is no number of seconds (a portal's page, an error page).
constexpr int32_t kMaxReplyBytes = 32;

bool isSpace(char c)
{
    return c == ' ' || c == '\t' || c == '\r' || c == '\n';
}

} // namespace

bool ServerTime::readPlausibleTime(const char* bytes, int32_t length, int64_t& seconds)
{
    if (!bytes || length <= 0 || length > kMaxReplyBytes)
        return false;
    const char* begin = bytes;
    const char* end = bytes + length;
    while (begin < end && isSpace(*begin))
        ++begin;
    while (end > begin && isSpace(end[-1]))
        --end;
    int64_t value = 0;
    // from_chars() reports an error for an empty rest and for a number too large for int64_t. The
    // test of stop refuses trailing text: "1700000000\n" passes after trimming, "1700000000 s"
    // does not. seconds is written only on success.
    const auto [stop, error] = std::from_chars(begin, end, value);
    if (error != std::errc() || stop != end || value < kEarliestTime || value > kLatestTime)
        return false;
    seconds = value;
    return true;
}

ServerTime& ServerTime::instance()
{
    static ServerTime serverTime({ZNative::getCurrentTimeSeconds, NX3::Host::hasUpNonLoopbackInterface, ""});
    return serverTime;
}

ServerTime::ServerTime(Settings settings)
    : m_settings(std::move(settings))
{
}

ServerTime::~ServerTime()
{
    // A running loader can outlive this release, so its pointer back to this object is cleared
    // first.
    if (m_loader) {
        m_loader->delegate = nullptr;
        m_loader->release();
    }
}

void ServerTime::fetch()
{
    // no configuration server: nothing to ask, and no failure to wait for
    if (m_settings.endpoint.empty())
        return;
    m_state = NoTime;
    m_lastRequestTime = m_settings.clock();
    if (!m_settings.reachable()) {
        // Being offline counts as a failed attempt: the state stays NoTime and update() tries
        // again after a longer wait.
        ++m_failures;
        return;
    }
    m_state = Requesting;
    auto* loader = new Loader();
    loader->init();
    loader->async = true;
    loader->delegate = this;
    loader->name = "server time";
    loader->maxBodyBytes = NX3::Host::kShortReplyLimit;
    // an earlier request still running keeps itself alive and may still report
    zReleaseAndSet(m_loader, loader);
    loader->load(ZString::createWithStdString(m_settings.endpoint));
}

void ServerTime::update()
{
    if (m_state != NoTime)
        return;
    // m_lastRequestTime starts at 0, so with a clock that counts from 1970 the first call asks at
    // once.
    if (m_settings.clock() - m_lastRequestTime < currentWait())
        return;
    fetch();
}

int32_t ServerTime::currentWait() const
{
    // 2^5 already passes the longest wait; larger counts would only overflow
    return m_failures >= 5 ? m_maxWait : std::min(1 << m_failures, m_maxWait);
}

int64_t ServerTime::getServerTime() const
{
    if (m_state != Known)
        return -1;
    // A reply of 1700000100 taken at local time 1700000000 gives 1700000130 once the local clock
    // reads 1700000030. Setting the local clock shifts the answer by the same amount.
    return m_settings.clock() + m_serverTime - m_replyLocalTime;
}

void ServerTime::loaderFinished(ZData* data, ZString*, bool success)
{
    // the loader holds itself until its report is over
    zReleaseAndSet(m_loader, static_cast<Loader*>(nullptr));
    // fetch() may have fallen back to NoTime while an older request was running; the report of
    // that request is ignored.
    if (m_state != Requesting)
        return;
    int64_t serverTime = 0;
    const bool plausible = success && data && readPlausibleTime(reinterpret_cast<const char*>(data->bytes), data->length, serverTime);
    if (!plausible) {
        if (success)
            NX3::log(NX3::LogLevel::Warning, "ServerTime", "The server time reply is not a time between 2020 and 2100; asking again later");
        ++m_failures;
        m_state = NoTime;
        return;
    }
    m_replyLocalTime = m_settings.clock();
    m_serverTime = serverTime;
    m_failures = 0;
    m_state = Known;
}

} // namespace ZNative::DateTime
