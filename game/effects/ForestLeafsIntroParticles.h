#pragma once

#include "nxkit/core/ResourceId.h"
#include "nxkit/ui/Particles.h"

/// The burst of drops where the intro's character leaves the screen: the
/// pictures from the first quad to the last, flying out in one direction and
/// falling back, all at once.
class ForestLeafsIntroParticles : public Particles {
public:
    /// Null, with a log line, when the atlas is not loaded. directionDegrees is
    /// the burst's direction; scale multiplies the speeds and accelerations.
    static ForestLeafsIntroParticles* create(ResourceId first, ResourceId last, int32_t count, float directionDegrees,
                                             float scale);

    const char* className() const override { return "ForestLeafsIntroParticles"; }
    /// The whole burst at once.
    void emit();

private:
    ForestLeafsIntroParticles* initWith(ResourceId first, ResourceId last, int32_t count, float directionDegrees,
                                        float scale);

    int32_t m_count = 0;
};
