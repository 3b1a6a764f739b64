#pragma once

#include "nxkit/core/ResourceId.h"
#include "nxkit/ui/Particles.h"

#include <cstdint>

/// The puff a new gremlin pops out of: one picture blown along a direction from a point.
class GremlinParticles : public Particles {
public:
    static constexpr int32_t PARTICLE_COUNT = 8;

    /// angle in degrees (0 along +x, 90 down the screen), position in scene pixels; null, with a log line,
    /// when the picture's atlas is not loaded.
    static GremlinParticles* create(ResourceId picture, float angle, float x, float y);
    const char* className() const override { return "GremlinParticles"; }

private:
    GremlinParticles* initWith(ResourceId picture, float angle, float x, float y);
};
