/*
 * Joins a hook body to an element's body at the hook's position and later takes both joint and
 * hook out of the world.
 */
#include "game/scene/IntroHook.h"

#include "game/elements/SingleBodyObject.h"
#include "game/scene/Box2dAdaptation.h"

void IntroHook::attach(SingleBodyObject* owner, b2Body* hook)
{
    body = hook;
    if (!body)
        return;
    setBodyOwner(body, owner);
    if (!owner->body)
        return;
    b2RevoluteJointDef def;
    def.Initialize(owner->body, body, body->GetPosition());
    joint = createJointChecked(owner->world, def);
}

void IntroHook::destroy(b2World* world)
{
    // The joint goes first: destroying a body also destroys its joints in Box2D.
    if (world && joint)
        destroyJointChecked(world, joint);
    joint = nullptr;
    if (world && body) {
        setBodyOwner(body, nullptr);
        destroyBodyChecked(world, body);
    }
    body = nullptr;
}
