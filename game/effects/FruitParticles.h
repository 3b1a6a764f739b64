#pragma once

#include "nxkit/core/ResourceId.h"
#include "nxkit/ui/Particles.h"

/// The small burst of a collected fruit, in the fruit's two jelly pictures.
class FruitParticles : public Particles {
public:
    static constexpr int32_t PARTICLE_COUNT = 6;

    /// Null, with a log line, when the fruit atlas is not loaded; the two
    /// pictures are neighbours in the atlas.
    static FruitParticles* create(ResourceId pictureA, ResourceId pictureB);

    const char* className() const override { return "FruitParticles"; }

private:
    FruitParticles* initWith(ResourceId pictureA, ResourceId pictureB);
};
