#pragma once

#include <box2d/box2d.h>

class SingleBodyObject;

/// The second body of an intro element, hanging from the element's body on a
/// revolute joint at the hook; the intro's rope ties to it.
struct IntroHook {
    b2Body* body = nullptr;
    b2Joint* joint = nullptr;

    /// Takes the hook body, owned by the element like its own.
    void attach(SingleBodyObject* owner, b2Body* hook);
    /// Joint and body go; nothing once the world is gone.
    void destroy(b2World* world);
};
