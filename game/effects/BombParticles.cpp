#include "game/effects/BombParticles.h"

#include "nxbuild_generated/ResourceDefinitions.h"

namespace {

// How the blast looks: one table so that the tuning stays in one place.
struct BombLook {
    float life = 0.0f, lifeVariance = 0.0f;
    float speed = 0.0f, speedVariance = 0.0f;
    float startSize = 0.0f, startSizeVariance = 0.0f, endSize = 0.0f;
    float gravity = 0.0f;
};
const BombLook kLook = {0.6f, 0.2f, 260.0f, 90.0f, 1.0f, 0.3f, 0.3f, 420.0f};

} // namespace

BombParticles* BombParticles::create(float x, float y)
{
    auto* particles = new BombParticles();
    if (!particles->initAt(x, y)) {
        particles->release();
        return nullptr;
    }
    particles->autorelease();
    return particles;
}

BombParticles* BombParticles::initAt(float x, float y)
{
    if (!initWithTotalParticlesAndQuad(IMG_BOMB_particle_4, IMG_BOMB_particle_1, PARTICLE_COUNT))
        return nullptr;
    sourcePosition = Vector{x, y};
    // nothing is emitted by time: the explosion releases the whole pool
    emissionRate = 0.0f;
    duration = 0.0f;
    angle = 0.0f;
    angleVariance = 180.0f;
    speed = kLook.speed;
    speedVariance = kLook.speedVariance;
    life = kLook.life;
    lifeVariance = kLook.lifeVariance;
    startSize = Vector{kLook.startSize, kLook.startSize};
    startSizeVariance = Vector{kLook.startSizeVariance, kLook.startSizeVariance};
    endSize = Vector{kLook.endSize, kLook.endSize};
    gravity = Vector{0.0f, kLook.gravity};
    startColor = RGBAColor{1.0f, 1.0f, 1.0f, 1.0f};
    endColor = RGBAColor{1.0f, 0.6f, 0.3f, 0.0f};
    return this;
}

void BombParticles::explode()
{
    startSystem(totalParticles);
    // the burst is all there is; the live particles fly on
    active = false;
}
