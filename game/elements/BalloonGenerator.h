#pragma once

#include "game/elements/GadgetClips.h"
#include "game/elements/SingleBodyObject.h"
#include "game/scene/ContactListener.h"

/// Waits for the candy: when the candy touches it, it goes in a puff and ties a fan of new balloons to the
/// candy (at the next update, outside the physics step).
class BalloonGenerator : public SingleBodyObject, public ContactPreSolveDelegate {
public:
    /// Radians between neighbouring balloons of a fan.
    static constexpr float FAN_STEP = 0.5f;

    /// From a "balloonGenerator" node: "x", "y", "balloons", "rope_length" (level units).
    static BalloonGenerator* create(GameScene* scene, ZDictionary* attributes);
    /// Ties count balloons to holder at (x, y) in pixels, fanned symmetrically about the vertical.
    static void createBalloons(GameScene* scene, int32_t count, b2Body* holder, float x, float y, float ropeLength);

    using SingleBodyObject::initWith;
    BalloonGenerator* initWith(GameScene* scene, ZDictionary* attributes);
    void dealloc() override;
    const char* className() const override { return "BalloonGenerator"; }
    ZDictionary* getDesign() override;
    void update(float delta) override;
    bool preSolve(SingleBodyObject* first, SingleBodyObject* second, b2Contact* contact) override;

    int32_t getBalloonCount() const { return m_balloonCount; }
    float getRopeLength() const { return m_ropeLength; }
    bool isSpent() const { return m_spent; }
    int32_t getClip() const { return m_clips.getClip(); }

private:
    b2Body* m_candyBody = nullptr;
    int32_t m_balloonCount = 0;
    float m_ropeLength = 0.0f;
    bool m_spent = false;
    GadgetClips m_clips;
};
