/*
 * Sets up a particle emitter with steady emission switched off, so its specks come from
 * `emitParticles`, called once at the end of `initAt` and again for each further burst.
 */
#include "game/widgets/HintParticles.h"

#include "nxbuild_generated/ResourceDefinitions.h"
#include "nxkit/ui/BlendingMode.h"

HintParticles* HintParticles::alloc()
{
    return new HintParticles();
}

HintParticles* HintParticles::initAt(float atX, float atY)
{
    if (!initWithTotalParticlesAndQuad(IMG_FIREFLY_dusticle_01,
                                       IMG_FIREFLY_dusticle_03, kBurst))
        return nullptr;
    x = atX;
    y = atY;
    positionVariance = Vector{5.0f, 5.0f};
    blendingMode = BLENDING_ADDITIVE;
    emissionRate = 0.0f;
    life = 0.8f;
    lifeVariance = 0.3f;
    speed = 60.0f;
    speedVariance = 30.0f;
    angle = 0.0f;
    // A spread of 180 degrees to both sides of 0 covers the full circle.
    angleVariance = 180.0f;
    gravity = Vector{0.0f, 0.0f};
    startSize = Vector{0.8f, 0.8f};
    startSizeVariance = Vector{0.2f, 0.2f};
    endSize = Vector{0.2f, 0.2f};
    endSizeVariance = Vector{0.0f, 0.0f};
    startColor = RGBAColor{1.0f, 1.0f, 1.0f, 1.0f};
    endColor = RGBAColor{1.0f, 1.0f, 1.0f, 0.0f};
    // Comes last, so that the first specks are made with the settings above.
    emitParticles(kBurst);
    return this;
}

void HintParticles::emitParticles(int32_t count)
{
    // Stops at the first particle the pool refuses; a count of 0 or less emits nothing.
    for (int32_t i = 0; i < count && addParticle(); ++i) {
    }
}
