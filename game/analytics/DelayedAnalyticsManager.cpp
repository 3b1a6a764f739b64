/*
 * Queues reports of two generations and releases them as the delegate decides, either right after
 * an `add` or on the timer. Both ways go through `process`, which applies the hold time, the
 * decision and the send interval in that order; `flush` itself checks none of them. Order is kept
 * within a queue, not between the two.
 */
#include "game/analytics/DelayedAnalyticsManager.h"

#include "nxkit/app/Application.h"

namespace mok::delayedanalytics {

namespace {
constexpr int64_t kNanosecondsPerMillisecond = 1000000;
constexpr int64_t kNanosecondsPerSecond = 1000000000;
} // namespace

Manager::Manager(std::unique_ptr<Delegate> delegate)
    : Manager(std::move(delegate), NX::Application::instance()->timers)
{
}

Manager::Manager(std::unique_ptr<Delegate> delegate, NX::Timer& timers, NX3::SteadyClock now)
    : delegate(std::move(delegate))
    , now(std::move(now))
{
    holdUntil = this->now();
    timer = timers.schedule(this->delegate->updateIntervalMs() / 1000.0, true, [this] { process(); });
}

Manager::~Manager()
{
    // What is still queued leaves now, even during a hold; a delegate that declines loses it.
    if (delegate->flushOnDestruction())
        flush();
}

void Manager::add(ZString* name, ZDictionary* parameters)
{
    enqueue(firstQueue, std::make_unique<QueuedZEvent>(QueuedZEvent{name, parameters}));
}

void Manager::add(NX3::AnalyticsEvent&& event, NX3::AnalyticsCategory category)
{
    enqueue(secondQueue, std::make_unique<QueuedEvent>(QueuedEvent{std::move(event), category}));
}

template <class Entry>
void Manager::enqueue(std::deque<std::unique_ptr<Entry>>& queue, std::unique_ptr<Entry> entry)
{
    // Decided before queueing: a drop discards just the new entry and leaves waiting ones alone,
    // unlike in `process`, where it clears both queues.
    const Decision decision = delegate->decide();
    if (decision != Decision::FlushAll && decision != Decision::Send && decision != Decision::Hold)
        return;
    queue.push_back(std::move(entry));
    if (decision != Decision::Hold)
        process();
}

void Manager::process()
{
    if (firstQueue.empty() && secondQueue.empty())
        return;
    if (now() < holdUntil)
        return;
    const Decision decision = delegate->decide();
    if (decision == Decision::DropAll) {
        firstQueue.clear();
        secondQueue.clear();
        return;
    }
    if (decision == Decision::FlushAll) {
        flush();
        return;
    }
    if (decision != Decision::Send)
        return;
    const int64_t t = now();
    // With 1100 ms, a gap of exactly 1100 ms still waits and 1101 ms sends. Before the first send
    // there is no time to compare, so it goes at once.
    if (lastSendTime && t - *lastSendTime <= delegate->sendIntervalMs() * kNanosecondsPerMillisecond)
        return;
    // Each queue gives up one entry per slot, so a single pass can send two reports and neither
    // queue starves the other.
    if (!firstQueue.empty())
        sendFront(firstQueue);
    if (!secondQueue.empty())
        sendFront(secondQueue);
    // Uses the time read before the sends, so time spent sending counts towards the gap.
    lastSendTime = t;
}

void Manager::flush()
{
    while (!firstQueue.empty())
        sendFront(firstQueue);
    while (!secondQueue.empty())
        sendFront(secondQueue);
}

void Manager::holdFor(int32_t seconds)
{
    // Replaces an earlier hold instead of extending it: 5 seconds asked for during a 60-second
    // hold ends it after 5.
    holdUntil = now() + seconds * kNanosecondsPerSecond;
}

void Manager::sendFront(std::deque<std::unique_ptr<QueuedZEvent>>& queue)
{
    // out of the queue first, so a delegate that adds while sending cannot reorder it
    std::unique_ptr<QueuedZEvent> entry = std::move(queue.front());
    queue.pop_front();
    delegate->send(entry->name.get(), delegate->amendParameters(entry->name.get(), entry->parameters.get()));
}

void Manager::sendFront(std::deque<std::unique_ptr<QueuedEvent>>& queue)
{
    std::unique_ptr<QueuedEvent> entry = std::move(queue.front());
    queue.pop_front();
    delegate->amendEvent(entry->event);
    delegate->send(entry->event, entry->category);
}

} // namespace mok::delayedanalytics
