#pragma once

#include "game/elements/HelicopterDelegate.h"
#include "game/elements/SingleBodyObject.h"
#include "game/scene/ContactListener.h"
#include "nxkit/ui/TimelineDelegate.h"

#include <vector>

/// A burning ball on ropes: the first dynamic shape it touches catches fire,
/// then the ball goes out; water quenches it. Either way its body and ropes
/// go at the next update and the element leaves when its last clip ends.
class Fireball : public SingleBodyObject,
                 public ContactPreSolveDelegate,
                 public TimelineDelegate,
                 public HelicopterDelegate {
public:
    enum State : int32_t { ACTIVE, BURNT, DROWNED, FINISHED };
    /// Clips of the fireball's animation.
    enum Clip : int32_t { CLIP_BURNING = 0, CLIP_QUENCHED = 2, CLIP_GOING_OUT = 3 };
    /// The level challenge's mask of a fireball that burnt something.
    static constexpr uint32_t USED_ELEMENT_BIT = 1024;

    /// From a "fireball" node's attributes over the design.
    static Fireball* create(GameScene* scene, ZDictionary* attributes);

    using SingleBodyObject::initWith;
    Fireball* initWith(GameScene* scene, ZDictionary* attributes);
    void dealloc() override;
    const char* className() const override { return "Fireball"; }
    void update(float delta) override;
    void draw() override;
    ZDictionary* getDesign() override;
    void attachRope(Rope* rope) override;
    bool detachRope(Rope* rope) override;
    void enterWater() override;
    bool preSolve(SingleBodyObject* first, SingleBodyObject* second, b2Contact* contact) override;
    void timelineFinished(Timeline* timeline) override;

    State getState() const { return m_state; }
    size_t getRopeCount() const { return m_ropes.size(); }

private:
    /// Sensor, still, and the clip of the ending playing.
    void goOut(State state, int32_t clip, int64_t sound);

    State m_state = ACTIVE;
    std::vector<Rope*> m_ropes;
    /// false once the spent fireball let its body and ropes go
    bool m_holdsRopes = true;
    /// the animation had no clip for the ending, so the next update ends it
    bool m_endsWithoutClip = false;
};
