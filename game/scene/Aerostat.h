#pragma once

#include "game/elements/SingleBodyObject.h"
#include "game/scene/IntroHook.h"

/// The intro's balloon: a kinematic body that bobs and rocks, with a hook
/// body hanging on a revolute joint for the rope.
class Aerostat : public SingleBodyObject {
public:
    /// Autoreleased.
    static Aerostat* create(b2World* world);

    using SingleBodyObject::initWith;
    Aerostat* initWith(b2World* world);
    void dealloc() override;
    const char* className() const override { return "Aerostat"; }
    void update(float delta) override;
    b2Body* getHookBody() const { return m_hook.body; }

private:
    float m_time = 0.0f;
    b2Vec2 m_basePosition{0.0f, 0.0f};
    float m_baseAngle = 0.0f;
    IntroHook m_hook;
};
