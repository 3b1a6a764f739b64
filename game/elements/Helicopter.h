#pragma once

#include "game/elements/GadgetClips.h"
#include "game/elements/MovableBodyObject.h"
#include "game/scene/ContactListener.h"
#include "game/scene/DestructionListener.h"

#include <utility>
#include <vector>

class HelicopterDelegate;

/// A flying gadget on a path: it catches the candy, the character, a booka, a fireball or a wooden ball that
/// touches it, pulls the catch up under itself, holds it on a hinge and flies it along; a tap on it or on its
/// load lets the load fall. Catches happen inside the physics step and only choose the load: everything that
/// moves bodies or makes joints waits for the next update, and let-go hinges are destroyed there too.
class Helicopter : public MovableBodyObject, public ContactPreSolveDelegate, public DestructionDelegate {
public:
    enum State : int32_t { FREE = 0, CAUGHT = 1, PULLING = 2, CARRYING = 3 };
    /// Clips of the element file: idle flight, pick-up, carrying (both loop), release.
    enum Clip : int32_t { CLIP_IDLE = 0, CLIP_PICK_UP = 1, CLIP_CARRYING = 2, CLIP_RELEASE = 3 };
    /// What playAnimation is asked for.
    enum Kind : int32_t { PLAY_CATCH = 0, PLAY_CARRY = 1, PLAY_RELEASE = 2 };

    /// Taps closer than these (pixels, strictly) to the helicopter or to its load drop the load.
    static constexpr float TOUCH_REACH = 93.0f;
    static constexpr float LOAD_TOUCH_REACH = 60.0f;
    /// Seconds after a release during which nothing is caught.
    static constexpr float CATCH_COOLDOWN = 0.5f;
    /// The load is pulled at this speed (m/s) to this point under the helicopter (m).
    static constexpr float PULL_SPEED = 4.0f;
    static constexpr float HANG_DEPTH = 0.49f;
    /// Squared distance (m²) at which the pulled load is hung on the hinge.
    static constexpr float HANG_DISTANCE_SQUARED = 0.012f;

    /// Live helicopters; the first one starts the propeller loop.
    static int32_t getHelicopterCount() { return s_helicopterCount; }

    /// The node's attributes over the "helicopter" design; always shows its path.
    static Helicopter* create(GameScene* scene, ZDictionary* attributes);

    using MovableBodyObject::initWith;
    Helicopter* initWith(GameScene* scene, ZDictionary* attributes);
    void dealloc() override;
    const char* className() const override { return "Helicopter"; }
    ZDictionary* getDesign() override;
    void update(float delta) override;
    bool onTouchDown(const NX::Touch& touch) override;
    void saveState(RecordLw::ObjectState* message, int32_t frame) override;

    bool preSolve(SingleBodyObject* first, SingleBodyObject* second, b2Contact* contact) override;
    bool jointWillBeDestroyed(b2Joint* joint) override;

    virtual void playAnimation(int32_t kind);
    /// Lets the object go when it is the load; called by whatever is about to vanish or move away.
    void releaseIfCarrying(HelicopterDelegate* object);

    HelicopterDelegate* getLoad() const { return m_load; }
    b2Body* getLoadBody() const { return m_loadBody; }
    b2Joint* getJoint() const { return m_joint; }
    int32_t getState() const { return m_state; }
    float getCatchCooldown() const { return m_catchCooldown; }
    bool keepsUpright() const { return m_keepUpright; }
    bool isLoadCandy() const { return m_loadIsCandy; }
    /// The clip asked for last, -1 for none.
    int32_t getClip() const { return m_clips.getClip(); }

private:
    using Held = std::pair<HelicopterDelegate*, b2Body*>;

    static int32_t s_helicopterCount;

    void attach(bool firstFrame);
    void pull();
    void hang(const b2Vec2& target);
    void release(Held held);
    /// Forgets a load whose body is gone, without touching either.
    void forgetLoad();

    HelicopterDelegate* m_load = nullptr;
    b2Body* m_loadBody = nullptr;
    Held m_pendingRelease{nullptr, nullptr};
    b2Joint* m_joint = nullptr;
    std::vector<b2Joint*> m_jointsToDestroy;
    float m_savedAngularDamping = 0.0f;
    float m_catchCooldown = 0.0f;
    bool m_firstFrame = true;
    int32_t m_state = FREE;
    bool m_keepUpright = false;
    GadgetClips m_clips;
    bool m_loadIsCandy = false;
};
