#pragma once

#include "game/widgets/TimerElement.h"

#include <cstdint>

class ZString;

/// The missions' countdown: two units of the time left (days and hours, hours
/// and minutes, or minutes and seconds). Following the nearest mission, it
/// reads the mission manager's nearest deadline at each refresh instead of
/// counting its own seconds.
class TimerElementExt : public TimerElement {
public:
    /// Constructed, count 1, not initialised: call `initWith`.
    static TimerElementExt* alloc();

    const char* className() const override { return "TimerElementExt"; }
    /// `initWithDuration`, then the follow flag.
    TimerElementExt* initWith(TimerElementDelegate* newDelegate, int64_t font, int32_t seconds,
                              bool followNearestMission);
    /// The count (the nearest deadline when following, kept as the count) as `timeText`.
    ZString* formatTime() override;

    /// "5h 07m"-style text of two units, the leading zero dropped. Autoreleased.
    static ZString* timeText(int64_t seconds);

    bool useNearestMissionTimeout = false;
    /// Seconds to the nearest mission's deadline; the missions fill it when they start (the map lies
    /// below them). Unset reads as no active mission.
    static inline int64_t (*nearestMissionTimeout)() = nullptr;

protected:
    TimerElementExt() = default;
    using TimerElement::initWith;
};
