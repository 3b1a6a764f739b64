/*
 * Copies a burst's flight settings onto a particle system and fixes the colours at white fading to
 * transparent; fields not set here keep the values they had.
 */
#include "game/effects/PictureBurst.h"

void applyPictureBurst(ParticlesBaseElement& system, const PictureBurst& burst)
{
    system.emissionRate = 0.0f;
    system.angle = burst.angle;
    system.angleVariance = burst.angleVariance;
    system.speed = burst.speed;
    system.speedVariance = burst.speedVariance;
    system.life = burst.life;
    system.lifeVariance = burst.lifeVariance;
    system.gravity = Vector{0.0f, burst.gravityY};
    // One scale serves both axes, so copies keep their proportions.
    system.startSize = Vector{burst.startScale, burst.startScale};
    system.endSize = Vector{burst.endScale, burst.endScale};
    system.startColor = RGBAColor{1.0f, 1.0f, 1.0f, 1.0f};
    system.endColor = RGBAColor{1.0f, 1.0f, 1.0f, 0.0f};
}
