/*
 * Configures a particle system that emits nothing over time: `create` prepares it, and `burstAt`
 * later releases all its stars together from one point.
 */
#include "game/map/screen/ChestElementParticles.h"

#include "nxbuild_generated/ResourceDefinitions.h"
#include "nxkit/ui/BlendingMode.h"

ChestElementParticles* ChestElementParticles::create()
{
    auto* particles = new ChestElementParticles();
    // On failure the object has not been autoreleased yet, so it is released here by hand.
    if (!particles->initBurst()) {
        particles->release();
        return nullptr;
    }
    particles->autorelease();
    return particles;
}

ChestElementParticles* ChestElementParticles::initBurst()
{
    if (!initWithTotalParticles(IMG_MAP_ASSETS_chest_star, kCount))
        return nullptr;
    // the burst is the whole show: nothing more is emitted over time
    emissionRate = 0.0f;
    gravity = Vector{0.0f, 400.0f};
    positionVariance = Vector{5.0f, 5.0f};
    // Y grows downwards, so -90 degrees points up and the positive gravity pulls the stars back
    // down.
    angle = -90.0f;
    angleVariance = 20.0f;
    speed = 200.0f;
    speedVariance = 200.0f;
    radialAcceleration = 100.0f;
    radialAccelerationVariance = 25.0f;
    tangentialAcceleration = 50.0f;
    tangentialAccelerationVariance = 25.0f;
    rotationSpeed = 20.0f;
    startSize = Vector{0.8f, 0.8f};
    startSizeVariance = Vector{0.5f, 0.5f};
    endSize = Vector{0.2f, 0.2f};
    life = 1.0f;
    startColor = RGBAColor{1.0f, 1.0f, 1.0f, 1.0f};
    // Start and end colours are equal, so the stars do not fade; they only shrink.
    endColor = RGBAColor{1.0f, 1.0f, 1.0f, 1.0f};
    blendingMode = BLENDING_ADDITIVE;
    return this;
}

void ChestElementParticles::burstAt(Vector point)
{
    // The source is set before the start because the stars take their starting place from it.
    sourcePosition = point;
    startSystem(totalParticles);
    // Stops further emission; the stars already released live out their time.
    active = false;
}
