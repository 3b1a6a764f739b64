#pragma once

#include "nxkit/ui/BaseElement.h"
#include "nxkit/ui/TimelineDelegate.h"

class ParticleSystemDelegate;

/// The leaves a collected clover sheds: each leaf is a child with a falling
/// timeline 0. Started by playing those timelines; tells its delegate once
/// the last leaf has landed.
class CloverLeafParticles : public BaseElement, public TimelineDelegate {
public:
    static constexpr int32_t LEAF_COUNT = 4;

    static CloverLeafParticles* createWithDelegate(ParticleSystemDelegate* delegate);

    CloverLeafParticles* initWithDelegate(ParticleSystemDelegate* delegate);
    const char* className() const override { return "CloverLeafParticles"; }
    /// Plays timeline 0 of every leaf.
    void start();
    void timelineFinished(Timeline* timeline) override;

    bool isFinished() const { return m_started && m_falling == 0; }

private:
    ParticleSystemDelegate* m_delegate = nullptr;
    int32_t m_falling = 0;
    bool m_started = false;
};
