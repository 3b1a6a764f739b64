/*
 * Prepares a brief puff of eight copies of one picture that grow while they fade out, placed at a
 * given point. The zero emission rate leaves it to the owner to start the system with a count.
 */
#include "game/effects/GremlinParticles.h"

GremlinParticles* GremlinParticles::create(ResourceId picture, float angle, float x, float y)
{
    auto* particles = new GremlinParticles();
    if (!particles->initWith(picture, angle, x, y)) {
        particles->release();
        return nullptr;
    }
    particles->autorelease();
    return particles;
}

// The parameter is named direction because angle is the inherited field it sets.
GremlinParticles* GremlinParticles::initWith(ResourceId picture, float direction, float x, float y)
{
    if (!initWithTotalParticles(picture, PARTICLE_COUNT))
        return nullptr;
    sourcePosition = Vector{x, y};
    duration = 0.1f;
    positionVariance = Vector{12.0f, 12.0f};
    angle = direction;
    angleVariance = 35.0f;
    speed = 110.0f;
    speedVariance = 40.0f;
    // Negative, so it pulls against the outward flight.
    radialAcceleration = -120.0f;
    life = 0.45f;
    lifeVariance = 0.1f;
    startSize = Vector{0.7f, 0.7f};
    startSizeVariance = Vector{0.2f, 0.2f};
    endSize = Vector{1.2f, 1.2f};
    rotationSpeedVariance = 120.0f;
    startColor = RGBAColor{1.0f, 1.0f, 1.0f, 0.9f};
    endColor = RGBAColor{1.0f, 1.0f, 1.0f, 0.0f};
    emissionRate = 0.0f;
    return this;
}
