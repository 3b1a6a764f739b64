/*
 * Builds a single splash of drops from the shared water tuning. initWith fills in the settings,
 * launches all particles at once and then stops the emitter; create turns a failed start into null
 * after releasing the object.
 */
#include "game/effects/WaterDropsParticles.h"

#include "game/effects/WaterLook.h"

WaterDropsParticles* WaterDropsParticles::create(ResourceId firstQuad, ResourceId lastQuad, float direction, float x,
                                                 float y, float scale)
{
    auto* drops = new WaterDropsParticles();
    if (!drops->initWith(firstQuad, lastQuad, direction, x, y, scale)) {
        drops->release();
        return nullptr;
    }
    drops->autorelease();
    return drops;
}

WaterDropsParticles* WaterDropsParticles::initWith(ResourceId firstQuad, ResourceId lastQuad, float direction,
                                                   float x, float y, float scale)
{
    if (!initWithTotalParticlesAndQuad(firstQuad, lastQuad, PARTICLE_COUNT))
        return nullptr;
    const WaterLook& look = waterLook();
    sourcePosition = Vector{x, y};
    // The drops start spread sideways only, along the surface.
    positionVariance = Vector{look.dropSpread, 0.0f};
    emissionRate = 0.0f;
    duration = 0.0f;
    angle = direction;
    angleVariance = look.dropAngleVariance;
    // Speed, its variance and gravity take the same scale, so a bigger splash keeps its timing and
    // grows in size: at scale 2, speed 520 against gravity 1800 rises twice as high as 260 against
    // 900.
    speed = look.dropSpeed * scale;
    speedVariance = look.dropSpeedVariance * scale;
    gravity = Vector{0.0f, look.dropGravity * scale};
    life = look.dropLife;
    lifeVariance = look.dropLifeVariance;
    startSize = Vector{1.0f, 1.0f};
    startSizeVariance = Vector{0.3f, 0.3f};
    endSize = Vector{0.6f, 0.6f};
    startColor = RGBAColor{1.0f, 1.0f, 1.0f, 1.0f};
    endColor = RGBAColor{1.0f, 1.0f, 1.0f, 0.0f};
    // Comes after the settings, since the drops are launched from them here.
    startSystem(totalParticles);
    // one splash: the live drops fly on, nothing more is emitted
    active = false;
    return this;
}
