#pragma once

#include "nxkit/core/RGBAColor.h"
#include "nxkit/core/Vector.h"
#include "nxkit/ui/BaseElement.h"

#include <cstdint>
#include <functional>
#include <vector>

class ParticleSystemDelegate;

/// One live particle.
struct Particle {
    /// The emission point, without the position variance.
    Vector startPosition;
    Vector position;
    Vector velocity;
    RGBAColor color;
    /// Per second.
    RGBAColor colorChange;
    float radialAcceleration = 0.0f;
    float tangentialAcceleration = 0.0f;
    /// Radians.
    float rotation = 0.0f;
    /// Radians per second.
    float rotationSpeed = 0.0f;
    Vector size;
    /// Per second.
    Vector sizeChange;
    float timeToLive = 0.0f;
    /// Width and height of the particle's picture.
    Vector frameSize;
};

/// Fixed pool of particles emitted at a rate for a duration, each with
/// randomised start values, integrated every frame until their life runs out.
/// The subclasses give each particle its picture.
class ParticlesSystem : public BaseElement {
public:
    /// Emission time of a system that runs until stopped.
    static constexpr float kEmitForever = -1.0f;

    /// The random source, a generator seeded from arc4random when empty; tests install a fixed sequence.
    static inline std::function<uint32_t()> randomSource;
    /// A uniform number in [−1, 1).
    static double randomSigned();
    /// A uniform integer in [0, upperBound).
    static uint32_t randomBelow(uint32_t upperBound);

    /// Emission, then the particles move; tells the delegate while finished.
    void update(float delta) override;

    virtual ParticlesSystem* initWithTotalParticles(int32_t total);
    /// False when the pool is full.
    virtual bool addParticle();
    /// The common start values; subclasses add the picture.
    virtual void initParticle(Particle& particle);
    /// Restarts with n particles (at most the pool's size), emitting.
    virtual void startSystem(int32_t initialParticles);
    /// Stops emitting; live particles go on until they die.
    virtual void stopSystem();
    virtual void resetSystem();
    virtual bool isFull();
    virtual void updateParticleLocation(Particle& particle, int32_t index);
    /// Before the last live particle moves into slot index.
    virtual void particleRemoved(Particle& particle, int32_t index);

    bool active = false;
    float duration = 0.0f;
    float elapsed = 0.0f;
    Vector gravity;
    Vector positionVariance;
    /// In the parent's coordinates; NaN on both axes means the element's own position.
    Vector sourcePosition;
    /// Degrees.
    float angle = 0.0f;
    float angleVariance = 0.0f;
    float rotation = 0.0f;
    float rotationVariance = 0.0f;
    /// Degrees per second.
    float rotationSpeed = 0.0f;
    float rotationSpeedVariance = 0.0f;
    float speed = 0.0f;
    float speedVariance = 0.0f;
    float tangentialAcceleration = 0.0f;
    float tangentialAccelerationVariance = 0.0f;
    float radialAcceleration = 0.0f;
    float radialAccelerationVariance = 0.0f;
    Vector startSize;
    Vector startSizeVariance;
    /// NaN on both axes keeps the start size.
    Vector endSize;
    Vector endSizeVariance;
    /// One random number for width and height of a size variance.
    bool uniformSizeVariance = true;
    float life = 0.0f;
    float lifeVariance = 0.0f;
    RGBAColor startColor;
    RGBAColor startColorVariance;
    RGBAColor endColor;
    RGBAColor endColorVariance;
    /// Live particles packed at the front.
    std::vector<Particle> particles;
    int32_t particleCount = 0;
    int32_t totalParticles = 0;
    /// Particles per second; 0 disables timed emission.
    float emissionRate = 0.0f;
    float emitCounter = 0.0f;
    /// Not owned.
    ParticleSystemDelegate* delegate = nullptr;

private:
    void emit(float delta);
    void moveParticle(Particle& particle, float delta);
    Vector randomSize(Vector base, Vector variance);
};
