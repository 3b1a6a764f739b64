#pragma once

#include "nxkit/core/ResourceId.h"
#include "nxkit/ui/Particles.h"

#include <cstdint>

/// The puff where a generator ties a new balloon: one picture thrown out in a ring that fades.
class ParticlesBalloonCreate : public Particles {
public:
    static constexpr int32_t PARTICLE_COUNT = 10;

    /// Null, with a log line, when the picture's atlas is not loaded.
    static ParticlesBalloonCreate* create(ResourceId picture);
    const char* className() const override { return "ParticlesBalloonCreate"; }

private:
    ParticlesBalloonCreate* initWith(ResourceId picture);
};

/// Dust trailing a balloon that lost its hold and flies off: the pictures first to last, emitted for a
/// short while from where the source element stands.
class ParticlesBalloonFly : public Particles {
public:
    static constexpr int32_t PARTICLE_COUNT = 12;

    /// The source is not retained: it must outlive the emission (a layer of the balloon's own animation).
    static ParticlesBalloonFly* create(ResourceId first, ResourceId last, BaseElement* source);
    const char* className() const override { return "ParticlesBalloonFly"; }
    /// Follows the source while emitting.
    void update(float delta) override;

private:
    ParticlesBalloonFly* initWith(ResourceId first, ResourceId last, BaseElement* source);

    BaseElement* m_source = nullptr;
};

/// The shreds of a balloon popped by a touch, from its position.
class ParticlesBalloonPop : public Particles {
public:
    static constexpr int32_t PARTICLE_COUNT = 14;

    static ParticlesBalloonPop* create(ResourceId first, ResourceId last, float x, float y);
    const char* className() const override { return "ParticlesBalloonPop"; }

private:
    ParticlesBalloonPop* initWith(ResourceId first, ResourceId last, float x, float y);
};

/// How the rays of a touch pop are laid around the balloon: count, distance, size and direction, each a base
/// and a spread (degrees for the angles, pixels for the distance).
struct PseudoParticlesBalloonRays {
    int32_t minCount = 6;
    int32_t maxCount = 9;
    float distance = 40.0f;
    float distanceSpread = 8.0f;
    float scaleX = 0.8f;
    float scaleXSpread = 0.2f;
    float scaleY = 1.0f;
    float scaleYSpread = 0.3f;
    float arc = 360.0f;
    float arcSpread = 0.0f;
    float angleJitter = 12.0f;
};
