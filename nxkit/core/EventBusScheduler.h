#pragma once

#include <memory>

#include "nxkit/core/Clock.h"
#include "nxkit/core/HasServices.h"
#include "nxkit/core/IScheduler.h"

namespace NX3 {

/// Scheduler without a queue of its own: each scheduled function is a subscription to
/// `Events::ApplicationWillRunFrame`, so it runs inside that post, newest schedule first.
/// The bus is looked up in the locator at each scheduling call.
class EventBusScheduler : public IScheduler, public HasServices {
public:
    explicit EventBusScheduler(std::shared_ptr<Services> services, SteadyClock clock = steadyNanoseconds);

    Subscription scheduleOnce(std::function<void()> function, float delay) override;
    Subscription schedule(std::function<void()> function, float interval) override;
    Subscription scheduleOnNextFrame(std::function<void()> function) override;

private:
    Subscription scheduleEvery(std::function<void()> function, float interval, bool once);

    SteadyClock clock;
};

} // namespace NX3

namespace NX2 {

/// Registers an `NX3::EventBusScheduler` made with `services` as the `NX3::IScheduler` service.
void initScheduler(const std::shared_ptr<NX3::Services>& services);

} // namespace NX2
