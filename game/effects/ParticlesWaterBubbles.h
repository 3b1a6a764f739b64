#pragma once

#include "nxkit/ui/ParticlesBaseElement.h"

/// Bubbles rising from where the system stands: copies of the water's bubble
/// pictures, fading out over the last pixels before the rise limit and gone
/// there. Ambient groups (rising from the bottom) live longer than the ones a
/// touch makes.
class ParticlesWaterBubbles : public ParticlesBaseElement {
public:
    /// Null when there is no prototype.
    static ParticlesWaterBubbles* create(ZArray<BaseElement>* prototypes, bool ambient);

    const char* className() const override { return "ParticlesWaterBubbles"; }
    void updateParticleLocation(Particle& particle, int32_t index) override;

    /// Pixels above the system's origin where the bubbles end.
    float riseLimit = 0.0f;

private:
    ParticlesWaterBubbles* initWith(ZArray<BaseElement>* prototypes, bool ambient);
};
