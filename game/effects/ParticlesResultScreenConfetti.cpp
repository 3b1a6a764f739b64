/*
 * Runs a continuous fall of opaque pieces from a row as wide as the screen. The look is held in
 * one settings struct, which init copies into the inherited emitter fields. The owner places the
 * row, then starts and stops the emission.
 */
#include "game/effects/ParticlesResultScreenConfetti.h"

#include "nxbuild_generated/ResourceDefinitions.h"
#include "nxkit/ui/ImageResources.h"
#include "nxkit/ui/ScreenSizeMgr.h"
#include "nxkit/ui/Texture2D.h"

namespace {

// How the confetti falls: pieces drift down, sway and spin, and last long enough to cross the screen.
struct ConfettiSettings {
    float emissionRate = 24.0f;
    float life = 3.0f, lifeVariance = 0.5f;
    float speed = 120.0f, speedVariance = 40.0f;
    float angle = 90.0f, angleVariance = 20.0f;
    float gravityY = 160.0f;
    float tangentialVariance = 40.0f;
    float spin = 0.0f, spinVariance = 240.0f;
    float size = 1.0f, sizeVariance = 0.3f;
};

// Fixed at compile time from the struct's default values, so the look is tuned by editing those
// defaults.
constexpr ConfettiSettings kConfetti{};

} // namespace

ParticlesResultScreenConfetti* ParticlesResultScreenConfetti::create()
{
    auto* system = new ParticlesResultScreenConfetti();
    system->init();
    system->autorelease();
    return system;
}

ParticlesResultScreenConfetti* ParticlesResultScreenConfetti::init()
{
    Texture2D* atlas = ImageResources::findLoadedTexture(IMG_GAME_RESULT_CONFETTI);
    // The quad range is inclusive, so 10 quads give 0 to 9. Without an atlas the count of 1 keeps
    // the range at 0 to 0 rather than ending at -1.
    const int32_t quads = atlas ? atlas->quadCapacity : 1;
    initWithTotalParticlesAndTextureQuads(atlas, 0, quads - 1, TOTAL);
    duration = kEmitForever;
    // At 24 a second and a life of about 3 s, some 72 pieces would be in the air, so the pool of
    // 60 is what limits the number.
    emissionRate = kConfetti.emissionRate;
    life = kConfetti.life;
    lifeVariance = kConfetti.lifeVariance;
    speed = kConfetti.speed;
    speedVariance = kConfetti.speedVariance;
    // y grows downward: 90 degrees throws the pieces down
    angle = kConfetti.angle;
    angleVariance = kConfetti.angleVariance;
    gravity = Vector{0.0f, kConfetti.gravityY};
    tangentialAccelerationVariance = kConfetti.tangentialVariance;
    rotationSpeed = kConfetti.spin;
    rotationSpeedVariance = kConfetti.spinVariance;
    startSize = Vector{kConfetti.size, kConfetti.size};
    startSizeVariance = Vector{kConfetti.sizeVariance, kConfetti.sizeVariance};
    endSize = startSize;
    // Half the width to either side of the emitter covers the full screen when the emitter is
    // centred. The width is read once here, so a later change of screen size is not followed.
    positionVariance = Vector{ScreenSizeMgr::fullWidth * 0.5f, 0.0f};
    startColor = RGBAColor{1.0f, 1.0f, 1.0f, 1.0f};
    // Same as the start colour, so the pieces stay opaque until their life ends.
    endColor = RGBAColor{1.0f, 1.0f, 1.0f, 1.0f};
    return this;
}

void ParticlesResultScreenConfetti::setEmitterPosition(float x, float y)
{
    sourcePosition = Vector{x, y};
}

void ParticlesResultScreenConfetti::start()
{
    // Starts with no pieces in the air; the emission rate then brings them in gradually.
    startSystem(0);
}

void ParticlesResultScreenConfetti::stop()
{
    stopSystem();
}
