#pragma once

#include "game/elements/SingleBodyObject.h"
#include "game/scene/IntroHook.h"

class IntroScene;

/// The title character of the intro: hangs by its hook body on the rope and,
/// once cut loose, falls out of the screen; a burst of drops marks the edge,
/// and a design height further down the intro ends.
class IntroGubbo : public SingleBodyObject {
public:
    /// Autoreleased; "x" and "y" in pixels, not doubled.
    static IntroGubbo* create(IntroScene* scene, ZDictionary* attributes);

    using SingleBodyObject::initWith;
    IntroGubbo* initWith(IntroScene* scene, ZDictionary* attributes);
    void dealloc() override;
    const char* className() const override { return "IntroGubbo"; }
    void update(float delta) override;
    b2Body* getHookBody() const { return m_hook.body; }
    bool isSplashed() const { return m_splashed; }
    bool isFinished() const { return m_finished; }

private:
    bool m_splashed = false;
    bool m_finished = false;
    IntroScene* m_introScene = nullptr;
    IntroHook m_hook;
};
