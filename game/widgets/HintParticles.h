#pragma once

#include "nxkit/ui/Particles.h"

/// The dust of a firefly hint: white specks of the firefly art bursting out in
/// every direction and fading as they shrink. Bursts only, no steady emission.
class HintParticles : public Particles {
public:
    static constexpr int32_t kBurst = 10;

    /// Count 1, not initialised: `initAt` does that.
    static HintParticles* alloc();
    const char* className() const override { return "HintParticles"; }

    /// The emitter at (x, y) with room for one burst, which it emits at once.
    HintParticles* initAt(float x, float y);
    /// Up to count more particles, as many as the pool has room for.
    void emitParticles(int32_t count);
};
