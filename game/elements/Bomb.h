#pragma once

#include "game/elements/SingleBodyObject.h"
#include "nxkit/ui/TimelineDelegate.h"

#include <unordered_set>

class BombParticles;

/// The bomb power-up's charge, without a body of its own: after a short fuse
/// a blast wave grows every update and pushes each movable body it reaches
/// away from the bomb, once.
class Bomb : public SingleBodyObject, public TimelineDelegate {
public:
    static constexpr float FUSE = 0.65f;
    /// Metres the wave grows per update.
    static constexpr float BLAST_GROWTH = 0.2f;
    /// Speed (m/s) the wave gives at the bomb; it falls off as e^(-1.5 d).
    static constexpr float BLAST_SPEED = 8.0f;
    /// Fruit closer than this (metres) is knocked loose.
    static constexpr float FRUIT_REACH = 1.0f;
    /// How long the wave grows when the bomb's animation has no clip to end it.
    static constexpr float UNANIMATED_LIFETIME = 1.0f;

    /// At a point in scene pixels.
    static Bomb* create(GameScene* scene, float x, float y);

    using SingleBodyObject::initWith;
    Bomb* initWith(GameScene* scene, float x, float y);
    const char* className() const override { return "Bomb"; }
    void update(float delta) override;
    void timelineFinished(Timeline* timeline) override;

    bool isArmed() const { return m_armed; }
    float getBlastRadius() const { return m_blastRadius; }
    BombParticles* getParticles() const { return m_particles; }

private:
    void pushBodies();

    bool m_armed = true;
    float m_fuse = FUSE;
    float m_blastRadius = 0.0f;
    /// counts down only when no clip ends the bomb
    float m_unanimatedLife = -1.0f;
    BombParticles* m_particles = nullptr;
    std::unordered_set<const b2Body*> m_affectedBodies;
};
