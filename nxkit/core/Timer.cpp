/*
 * Runs callbacks once their due time on the given clock has come. schedule puts a timer in
 * `pending` and returns a handle that can mark it finished; update moves pending timers to the
 * live list, drops finished ones and runs those due.
 */
#include "nxkit/core/Timer.h"

#include <utility>

namespace NX {

Timer::Handle::Handle(NX3::Subscription canceller)
    : canceller(std::move(canceller))
{
}

void Timer::Handle::cancel() { canceller.unsubscribe(); }

void Timer::Handle::release() { canceller.detach(); }

Timer::Timer(NX3::SystemClock now)
    : now(std::move(now))
{
}

Timer::Handle Timer::schedule(double seconds, bool repeat, std::function<void()> callback)
{
    auto timer = std::make_shared<TimerObject>(
        TimerObject { std::move(callback), repeat, seconds, now() + seconds, false });
    pending.push_back(timer);
    // weak, so cancelling after the list is gone does nothing
    std::weak_ptr<TimerObject> weakTimer = timer;
    return Handle(NX3::Subscription([weakTimer] {
        if (const auto locked = weakTimer.lock())
            locked->finished = true;
    }));
}

void Timer::update()
{
    timers.insert(timers.end(), pending.begin(), pending.end());
    pending.clear();
    std::erase_if(timers, [](const std::shared_ptr<TimerObject>& timer) { return timer->finished; });

    const double time = now();
    // timers scheduled by the callbacks wait in `pending`, so this walk covers a fixed list
    const size_t count = timers.size();
    for (size_t i = 0; i < count; ++i) {
        const std::shared_ptr<TimerObject> timer = timers[i];
        // Tested again because a callback earlier in this walk may have cancelled this timer.
        if (time < timer->dueTime || timer->finished)
            continue;
        if (timer->callback)
            timer->callback();
        if (timer->repeat)
            timer->dueTime = time + timer->interval;
        else
            timer->finished = true;
    }
}

} // namespace NX
