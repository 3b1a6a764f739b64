#pragma once

#include "nxkit/ui/Particles.h"

/// The drops a fast body throws up as it plunges into water: one burst, then
/// the drops fall back.
class WaterDropsParticles : public Particles {
public:
    static constexpr int32_t PARTICLE_COUNT = 14;

    /// A burst of the quads from first to last, thrown towards direction (degrees) from (x, y) pixels, speeds
    /// times scale; null when the water atlas is not loaded.
    static WaterDropsParticles* create(ResourceId firstQuad, ResourceId lastQuad, float direction, float x, float y,
                                       float scale);

    const char* className() const override { return "WaterDropsParticles"; }

private:
    WaterDropsParticles* initWith(ResourceId firstQuad, ResourceId lastQuad, float direction, float x, float y,
                                  float scale);
};
