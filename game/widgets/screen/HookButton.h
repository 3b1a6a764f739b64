#pragma once

#include "game/elements/SingleBodyObject.h"

class ButtonDelegate;

/// The hook at the end of the curtain's rope: a body the finger drags through a soft spring. Letting it go, after
/// a drag or a plain tap, presses its button id.
class HookButton : public SingleBodyObject {
public:
    /// Grabbed within this distance of its centre.
    static constexpr float kGrabRadius = 70.0f;

    /// Count 1, not initialised.
    static HookButton* alloc() { return new HookButton(); }
    const char* className() const override { return "HookButton"; }
    /// Null, with a log line, when the design has no "hook_menu" body.
    HookButton* initWith(b2World* bodyWorld, int32_t buttonId, ButtonDelegate* buttonDelegate, float x, float y);
    void dealloc() override;

    bool onTouchDown(const NX::Touch& touch) override;
    /// Never reports the touch as taken.
    bool onTouchMove(const NX::Touch& touch) override;
    bool onTouchUp(const NX::Touch& touch) override;
    /// The curtain is deleting its world: the hook's bodies go now and it holds nothing of the world after.
    void forgetWorld();

    /// Not owned.
    ButtonDelegate* delegate = nullptr;
    int32_t id = 0;
    /// The finger's body while dragged, else null.
    b2Body* dragger = nullptr;

private:
    using SingleBodyObject::initWith;
    void dropDragger();
};
