#pragma once

#include "game/elements/SingleBodyObject.h"

/// The intro's balloon: a kinematic body that bobs and rocks, with a hook
/// body hanging on a revolute joint for the rope.
class Aerostat : public SingleBodyObject {
public:
    /// Autoreleased.
    static Aerostat* create(b2World* world);

    Aerostat* initWith(b2World* world);
    void dealloc() override;
    const char* className() const override { return "Aerostat"; }
    void update(float delta) override;
    b2Body* getHookBody() const { return m_hookBody; }

private:
    float m_time = 0.0f;
    b2Vec2 m_basePosition{0.0f, 0.0f};
    float m_baseAngle = 0.0f;
    b2Body* m_hookBody = nullptr;
    b2Joint* m_joint = nullptr;
};
