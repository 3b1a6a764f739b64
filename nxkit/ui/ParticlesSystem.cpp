/*
 * Simulates a fixed array of particle records whose live entries fill slots 0 to particleCount -
 * 1. While active, an update first emits at the set rate; it then moves the living records and
 * drops the dead ones by copying the last live record over them. Subclasses hook in through
 * initParticle when a slot is filled, updateParticleLocation after a record changes and
 * particleRemoved before a slot is given up. Set the emission values after initWithTotalParticles,
 * which resets many of them. stopSystem leaves elapsed at duration, so a timed system needs
 * resetSystem as well as startSystem for a full new run.
 */
#include "nxkit/ui/ParticlesSystem.h"

#include "nxkit/core/Shared.h"
#include "nxkit/ui/ParticleSystemDelegate.h"

#include <cmath>
#include <cstdlib>
#include <limits>
#include <random>

namespace {

constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();
constexpr float kEpsilon = 1.1920929e-7f;
constexpr double kPi = 3.14159265358979323846;
constexpr RGBAColor kNoColor{0.0f, 0.0f, 0.0f, 0.0f};

// NaN compares unequal even to itself, so the "not set" mark needs isnan. A vector with NaN on one
// axis alone counts as set.
bool bothNaN(Vector v)
{
    return std::isnan(v.x) && std::isnan(v.y);
}

float radians(double degrees)
{
    return static_cast<float>(degrees * kPi / 180.0);
}

// Seeded once from the system's source: arc4random asks the kernel on every call, and a
// bubble burst draws hundreds of numbers in one frame.
std::mt19937& defaultRandom()
{
    // One generator per thread, so drawing a number needs no lock.
    thread_local std::mt19937 generator(arc4random());
    return generator;
}

} // namespace

double ParticlesSystem::randomSigned()
{
    const uint32_t bits = randomSource ? randomSource() : static_cast<uint32_t>(defaultRandom()());
    // Scales 32 bits to [0, 1), then to [-1, 1): 0 gives -1, 2147483648 gives 0, and the largest
    // value stays just below 1.
    return static_cast<double>(bits) * (1.0 / 4294967296.0) * 2.0 - 1.0;
}

uint32_t ParticlesSystem::randomBelow(uint32_t upperBound)
{
    // The distribution below includes both its bounds, and upperBound - 1 would wrap to the
    // largest uint32_t for 0.
    if (upperBound == 0)
        return 0;
    if (randomSource)
        return randomSource() % upperBound;
    return std::uniform_int_distribution<uint32_t>(0, upperBound - 1)(defaultRandom());
}

ParticlesSystem* ParticlesSystem::initWithTotalParticles(int32_t total)
{
    if (!BaseElement::init())
        return nullptr;
    setFlag(FLAG_TOUCHABLE, false);
    totalParticles = total > 0 ? total : 0;
    particles.assign(static_cast<size_t>(totalParticles), Particle{});
    particleCount = 0;
    active = false;
    duration = 0.0f;
    elapsed = 0.0f;
    sourcePosition = Vector{kNaN, kNaN};
    startSize = Vector{1.0f, 1.0f};
    endSize = Vector{kNaN, kNaN};
    uniformSizeVariance = true;
    startColor = startColorVariance = endColor = endColorVariance = kNoColor;
    emissionRate = 0.0f;
    emitCounter = 0.0f;
    return this;
}

bool ParticlesSystem::isFull()
{
    return particleCount >= totalParticles;
}

bool ParticlesSystem::addParticle()
{
    if (isFull())
        return false;
    Particle& particle = particles[static_cast<size_t>(particleCount)];
    initParticle(particle);
    updateParticleLocation(particle, particleCount);
    // Counted last, so that both hooks above see particleCount as the index of the slot being
    // filled.
    ++particleCount;
    return true;
}

void ParticlesSystem::startSystem(int32_t initialParticles)
{
    particleCount = 0;
    // Stops at the pool's size: asking for more would never end.
    while (particleCount < initialParticles && addParticle()) {
    }
    active = true;
}

void ParticlesSystem::stopSystem()
{
    active = false;
    elapsed = duration;
    emitCounter = 0.0f;
}

void ParticlesSystem::resetSystem()
{
    elapsed = 0.0f;
    emitCounter = 0.0f;
}

Vector ParticlesSystem::randomSize(Vector base, Vector variance)
{
    const double r1 = randomSigned();
    // Sharing the number keeps equal axes equal: base 1, variance 0.2 and r1 = 0.5 give 1.1 for
    // both width and height.
    const double r2 = uniformSizeVariance ? r1 : randomSigned();
    return Vector{static_cast<float>(base.x + variance.x * r1), static_cast<float>(base.y + variance.y * r2)};
}

