#include "nxkit/core/EventBusScheduler.h"

#include <limits>

#include "nxkit/core/EventBus.h"
#include "nxkit/core/Events.h"
#include "nxkit/core/Log.h"

namespace NX3 {

namespace {

    // Shared by the frame handler and the caller's handle; the call stays pending until both are gone.
    struct HiddenSubscription {
        Subscription subscription;
    };

    constexpr float kMinimumInterval = 1.1920929e-7f;
    // the largest interval whose nanosecond count still fits 64 bits
    constexpr int64_t kMaximumMicroseconds = std::numeric_limits<int64_t>::max() / 1000;

    // 64 bits: a 32-bit count wraps for delays over about 2147 s
    int64_t toMicroseconds(float seconds)
    {
        const double microseconds = static_cast<double>(seconds) * 1000000.0;
        if (microseconds >= static_cast<double>(kMaximumMicroseconds))
            return kMaximumMicroseconds;
        return static_cast<int64_t>(microseconds);
    }

    // Frame handler of a delayed or repeated call.
    struct DelayedCall {
        void operator()(const Events::ApplicationWillRunFrame&)
        {
            const int64_t now = clock();
            if (now - lastRun < intervalMicroseconds * 1000)
                return;
            // from this frame, not from the due time: lateness is not made up
            lastRun = now;
            function();
            if (once)
                record->subscription.unsubscribe();
        }

        std::function<void()> function;
        int64_t lastRun = 0;
        int64_t intervalMicroseconds = 0;
        std::shared_ptr<HiddenSubscription> record;
        bool once = false;
        SteadyClock clock;
    };

    // Frame handler of a next-frame call.
    struct NextFrameCall {
        void operator()(const Events::ApplicationWillRunFrame&)
        {
            function();
            record->subscription.unsubscribe();
        }

        std::function<void()> function;
        std::shared_ptr<HiddenSubscription> record;
    };

    template <typename Call>
    Subscription subscribeCall(const std::shared_ptr<Services>& services, Call call)
    {
        const auto bus = services->get<EventBus>();
        if (!bus) {
            log(LogLevel::Error, LogTags::Lifecycle, "No event bus registered; nothing scheduled");
            return {};
        }
        const std::shared_ptr<HiddenSubscription> record = call.record;
        record->subscription = bus->subscribeVoid<Events::ApplicationWillRunFrame>(std::move(call));
        return Subscription([record] { record->subscription.unsubscribe(); });
    }

} // namespace

EventBusScheduler::EventBusScheduler(std::shared_ptr<Services> services, SteadyClock clock)
    : HasServices(std::move(services))
    , clock(std::move(clock))
{
}

Subscription EventBusScheduler::scheduleOnce(std::function<void()> function, float delay)
{
    return scheduleEvery(std::move(function), delay, true);
}

Subscription EventBusScheduler::schedule(std::function<void()> function, float interval)
{
    return scheduleEvery(std::move(function), interval, false);
}

Subscription EventBusScheduler::scheduleOnNextFrame(std::function<void()> function)
{
    if (!function)
        return {};
    return subscribeCall(services, NextFrameCall { std::move(function), std::make_shared<HiddenSubscription>() });
}

Subscription EventBusScheduler::scheduleEvery(std::function<void()> function, float interval, bool once)
{
    // also refuses NaN
    if (!function || !(interval > kMinimumInterval))
        return {};
    return subscribeCall(services,
        DelayedCall { std::move(function), clock(), toMicroseconds(interval), std::make_shared<HiddenSubscription>(),
            once, clock });
}

} // namespace NX3

namespace NX2 {

void initScheduler(const std::shared_ptr<NX3::Services>& services)
{
    // a set clock's delays end on the same headless frame however fast the machine runs
    services->set<NX3::IScheduler>(std::make_shared<NX3::EventBusScheduler>(services, NX3::steadyOrSetNanoseconds));
}

} // namespace NX2
