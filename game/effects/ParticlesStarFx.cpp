#include "game/effects/ParticlesStarFx.h"

#include <algorithm>

namespace {

// The burst's emitter; the sparks live about half a second.
struct StarFxEmitter {
    float life, lifeVariance;
    float speed, speedVariance;
    float startScale, endScale;
    float gravityY;
};
const StarFxEmitter kEmitter = {0.45f, 0.1f, 320.0f, 80.0f, 0.35f, 0.1f, 200.0f};

} // namespace

ParticlesStarFx* ParticlesStarFx::create(BaseElement* part, int32_t bursts)
{
    auto* system = new ParticlesStarFx();
    system->initWithPart(part, bursts);
    system->autorelease();
    return system;
}

ParticlesStarFx* ParticlesStarFx::initWithPart(BaseElement* part, int32_t bursts)
{
    initWithTotalParticlesAndElement(part, BURST * std::max(bursts, 1));
    duration = 0.0f;
    emissionRate = 0.0f;
    angle = 0.0f;
    angleVariance = 180.0f;
    speed = kEmitter.speed;
    speedVariance = kEmitter.speedVariance;
    life = kEmitter.life;
    lifeVariance = kEmitter.lifeVariance;
    gravity = Vector{0.0f, kEmitter.gravityY};
    startSize = Vector{kEmitter.startScale, kEmitter.startScale};
    endSize = Vector{kEmitter.endScale, kEmitter.endScale};
    startColor = RGBAColor{1.0f, 1.0f, 1.0f, 1.0f};
    endColor = RGBAColor{1.0f, 1.0f, 1.0f, 0.0f};
    return this;
}

void ParticlesStarFx::burst()
{
    startSystem(BURST);
    // one burst only: nothing more is emitted after it
    stopSystem();
}