void ParticlesSystem::initParticle(Particle& particle)
{
    particle.startPosition = bothNaN(sourcePosition) ? Vector{x, y} : sourcePosition;
    // Braces evaluate left to right, so x draws its number before y. A fixed randomSource sequence
    // depends on this order and on that of the statements below.
    particle.position = Vector{static_cast<float>(particle.startPosition.x + positionVariance.x * randomSigned()),
                               static_cast<float>(particle.startPosition.y + positionVariance.y * randomSigned())};
    const float a = radians(angle + angleVariance * randomSigned());
    const float s = static_cast<float>(speed + speedVariance * randomSigned());
    particle.velocity = Vector{std::cos(a) * s, std::sin(a) * s};
    particle.radialAcceleration = static_cast<float>(radialAcceleration + radialAccelerationVariance * randomSigned());
    particle.tangentialAcceleration =
        static_cast<float>(tangentialAcceleration + tangentialAccelerationVariance * randomSigned());
    particle.timeToLive = static_cast<float>(life + lifeVariance * randomSigned());
    const float t = particle.timeToLive;
    // The loop walks each colour as four consecutive floats starting at r, so RGBAColor must keep
    // that layout.
    float* start = &particle.color.r;
    float* change = &particle.colorChange.r;
    const float* from = &startColor.r;
    const float* fromVariance = &startColorVariance.r;
    const float* to = &endColor.r;
    const float* toVariance = &endColorVariance.r;
    for (int c = 0; c < 4; ++c) {
        start[c] = static_cast<float>(from[c] + fromVariance[c] * randomSigned());
        const float end = static_cast<float>(to[c] + toVariance[c] * randomSigned());
        // Change per second: alpha going from 1 to 0 over a life of 2 gives -0.5. A life of 0 or
        // less makes this value meaningless, but update removes such a particle without applying
        // it.
        change[c] = (end - start[c]) / t;
    }
    particle.size = randomSize(startSize, startSizeVariance);
    if (!bothNaN(endSize)) {
        const Vector end = randomSize(endSize, endSizeVariance);
        particle.sizeChange = Vector{(end.x - particle.size.x) / t, (end.y - particle.size.y) / t};
    }
    // This is the class's own rotation field, which hides the one in BaseElement: it sets the
    // particles' starting angle in degrees.
    particle.rotation = radians(rotation + rotationVariance * randomSigned());
    particle.rotationSpeed = radians(rotationSpeed + rotationSpeedVariance * randomSigned());
}

void ParticlesSystem::updateParticleLocation(Particle& particle, int32_t index)
{
    (void)particle;
    (void)index;
}

void ParticlesSystem::particleRemoved(Particle& particle, int32_t index)
{
    (void)particle;
    (void)index;
}

void ParticlesSystem::emit(float delta)
{
    if (emissionRate != 0.0f) {
        emitCounter += delta;
        // At 20 particles per second the interval is 0.05, so a counter of 0.12 emits two and
        // carries 0.02 into the next frame. The test for 0 above keeps this division finite.
        const float interval = 1.0f / emissionRate;
        // A full pool leaves the counter growing: a burst follows when particles die.
        while (emitCounter > interval && !isFull()) {
            addParticle();
            emitCounter -= interval;
        }
    }
    elapsed += delta;
    // Tested after emission, so the frame that passes the duration still emits its particles.
    if (duration != kEmitForever && elapsed > duration)
        stopSystem();
}

void ParticlesSystem::moveParticle(Particle& p, float delta)
{
    Vector radial{0.0f, 0.0f};
    Vector tangential{0.0f, 0.0f};
    // At the emission point there is no outward direction, so gravity alone accelerates the
    // particle.
    if (p.position.x != p.startPosition.x || p.position.y != p.startPosition.y) {
        const float dx = p.position.x - p.startPosition.x;
        const float dy = p.position.y - p.startPosition.y;
        const float length = std::sqrt(dx * dx + dy * dy);
        // Squaring a tiny offset can underflow to a length of 0 even though the positions differ,
        // and the division would then yield infinities or NaN.
        const Vector d = length <= kEpsilon ? Vector{0.0f, 0.0f} : Vector{dx / length, dy / length};
        radial = Vector{d.x * p.radialAcceleration, d.y * p.radialAcceleration};
        // The outward direction turned by 90 degrees. An offset of (3, 4) gives d = (0.6, 0.8), so
        // a tangential acceleration of 10 becomes (-8, 6), where a radial one of 10 is (6, 8).
        tangential = Vector{-d.y * p.tangentialAcceleration, d.x * p.tangentialAcceleration};
    }
    p.velocity.x += (radial.x + tangential.x + gravity.x) * delta;
    p.velocity.y += (radial.y + tangential.y + gravity.y) * delta;
    // Uses the velocity just updated, so this frame's acceleration already affects the position.
    p.position.x += p.velocity.x * delta;
    p.position.y += p.velocity.y * delta;
    p.color.r += p.colorChange.r * delta;
    p.color.g += p.colorChange.g * delta;
    p.color.b += p.colorChange.b * delta;
    p.color.a += p.colorChange.a * delta;
    p.timeToLive -= delta;
    p.size.x += p.sizeChange.x * delta;
    p.size.y += p.sizeChange.y * delta;
    p.rotation += p.rotationSpeed * delta;
}

void ParticlesSystem::update(float delta)
{
    // The delegate may drop the last reference to this system.
    utility::shared<ParticlesSystem> hold(this);
    BaseElement::update(delta);
    // Runs before emission and removal, so the delegate hears of the end one update after the last
    // particle dies, and again on each later update while the system stays idle. A system that has
    // not been started yet also counts as finished here.
    if (delegate && particleCount == 0 && !active) {
        delegate->particleSystemFinished(this);
        return;
    }
    if (active)
        emit(delta);
    int32_t i = 0;
    while (i < particleCount) {
        Particle& particle = particles[static_cast<size_t>(i)];
        // Life is tested before it is reduced: with 0.01 left and a delta of 0.016 the particle
        // still moves now, ends at -0.006 and is removed in the next update.
        if (particle.timeToLive > 0.0f) {
            moveParticle(particle, delta);
            updateParticleLocation(particle, i);
            ++i;
            continue;
        }
        particleRemoved(particle, i);
        const int32_t last = particleCount - 1;
        // i stays put after a removal because the slot now holds a record not yet processed. With
        // three live and slot 0 dying, record 2 moves to slot 0, the count drops to 2 and slot 0
        // is examined again.
        if (i != last)
            particles[static_cast<size_t>(i)] = particles[static_cast<size_t>(last)];
        --particleCount;
    }
}
