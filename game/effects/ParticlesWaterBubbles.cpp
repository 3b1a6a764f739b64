/*
 * Lets copies of prototype pictures rise from the system's origin and ends them at a set height.
 * The shared water settings supply count, speed, spread and life, with separate counts and lives
 * for ambient and touch groups. The owner must set riseLimit before the bubbles are updated, since
 * at its default of 0 a bubble at the origin ends at once.
 */
#include "game/effects/ParticlesWaterBubbles.h"

#include "game/effects/WaterLook.h"

#include <algorithm>

ParticlesWaterBubbles* ParticlesWaterBubbles::create(ZArray<BaseElement>* prototypes, bool ambient)
{
    if (!prototypes || prototypes->count() == 0)
        return nullptr;
    auto* bubbles = new ParticlesWaterBubbles();
    if (!bubbles->initWith(prototypes, ambient)) {
        bubbles->release();
        return nullptr;
    }
    bubbles->autorelease();
    return bubbles;
}

ParticlesWaterBubbles* ParticlesWaterBubbles::initWith(ZArray<BaseElement>* prototypes, bool ambient)
{
    const WaterLook& look = waterLook();
    const int32_t count = ambient ? look.ambientBubbles : look.touchBubbles;
    if (!initWithTotalParticlesAndElements(prototypes, count))
        return nullptr;
    sourcePosition = Vector{0.0f, 0.0f};
    // Spreads the starting points sideways only, so every bubble starts level with the origin.
    positionVariance = Vector{look.bubbleSpread, 0.0f};
    // straight up, y grows downwards
    angle = -90.0f;
    angleVariance = 8.0f;
    speed = look.bubbleRiseSpeed;
    speedVariance = look.bubbleRiseVariance;
    life = ambient ? look.ambientBubbleLife : look.touchBubbleLife;
    // A fifth of the life chosen above, so life has to be set first: a life of 2 s gives 0.4 s.
    lifeVariance = 0.2f * life;
    duration = 0.0f;
    emissionRate = 0.0f;
    startSize = Vector{1.0f, 1.0f};
    startSizeVariance = Vector{0.4f, 0.4f};
    endSize = startSize;
    startColor = RGBAColor{1.0f, 1.0f, 1.0f, 1.0f};
    endColor = startColor;
    return this;
}

void ParticlesWaterBubbles::updateParticleLocation(Particle& particle, int32_t index)
{
    // y is negative above the origin, so the sum is the distance still to rise: a limit of 300 and
    // a y of -280 leave 20.
    const float left = riseLimit + particle.position.y;
    if (left <= 0.0f)
        particle.timeToLive = 0.0f;
    ParticlesBaseElement::updateParticleLocation(particle, index);
    // Comes after the base call, so the fade scales the colour that call leaves. With 20 pixels
    // left and a fade length of 50, alpha is multiplied by 0.4.
    if (BaseElement* element = getChild(index))
        element->color.a *= std::clamp(left / waterLook().bubbleFade, 0.0f, 1.0f);
}
