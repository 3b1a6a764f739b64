/*
 * Sets up three short balloon effects on top of Particles. Each create allocates, lets initWith
 * load the pictures and set the emitter's fields, and returns an autoreleased object or null. The
 * trailing dust alone does work per frame, following its source element.
 */
#include "game/effects/BalloonParticles.h"

ParticlesBalloonCreate* ParticlesBalloonCreate::create(ResourceId picture)
{
    auto* particles = new ParticlesBalloonCreate();
    if (!particles->initWith(picture)) {
        // The object has not been autoreleased yet at this point, so a failed setup must release
        // it here or it would leak.
        particles->release();
        return nullptr;
    }
    particles->autorelease();
    return particles;
}

ParticlesBalloonCreate* ParticlesBalloonCreate::initWith(ResourceId picture)
{
    if (!initWithTotalParticles(picture, PARTICLE_COUNT))
        return nullptr;
    duration = 0.1f;
    angle = 0.0f;
    // 180 degrees to either side of 0 covers the full circle.
    angleVariance = 180.0f;
    speed = 120.0f;
    speedVariance = 30.0f;
    // Negative, so it pulls back towards the centre: over a life of 0.5 seconds a speed of 120
    // drops by about 75 to 45, and the ring slows as it spreads.
    radialAcceleration = -150.0f;
    life = 0.5f;
    lifeVariance = 0.1f;
    startSize = Vector{0.8f, 0.8f};
    startSizeVariance = Vector{0.2f, 0.2f};
    endSize = Vector{0.3f, 0.3f};
    startColor = RGBAColor{1.0f, 1.0f, 1.0f, 1.0f};
    endColor = RGBAColor{1.0f, 1.0f, 1.0f, 0.0f};
    // the whole puff at once
    emissionRate = 0.0f;
    return this;
}

ParticlesBalloonFly* ParticlesBalloonFly::create(ResourceId first, ResourceId last, BaseElement* source)
{
    auto* particles = new ParticlesBalloonFly();
    if (!particles->initWith(first, last, source)) {
        particles->release();
        return nullptr;
    }
    particles->autorelease();
    return particles;
}

ParticlesBalloonFly* ParticlesBalloonFly::initWith(ResourceId first, ResourceId last, BaseElement* source)
{
    if (!initWithTotalParticlesAndQuad(first, last, PARTICLE_COUNT))
        return nullptr;
    m_source = source;
    duration = 0.4f;
    gravity = Vector{0.0f, 200.0f};
    positionVariance = Vector{6.0f, 6.0f};
    angle = 90.0f;
    angleVariance = 50.0f;
    speed = 60.0f;
    speedVariance = 20.0f;
    life = 0.6f;
    // Lives run from 0.45 to 0.75 seconds, so the last dust is gone about 1.15 seconds after the
    // start.
    lifeVariance = 0.15f;
    startSize = Vector{0.6f, 0.6f};
    startSizeVariance = Vector{0.2f, 0.2f};
    endSize = Vector{0.2f, 0.2f};
    rotationSpeedVariance = 90.0f;
    startColor = RGBAColor{1.0f, 1.0f, 1.0f, 0.9f};
    endColor = RGBAColor{1.0f, 1.0f, 1.0f, 0.0f};
    // 12 particles over 0.4 seconds make 30 per second, which spreads the pool over the whole
    // emission. It must come after duration is set.
    emissionRate = static_cast<float>(PARTICLE_COUNT) / duration;
    return this;
}

void ParticlesBalloonFly::update(float delta)
{
    // Copied before the base update, so particles emitted in this step start at the source's
    // current place. The x and y are taken as they are, with no transform applied, so the emitter
    // should share the source's coordinate space. Once emission ends the source is no longer read.
    if (m_source && active)
        sourcePosition = Vector{m_source->x, m_source->y};
    Particles::update(delta);
}

ParticlesBalloonPop* ParticlesBalloonPop::create(ResourceId first, ResourceId last, float x, float y)
{
    auto* particles = new ParticlesBalloonPop();
    if (!particles->initWith(first, last, x, y)) {
        particles->release();
        return nullptr;
    }
    particles->autorelease();
    return particles;
}

ParticlesBalloonPop* ParticlesBalloonPop::initWith(ResourceId first, ResourceId last, float x, float y)
{
    if (!initWithTotalParticlesAndQuad(first, last, PARTICLE_COUNT))
        return nullptr;
    // Fixed once here; unlike the trailing dust, the shreds follow no element.
    sourcePosition = Vector{x, y};
    duration = 0.1f;
    gravity = Vector{0.0f, 500.0f};
    positionVariance = Vector{20.0f, 20.0f};
    angle = -90.0f;
    // The spread of 180 degrees again covers every direction, so the base angle favours none;
    // gravity then bends the paths.
    angleVariance = 180.0f;
    speed = 220.0f;
    speedVariance = 80.0f;
    life = 0.8f;
    lifeVariance = 0.2f;
    startSize = Vector{0.9f, 0.9f};
    startSizeVariance = Vector{0.3f, 0.3f};
    endSize = Vector{0.4f, 0.4f};
    rotationSpeedVariance = 180.0f;
    startColor = RGBAColor{1.0f, 1.0f, 1.0f, 1.0f};
    endColor = RGBAColor{1.0f, 1.0f, 1.0f, 0.0f};
    // Nothing is emitted by time, as with the puff of a new balloon.
    emissionRate = 0.0f;
    return this;
}
