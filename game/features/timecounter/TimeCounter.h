#pragma once

#include "nxkit/core/Clock.h"
#include "nxkit/core/Subscription.h"

#include <cstdint>
#include <memory>

namespace NX3 {
class IKeyValueStorage;
class Services;
} // namespace NX3

namespace mok2 {

/// Adds up the seconds the application spends in the foreground, over all runs,
/// in the key-value storage. Time before construction is never counted.
class TimeCounter {
public:
    static constexpr const char* kLastTakenKey = "mok2.timeCounter.lastTakenTimestamp";
    static constexpr const char* kTotalKey = "mok2.timeCounter.totalTime";

    /// Stamps now and subscribes to suspend and resume on the registered bus.
    explicit TimeCounter(const std::shared_ptr<NX3::Services>& services, NX3::SystemClock now = NX3::systemSeconds);
    /// Ends the subscriptions before the stored values are let go.
    ~TimeCounter();
    TimeCounter(const TimeCounter&) = delete;
    TimeCounter& operator=(const TimeCounter&) = delete;

    /// Counted up to now, unless in the background.
    int64_t getTotalTime();

private:
    /// One stored 64-bit value of the key-value storage.
    struct StoredValue {
        std::shared_ptr<NX3::IKeyValueStorage> storage;
        const char* key = nullptr;
        int64_t read() const;
        void write(int64_t value) const;
    };

    int64_t seconds() const;
    void update();

    NX3::SystemClock now;
    StoredValue lastTaken;
    StoredValue total;
    bool suspended = false;
    NX3::Subscription suspendSubscription;
    NX3::Subscription resumeSubscription;
};

} // namespace mok2
