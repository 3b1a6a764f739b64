#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "nxkit/core/Clock.h"
#include "nxkit/core/Subscription.h"

namespace NX {

/// Callbacks after a delay, once or repeatedly, ticked once per frame on the main thread.
/// Due times are on the wall clock, so moving the device clock moves them too.
class Timer {
public:
    /// One scheduled callback, shared by the list and its handle's weak reference.
    struct TimerObject {
        std::function<void()> callback;
        bool repeat = false;
        double interval = 0.0; ///< seconds; also the period of a repeating timer
        double dueTime = 0.0; ///< seconds since the Unix epoch
        bool finished = false; ///< fired (one-shot) or cancelled; dropped at the next update
    };

    /// Move-only hold on a timer: destroying or overwriting it cancels the timer.
    class Handle {
    public:
        Handle() = default;
        explicit Handle(NX3::Subscription canceller);

        /// Cancels the timer and empties the handle.
        void cancel();
        /// Empties the handle; the timer stays scheduled.
        void release();

    private:
        NX3::Subscription canceller;
    };

    explicit Timer(NX3::SystemClock now = NX3::systemSeconds);
    Timer(const Timer&) = delete;
    Timer& operator=(const Timer&) = delete;

    /// Runs `callback` `seconds` from now, and every `seconds` after each run when `repeat` is
    /// set. It is considered from the next `update` on.
    Handle schedule(double seconds, bool repeat, std::function<void()> callback);
    /// Runs the due timers in scheduling order; called once per frame.
    void update();

private:
    std::vector<std::shared_ptr<TimerObject>> timers;
    std::vector<std::shared_ptr<TimerObject>> pending;
    NX3::SystemClock now;
};

} // namespace NX
