#pragma once

#include "nxkit/ui/Particles.h"

/// The burst of stars of a chest that appears on the map: twenty stars thrown up at once, falling back and
/// shrinking over a second.
class ChestElementParticles : public Particles {
public:
    static constexpr int32_t kCount = 20;

    /// Null while the map's atlas is not loaded.
    static ChestElementParticles* create();
    const char* className() const override { return "ChestElementParticles"; }

    /// Every star at once from the point.
    void burstAt(Vector point);

private:
    ChestElementParticles* initBurst();
};
