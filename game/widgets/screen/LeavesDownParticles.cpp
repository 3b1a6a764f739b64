/*
 * Configures two particle layers through one shared routine: each initWith fills a settings record
 * with its own numbers, and setUp creates the particles and then writes both the common and the
 * differing values. A failed creation comes back as null.
 */
#include "game/widgets/screen/LeavesDownParticles.h"

#include "nxkit/ui/BlendingMode.h"
#include "nxkit/ui/ScreenSizeMgr.h"

namespace {

/// What the two layers differ in.
struct LeavesSettings {
    // Both layers fill this record by position, so the order of the fields is part of the
    // contract: swapping two floats would still compile and silently exchange their values.
    int32_t count = 0;
    Vector gravity;
    Vector positionVariance;
    float angleVariance = 0.0f;
    float speed = 0.0f;
    float rotationVariance = 0.0f;
    float rotationSpeedVariance = 0.0f;
    float startSize = 0.0f, startSizeVariance = 0.0f;
    float endSize = 0.0f, endSizeVariance = 0.0f;
};

bool setUp(Particles* leaves, ResourceId firstQuad, ResourceId lastQuad, const LeavesSettings& s)
{
    // Runs before any setting is written, and on failure none of the values below is applied.
    if (!leaves->initWithTotalParticlesAndQuad(firstQuad, lastQuad, s.count))
        return false;
    // bursts: everything leaves at once and lives the whole four seconds
    leaves->emissionRate = 0.0f;
    leaves->duration = 4.0f;
    leaves->life = 4.0f;
    // With no variance each leaf has the same lifetime, equal to the duration.
    leaves->lifeVariance = 0.0f;
    leaves->blendingMode = BLENDING_PREMULTIPLIED;
    leaves->startColor = RGBAColor{1.0f, 1.0f, 1.0f, 1.0f};
    // Same as the start colour, so the leaves do not fade or change tint over their life.
    leaves->endColor = RGBAColor{1.0f, 1.0f, 1.0f, 1.0f};
    leaves->gravity = s.gravity;
    leaves->positionVariance = s.positionVariance;
    leaves->angle = 90.0f;
    leaves->angleVariance = s.angleVariance;
    leaves->speed = s.speed;
    leaves->speedVariance = 50.0f;
    leaves->rotation = 0.0f;
    leaves->rotationVariance = s.rotationVariance;
    leaves->rotationSpeed = 0.0f;
    leaves->rotationSpeedVariance = s.rotationSpeedVariance;
    // One number serves both axes, which keeps a leaf's proportions.
    leaves->startSize = Vector{s.startSize, s.startSize};
    leaves->startSizeVariance = Vector{s.startSizeVariance, s.startSizeVariance};
    leaves->endSize = Vector{s.endSize, s.endSize};
    leaves->endSizeVariance = Vector{s.endSizeVariance, s.endSizeVariance};
    return true;
}

} // namespace

LeavesDownFrontParticles* LeavesDownFrontParticles::initWith(ResourceId firstQuad, ResourceId lastQuad)
{
    // The horizontal spread grows with the design width, while the back layer uses a fixed 400.
    // The zero angle variance sends the front leaves off in one direction.
    const LeavesSettings front{kCount, Vector{0.0f, 850.0f}, Vector{ScreenSizeMgr::designWidth / 2.0f + 90.0f, 50.0f},
                               0.0f, 520.0f, 36.0f, 400.0f, 0.54f, 0.18f, 0.42f, 0.24f};
    return setUp(this, firstQuad, lastQuad, front) ? this : nullptr;
}

LeavesDownBackParticles* LeavesDownBackParticles::initWith(ResourceId firstQuad, ResourceId lastQuad)
{
    const LeavesSettings back{kCount, Vector{0.0f, 450.0f}, Vector{400.0f, 60.0f}, 90.0f, 320.0f, 360.0f, 600.0f,
                              0.48f, 0.12f, 0.36f, 0.12f};
    return setUp(this, firstQuad, lastQuad, back) ? this : nullptr;
}
