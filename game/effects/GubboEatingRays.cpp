#include "game/effects/GubboEatingRays.h"

#include <algorithm>

namespace {

// Thrown up in a fan, falling back within half a second.
struct RaysEmitter {
    float life, lifeVariance;
    float speed, speedVariance;
    float angle, angleVariance;
    float startScale, endScale;
    float gravityY;
};
const RaysEmitter kEmitter = {0.5f, 0.1f, 260.0f, 70.0f, -90.0f, 60.0f, 1.0f, 0.4f, 500.0f};

} // namespace

GubboEatingRays* GubboEatingRays::create(BaseElement* part)
{
    auto* rays = new GubboEatingRays();
    rays->initWithPart(part);
    rays->autorelease();
    return rays;
}

GubboEatingRays* GubboEatingRays::initWithPart(BaseElement* part)
{
    initWithTotalParticlesAndElement(part, MAX_COUNT);
    emissionRate = 0.0f;
    angle = kEmitter.angle;
    angleVariance = kEmitter.angleVariance;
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

void GubboEatingRays::start(int32_t count, float x, float y)
{
    sourcePosition = Vector{x, y};
    startSystem(std::clamp(count, MIN_COUNT, MAX_COUNT));
    stopSystem();
}
