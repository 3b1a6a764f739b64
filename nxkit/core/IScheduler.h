#pragma once

#include <functional>

#include "nxkit/core/Subscription.h"

namespace NX3 {

/// Runs functions later on the main thread, at frame granularity. The returned handle is the
/// only hold on a scheduled function: ending or destroying it cancels the function.
class IScheduler {
public:
    virtual ~IScheduler() = default;
    /// Runs `function` once, at the first frame at least `delay` seconds from now. A delay not
    /// above the float epsilon (2^-23) or an empty function schedules nothing.
    virtual Subscription scheduleOnce(std::function<void()> function, float delay) = 0;
    /// Runs `function` at the first frame at least `interval` seconds from now, then at the
    /// first frame at least an interval after each run, until cancelled. Same limits as above.
    virtual Subscription schedule(std::function<void()> function, float interval) = 0;
    /// Runs `function` once, in the next frame.
    virtual Subscription scheduleOnNextFrame(std::function<void()> function) = 0;
};

} // namespace NX3
