/*
 * Gives the missions their time from one replaceable function, and from the system's seconds, cut
 * to whole ones, while that function is empty.
 */
#include "game/progression/missions/MissionClock.h"

#include "nxkit/core/Clock.h"

#include <utility>

namespace Missions {

namespace {

Clock& injected()
{
    static Clock clock;
    return clock;
}

} // namespace

int64_t now()
{
    if (injected())
        return injected()();
    return static_cast<int64_t>(NX3::systemSeconds());
}

void setClock(Clock clock)
{
    injected() = std::move(clock);
}

} // namespace Missions
