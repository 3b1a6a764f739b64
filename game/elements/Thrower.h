#pragma once

#include "game/elements/GadgetClips.h"
#include "game/elements/SingleBodyObject.h"
#include "game/scene/ContactListener.h"

#include <vector>

/// A catapult: catches what falls into it (the candy, the character, gremlins, wooden balls, other throwers
/// with their loads), holds it on top and throws it along its up direction when tapped. Catches and hand-overs
/// wait for the next update: nothing joins or lets go inside the physics step.
class Thrower : public SingleBodyObject,
                public ContactPreSolveDelegate,
                public ContactFinishedDelegate,
                public TimelineDelegate {
public:
    static constexpr float TOUCH_REACH = 90.0f;
    /// Seconds after a throw before the next catch.
    static constexpr float COOLDOWN = 0.3f;

    /// The node's body description over the "thrower" design.
    static Thrower* create(GameScene* scene, ZDictionary* attributes);

    using SingleBodyObject::initWith;
    Thrower* initWith(GameScene* scene, ZDictionary* attributes);
    void dealloc() override;
    const char* className() const override { return "Thrower"; }
    ZDictionary* getDesign() override;
    void update(float delta) override;
    bool onTouchDown(const NX::Touch& touch) override;
    bool preSolve(SingleBodyObject* first, SingleBodyObject* second, b2Contact* contact) override;
    bool contactFinished(SingleBodyObject* first, SingleBodyObject* second, b2Contact* contact) override;
    /// The part behind the load hides once its throw is over.
    void timelineFinished(Timeline* timeline) override;
    /// The scene draws the part behind the load (0) before the loads and the thrower itself (1) after them,
    /// so that a held load sits between the two.
    void drawPass(int32_t pass);

    /// Lets the object go (animated) and forgets it as a candidate.
    void release(SingleBodyObject* object);
    /// The eater of the held candy asks for it: the candy is let go and the eater (or the outermost thrower
    /// holding it) caught instead, both at the next update, since the eating happens inside the step.
    void handOver(SingleBodyObject* eater);
    /// The scene removed the object: it is neither pending nor a candidate any more.
    void forget(SingleBodyObject* object);

    SingleBodyObject* getCaught() const { return m_caught; }
    SingleBodyObject* getPending() const { return m_pending; }
    float getCooldown() const { return m_cooldown; }
    float getPower() const { return m_power; }
    /// Clips of the front part (0, 1, 3, 5) and of the part behind the load (2, 4, 6).
    enum Clip : int32_t {
        CLIP_IDLE = 0,
        CLIP_CATCH = 1,
        CLIP_BACK_CATCH = 2,
        CLIP_HOLD = 3,
        CLIP_BACK_HOLD = 4,
        CLIP_THROW = 5,
        CLIP_BACK_THROW = 6,
    };
    int32_t getFrontClip() const { return m_front.getClip(); }
    int32_t getBackClip() const { return m_back.getClip(); }

private:
    bool tryCatch(SingleBodyObject* object);
    void throwCaught();
    /// The held load onto this thrower's top, turned with it, not moving.
    void placeLoad();
    /// Moves every load this thrower's chain holds after it, each onto its holder.
    void repositionChain();
    void drop(SingleBodyObject* object, bool animated);
    /// The object, or the outermost thrower that holds it.
    SingleBodyObject* outermost(SingleBodyObject* object);
    static float holdOffsetFor(SingleBodyObject* object);

    SingleBodyObject* m_caught = nullptr;
    SingleBodyObject* m_pending = nullptr;
    SingleBodyObject* m_handOverTo = nullptr;
    std::vector<SingleBodyObject*> m_candidates;
    float m_cooldown = 0.0f;
    float m_power = 0.0f;
    float m_holdOffset = 0.0f;
    GadgetClips m_back;
    GadgetClips m_front;
};
