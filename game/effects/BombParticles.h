#pragma once

#include "nxkit/ui/Particles.h"

/// Sparks and smoke of an exploding bomb: nothing until the blast, then the
/// whole pool at once, flying out from the bomb and falling.
class BombParticles : public Particles {
public:
    static constexpr int32_t PARTICLE_COUNT = 40;

    /// At a point in pixels; null, with a log line, when the bomb atlas is not loaded.
    static BombParticles* create(float x, float y);

    const char* className() const override { return "BombParticles"; }
    /// Every particle of the pool at once.
    void explode();

private:
    BombParticles* initAt(float x, float y);
};
