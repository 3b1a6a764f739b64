/*
 * Counts foreground time by adding the seconds since a stored stamp to a stored total and then
 * moving the stamp to now. Construction and resume move the stamp without adding, so the time
 * before them is left out. Reading the total brings it up to date first.
 */
#include "game/features/timecounter/TimeCounter.h"

#include "nxkit/core/EventBus.h"
#include "nxkit/core/Events.h"
#include "nxkit/core/IKeyValueStorage.h"
#include "nxkit/core/Services.h"

#include <cmath>

namespace mok2 {

int64_t TimeCounter::StoredValue::read() const
{
    // Without a storage, reads give 0 and writes are dropped.
    return storage ? storage->getInt64(key, 0) : 0;
}

void TimeCounter::StoredValue::write(int64_t value) const
{
    if (storage)
        storage->setInt64(key, value);
}

TimeCounter::TimeCounter(const std::shared_ptr<NX3::Services>& services, NX3::SystemClock now)
    : now(std::move(now))
    , lastTaken{services->get<NX3::IKeyValueStorage>(), kLastTakenKey}
    , total{services->get<NX3::IKeyValueStorage>(), kTotalKey}
{
    lastTaken.write(seconds());
    const auto bus = services->get<NX3::EventBus>();
    if (!bus)
        return;
    // the locator is held so the storage can be saved even after the counter's own copy went
    suspendSubscription = bus->subscribeVoid<NX3::Events::ApplicationWillSuspend>(
        [this, services](const NX3::Events::ApplicationWillSuspend&) {
            // The order matters: update returns early once suspended is set, and saving last
            // includes the stretch just added.
            update();
            suspended = true;
            if (const auto storage = services->get<NX3::IKeyValueStorage>())
                storage->save();
        });
    resumeSubscription = bus->subscribeVoid<NX3::Events::ApplicationDidResume>(
        [this](const NX3::Events::ApplicationDidResume&) {
            // Skips the time spent in the background before counting starts again.
            lastTaken.write(seconds());
            suspended = false;
        });
}

TimeCounter::~TimeCounter()
{
    suspendSubscription.unsubscribe();
    resumeSubscription.unsubscribe();
}

int64_t TimeCounter::getTotalTime()
{
    update();
    return total.read();
}

int64_t TimeCounter::seconds() const
{
    return static_cast<int64_t>(std::floor(now()));
}

void TimeCounter::update()
{
    if (suspended)
        return;
    // A total of 100 with a stamp of 50 and the clock at 65 becomes 115. Moving the stamp
    // afterwards keeps those 15 seconds from being added twice.
    total.write(total.read() + seconds() - lastTaken.read());
    lastTaken.write(seconds());
}

} // namespace mok2
