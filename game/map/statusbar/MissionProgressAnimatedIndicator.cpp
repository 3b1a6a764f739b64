/*
 * Runs the gauge's fill as a small animation: setPercent stores a target and rewinds, then update
 * draws the running value and advances it until it reaches the target.
 */
#include "game/map/statusbar/MissionProgressAnimatedIndicator.h"

MissionProgressAnimatedIndicator* MissionProgressAnimatedIndicator::alloc()
{
    return new MissionProgressAnimatedIndicator();
}

MissionProgressAnimatedIndicator* MissionProgressAnimatedIndicator::initWithQuads(ResourceId back, ResourceId fill,
                                                                                  ResourceId front, float seconds)
{
    EnergyIndicator::Indicator::initWithQuads(back, fill, front);
    current = 0.0f;
    target = 0.0f;
    duration = seconds;
    show(0.0f);
    return this;
}

void MissionProgressAnimatedIndicator::show(float percent)
{
    shown = percent;
    // Calls the base version by name, because this class's own setPercent would rewind the fill
    // instead of drawing.
    EnergyIndicator::Indicator::setPercent(percent);
}

void MissionProgressAnimatedIndicator::setPercent(float percent)
{
    current = 0.0f;
    target = percent;
}

void MissionProgressAnimatedIndicator::update(float delta)
{
    EnergyIndicator::Indicator::update(delta);
    if (current < target && duration > 0.0f) {
        show(current);
        // Drawn before advancing, so a fill starts at 0. Target 60 over 2 seconds with a delta of
        // 0.5 adds 15; an overshoot is not drawn, as the other branch shows the exact target.
        current += target / duration * delta;
    } else {
        show(target);
    }
}
