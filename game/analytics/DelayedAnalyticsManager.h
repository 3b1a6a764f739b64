#pragma once

#include "game/analytics/DelayedAnalyticsDelegate.h"
#include "nxkit/core/Shared.h"
#include "nxkit/core/Timer.h"
#include "nxkit/core/ZDictionary.h"
#include "nxkit/core/ZString.h"

#include <deque>
#include <memory>
#include <optional>

namespace mok::delayedanalytics {

/// Queues every report and lets its delegate decide when they leave: held,
/// one per queue per send interval, all at once, or dropped. Main thread only.
class Manager {
public:
    /// Ticks on the application's timer list.
    explicit Manager(std::unique_ptr<Delegate> delegate);
    /// `timers` must outlive the manager.
    Manager(std::unique_ptr<Delegate> delegate, NX::Timer& timers, NX3::SteadyClock now = NX3::steadyNanoseconds);
    /// Flushes first when the delegate asks for it.
    ~Manager();
    Manager(const Manager&) = delete;
    Manager& operator=(const Manager&) = delete;

    void add(ZString* name, ZDictionary* parameters);
    void add(NX3::AnalyticsEvent&& event, NX3::AnalyticsCategory category);
    /// One step: sends at most one event of each queue.
    void process();
    /// Sends everything queued, first queue first, ignoring hold and interval.
    void flush();
    /// Nothing leaves by `process` for that long; adding still queues or drops.
    void holdFor(int32_t seconds);

private:
    struct QueuedZEvent {
        utility::shared<ZString> name;
        utility::shared<ZDictionary> parameters;
    };
    struct QueuedEvent {
        NX3::AnalyticsEvent event;
        NX3::AnalyticsCategory category;
    };

    /// Queues the entry unless the delegate drops it, then sends when it says so.
    template <class Entry>
    void enqueue(std::deque<std::unique_ptr<Entry>>& queue, std::unique_ptr<Entry> entry);
    void sendFront(std::deque<std::unique_ptr<QueuedZEvent>>& queue);
    void sendFront(std::deque<std::unique_ptr<QueuedEvent>>& queue);

    // destroyed from the timer up, so a tick never meets a half-destroyed manager
    std::unique_ptr<Delegate> delegate;
    std::deque<std::unique_ptr<QueuedZEvent>> firstQueue;
    std::deque<std::unique_ptr<QueuedEvent>> secondQueue;
    NX3::SteadyClock now;
    /// Empty until the first throttled send, so the first one never waits.
    std::optional<int64_t> lastSendTime;
    int64_t holdUntil = 0;
    NX::Timer::Handle timer;
};

} // namespace mok::delayedanalytics
