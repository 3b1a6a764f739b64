/*
 * Sets up a six-particle fountain that is launched upward, pulled back by gravity, and shrinks and
 * fades as it goes. The factory hands out an autoreleased system or null, and the emission rate
 * stays at zero, so the particles come from the owner's start call.
 */
#include "game/effects/FruitParticles.h"

#include <algorithm>

FruitParticles* FruitParticles::create(ResourceId pictureA, ResourceId pictureB)
{
    auto* particles = new FruitParticles();
    if (!particles->initWith(pictureA, pictureB)) {
        // The new object still belongs to this function here, so a failed init has to release it
        // before returning null.
        particles->release();
        return nullptr;
    }
    particles->autorelease();
    return particles;
}

FruitParticles* FruitParticles::initWith(ResourceId pictureA, ResourceId pictureB)
{
    // Orders the pair by value so callers may pass the pictures either way round: values 9 and 8
    // give first 8 and last 9.
    const ResourceId first = pictureA.value < pictureB.value ? pictureA : pictureB;
    const ResourceId last = pictureA.value < pictureB.value ? pictureB : pictureA;
    if (!initWithTotalParticlesAndQuad(first, last, PARTICLE_COUNT))
        return nullptr;
    duration = 0.7f;
    gravity = Vector{0.0f, 700.0f};
    positionVariance = Vector{15.0f, 15.0f};
    angle = -90.0f;
    angleVariance = 40.0f;
    speed = 320.0f;
    speedVariance = 55.0f;
    radialAcceleration = 60.0f;
    radialAccelerationVariance = 10.0f;
    life = 0.7f;
    startSize = Vector{0.7f, 0.7f};
    startSizeVariance = Vector{0.3f, 0.3f};
    endSize = Vector{0.2f, 0.2f};
    endSizeVariance = Vector{0.1f, 0.1f};
    rotationSpeedVariance = 50.0f;
    startColor = RGBAColor{1.0f, 1.0f, 1.0f, 1.0f};
    endColor = RGBAColor{0.0f, 0.0f, 0.0f, 0.0f};
    // the owner emits the whole burst
    emissionRate = 0.0f;
    return this;
}
