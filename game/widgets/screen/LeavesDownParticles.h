#pragma once

#include "nxkit/ui/Particles.h"

/// The leaves that fall in front of the menu when the curtain opens: three big, fast ones.
class LeavesDownFrontParticles : public Particles {
public:
    static constexpr int32_t kCount = 3;
    /// Count 1, not initialised.
    static LeavesDownFrontParticles* alloc() { return new LeavesDownFrontParticles(); }
    const char* className() const override { return "LeavesDownFrontParticles"; }
    /// The settings; nothing is emitted yet. Null when the quads make no system.
    LeavesDownFrontParticles* initWith(ResourceId firstQuad, ResourceId lastQuad);
};

/// The leaves behind the curtain: six smaller ones drifting more slowly and turning more.
class LeavesDownBackParticles : public Particles {
public:
    static constexpr int32_t kCount = 6;
    static LeavesDownBackParticles* alloc() { return new LeavesDownBackParticles(); }
    const char* className() const override { return "LeavesDownBackParticles"; }
    LeavesDownBackParticles* initWith(ResourceId firstQuad, ResourceId lastQuad);
};
