/*
 * Sets up a short burst of leaf pictures thrown in a given direction, pulled along positive y
 * while they shrink and fade. Creation returns null when the base set-up fails. Neither create nor
 * initWith calls startSystem, so the caller follows up with emit, which passes on the stored
 * count.
 */
#include "game/effects/ForestLeafsIntroParticles.h"

ForestLeafsIntroParticles* ForestLeafsIntroParticles::create(ResourceId first, ResourceId last, int32_t count,
                                                             float directionDegrees, float scale)
{
    auto* particles = new ForestLeafsIntroParticles();
    if (!particles->initWith(first, last, count, directionDegrees, scale)) {
        // Not yet autoreleased at this point, so a failed object is released by hand.
        particles->release();
        return nullptr;
    }
    particles->autorelease();
    return particles;
}

ForestLeafsIntroParticles* ForestLeafsIntroParticles::initWith(ResourceId first, ResourceId last, int32_t count,
                                                               float directionDegrees, float scale)
{
    if (!initWithTotalParticlesAndQuad(first, last, count))
        return nullptr;
    m_count = count;
    duration = 0.1f;
    gravity = Vector{0.0f, 900.0f};
    positionVariance = Vector{40.0f, 10.0f};
    angle = directionDegrees;
    angleVariance = 35.0f;
    // Scale changes speeds and radial pull but not gravity: at 0.5 the speed is 350 against the
    // same 900, so the throw is shorter.
    speed = 700.0f * scale;
    speedVariance = 200.0f * scale;
    radialAcceleration = -50.0f * scale;
    radialAccelerationVariance = 20.0f * scale;
    life = 1.2f;
    lifeVariance = 0.3f;
    startSize = Vector{1.0f, 1.0f};
    startSizeVariance = Vector{0.3f, 0.3f};
    endSize = Vector{0.6f, 0.6f};
    rotationSpeedVariance = 90.0f;
    startColor = RGBAColor{1.0f, 1.0f, 1.0f, 1.0f};
    endColor = RGBAColor{1.0f, 1.0f, 1.0f, 0.0f};
    emissionRate = 0.0f;
    return this;
}

void ForestLeafsIntroParticles::emit()
{
    startSystem(m_count);
}
