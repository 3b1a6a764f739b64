#pragma once

#include "game/map/statusbar/EnergyIndicator.h"

/// The round gauge filling from 0 to its percent over a set time: the missions popup, the mission panel and the
/// achievements screen show progress with it.
class MissionProgressAnimatedIndicator : public EnergyIndicator::Indicator {
public:
    /// Constructed, count 1, not initialised.
    static MissionProgressAnimatedIndicator* alloc();
    const char* className() const override { return "MissionProgressAnimatedIndicator"; }
    /// The gauge at 0 percent; `seconds` is how long the fill from 0 to the target takes.
    virtual MissionProgressAnimatedIndicator* initWithQuads(ResourceId back, ResourceId fill, ResourceId front,
                                                            float seconds);
    using EnergyIndicator::Indicator::initWithQuads;
    /// Starts again from 0 toward the percent.
    void setPercent(float percent) override;
    void update(float delta) override;

    float current = 0.0f;
    float target = 0.0f;
    float duration = 0.0f;
    /// The percent the gauge draws.
    float shown = 0.0f;

private:
    using EnergyIndicator::Indicator::show;
    MissionProgressAnimatedIndicator() = default;
    void show(float percent);
};
