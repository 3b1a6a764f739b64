#pragma once

#include "nxkit/core/ResourceId.h"
#include "nxkit/ui/Particles.h"

#include <cstdint>

/// The dust of a pump's puff: the pictures first to last, blown out of the nozzle along its direction.
class ParticlesPumpDust : public Particles {
public:
    static constexpr int32_t BURST_COUNT = 8;

    /// angle in degrees (0 along +x, 90 down the screen); null, with a log line, when the atlas is not loaded.
    static ParticlesPumpDust* create(ResourceId first, ResourceId last, float angle);
    const char* className() const override { return "ParticlesPumpDust"; }

private:
    ParticlesPumpDust* initWith(ResourceId first, ResourceId last, float angle);
};
