/*
 * Prepares a narrow jet of eight dust particles, drawn from a range of quads, that swell and fade
 * within about half a second. The caller gives the direction, and starts the system itself because
 * the emission rate is zero.
 */
#include "game/effects/ParticlesPumpDust.h"

ParticlesPumpDust* ParticlesPumpDust::create(ResourceId first, ResourceId last, float angle)
{
    auto* particles = new ParticlesPumpDust();
    if (!particles->initWith(first, last, angle)) {
        particles->release();
        return nullptr;
    }
    particles->autorelease();
    return particles;
}

// The parameter is named direction because angle is the inherited field it sets.
ParticlesPumpDust* ParticlesPumpDust::initWith(ResourceId first, ResourceId last, float direction)
{
    if (!initWithTotalParticlesAndQuad(first, last, BURST_COUNT))
        return nullptr;
    duration = 0.1f;
    positionVariance = Vector{6.0f, 6.0f};
    angle = direction;
    angleVariance = 15.0f;
    speed = 260.0f;
    speedVariance = 60.0f;
    // Negative, so it brakes the fast start by pulling back towards the source.
    radialAcceleration = -300.0f;
    life = 0.5f;
    lifeVariance = 0.1f;
    startSize = Vector{0.5f, 0.5f};
    startSizeVariance = Vector{0.2f, 0.2f};
    endSize = Vector{1.1f, 1.1f};
    rotationSpeedVariance = 90.0f;
    startColor = RGBAColor{1.0f, 1.0f, 1.0f, 0.8f};
    endColor = RGBAColor{1.0f, 1.0f, 1.0f, 0.0f};
    emissionRate = 0.0f;
    return this;
}
