#pragma once

#include "game/elements/GadgetClips.h"
#include "game/elements/SingleBodyObject.h"

/// A switchable attractor: a tap turns it on or off; while on it pulls the candy with a constant force and
/// thickens the air around it, and on or off it turns to face the candy.
class Magnet : public SingleBodyObject {
public:
    /// A tap counts within this many pixels of the point behind the magnet's face.
    static constexpr float TOUCH_REACH = 95.0f;
    /// The candy's linear damping while a magnet pulls it.
    static constexpr float PULL_DAMPING = 3.0f;

    /// The level node's body description over the "magnet" design.
    static Magnet* create(GameScene* scene, ZDictionary* attributes);

    using SingleBodyObject::initWith;
    Magnet* initWith(GameScene* scene, ZDictionary* attributes);
    const char* className() const override { return "Magnet"; }
    ZDictionary* getDesign() override;
    void update(float delta) override;
    bool onTouchDown(const NX::Touch& touch) override;

    bool isActive() const { return m_active; }
    /// Clips: off (repeats), switching on, on (repeats), switching off.
    enum Clip : int32_t { CLIP_OFF = 0, CLIP_SWITCH_ON = 1, CLIP_ON = 2, CLIP_SWITCH_OFF = 3 };
    int32_t getClip() const { return m_clips.getClip(); }
    float getForce() const { return m_force; }

private:
    bool m_active = false;
    float m_force = 0.0f;
    GadgetClips m_clips;
};
