/*
 * Counts play sessions and announces their start and end, driven by the application's lifecycle
 * events. The counter, start time and suspend time live in key-value storage, so a session left
 * open by one run can be closed by the next. A start time of zero means no session is open, and a
 * suspend time of zero means no suspension is recorded. Launch and a long enough suspension both
 * finish the old session before starting a new one.
 */
#include "nxkit/core/SessionWatcher.h"

#include "nxkit/core/EventBus.h"
#include "nxkit/core/Events.h"
#include "nxkit/core/Log.h"
#include "nxkit/core/SessionEvents.h"

namespace NX3 {

namespace {

const char kTag[] = "SessionWatcher";

} // namespace

SessionWatcher::SessionWatcher(const std::shared_ptr<Services>& services, SystemClock clock)
    : m_services(services),
      m_sessionCounter(services, "sessionwatcher.sessioncounter"),
      m_suspendTime(services, "sessionwatcher.suspendtime"),
      m_sessionStartTime(services, "sessionwatcher.sessionstarttime"),
      m_clock(std::move(clock))
{
    if (!m_sessionCounter.storage)
        log(LogLevel::Error, kTag, "No key-value storage is registered; sessions are not kept.");
    const std::shared_ptr<EventBus> bus = getEventBus(services);
    addSubscription(bus->subscribeVoid<Events::ApplicationDidFinishLaunching>(
        [this](const Events::ApplicationDidFinishLaunching&) { onLaunch(); }));
    addSubscription(
        bus->subscribeVoid<Events::ApplicationDidResume>([this](const Events::ApplicationDidResume&) { onResume(); }));
    addSubscription(bus->subscribeVoid<Events::ApplicationWillSuspend>(
        [this](const Events::ApplicationWillSuspend&) { onSuspend(); }));
    addSubscription(bus->subscribeVoid<Events::ApplicationWillTerminate>(
        [this](const Events::ApplicationWillTerminate&) { finishSession(); }));
}

int64_t SessionWatcher::getSessionNumber()
{
    return read(m_sessionCounter);
}

void SessionWatcher::setSessionNumber(int64_t number)
{
    write(m_sessionCounter, number);
}

void SessionWatcher::startSession()
{
    // Stored and saved before the event goes out, so listeners already read the new number.
    write(m_sessionCounter, read(m_sessionCounter) + 1);
    write(m_sessionStartTime, now());
    write(m_suspendTime, 0);
    save();
    log(LogLevel::Debug, kTag, "Start new session #%1", read(m_sessionCounter));
    post(Events::SessionStarted{getSessionNumber()});
}

void SessionWatcher::finishSession()
{
    log(LogLevel::Debug, kTag, "Session #%1 finished", read(m_sessionCounter));
    // Posted before the start time is cleared, since the duration is computed from it. For a
    // session closed at the next launch, it includes the time between the runs: started at 1000
    // and relaunched at 5000, it lasts 4000.
    post(Events::SessionFinished{getSessionNumber(), now() - read(m_sessionStartTime)});
    // Zero keeps the next launch from finishing this session again.
    write(m_sessionStartTime, 0);
    write(m_suspendTime, 0);
    save();
}

void SessionWatcher::onLaunch()
{
    // the previous run ended without finishing its session
    if (read(m_sessionStartTime) != 0)
        finishSession();
    startSession();
}

void SessionWatcher::onResume()
{
    if (!suspendedLongEnough())
        return;
    finishSession();
    startSession();
}

void SessionWatcher::onSuspend()
{
    // Saved at once, as the process may be killed while suspended.
    write(m_suspendTime, now());
    save();
}

bool SessionWatcher::suspendedLongEnough()
{
    const int64_t suspended = read(m_suspendTime);
    // With a timeout of 300, a suspend at 1000 ends the session on a resume at 1300 but not at
    // 1299.
    return suspended != 0 && now() - suspended >= m_timeout;
}

int64_t SessionWatcher::now() const
{
    return static_cast<int64_t>(m_clock());
}

int64_t SessionWatcher::read(const StorageKey& key) const
{
    // Without storage every value reads as 0 and writes are dropped, so the events are still
    // posted but the number stays 0.
    return key.storage ? key.storage->getInt64(key.key, 0) : 0;
}

void SessionWatcher::write(const StorageKey& key, int64_t value)
{
    if (key.storage)
        key.storage->setInt64(key.key, value);
}

void SessionWatcher::save()
{
    if (m_sessionCounter.storage)
        m_sessionCounter.storage->save();
}

template <typename E>
void SessionWatcher::post(const E& event)
{
    const std::shared_ptr<Services> services = m_services.lock();
    // looked up, not made: after the services are released nobody is listening
    if (const std::shared_ptr<EventBus> bus = services ? services->get<EventBus>() : nullptr)
        bus->post(event);
}

} // namespace NX3
