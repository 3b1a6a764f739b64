#pragma once

#include "game/elements/HelicopterDelegate.h"
#include "game/elements/SingleBodyObject.h"
#include "nxkit/ui/TimelineDelegate.h"

#include <vector>

class FlashAnimation;

/// A creature ropes can be tied to. While a rope holds it, it shows its
/// holding pose; scared by the title character it lets every rope go, jumps,
/// stops colliding and leaves when its fright is over.
class Booka : public SingleBodyObject, public TimelineDelegate, public HelicopterDelegate {
public:
    enum State : int32_t { IDLE, SCARED, ANIMATION_DONE, GONE };
    enum Clip : int32_t { CLIP_IDLE = 0, CLIP_HOLDING = 1, CLIP_FRIGHT = 2, CLIP_HOLDING_FRIGHT = 3 };
    /// The level challenge's mask of a scared booka.
    static constexpr uint32_t USED_ELEMENT_BIT = 512;
    static constexpr float HOLD_FADE = 0.5f;
    /// Impulse (N s) of the jump of a scared booka.
    static constexpr float JUMP_IMPULSE = 0.11f;

    /// From a "booka" node's attributes over the design.
    static Booka* create(GameScene* scene, ZDictionary* attributes);

    using SingleBodyObject::initWith;
    Booka* initWith(GameScene* scene, ZDictionary* attributes);
    void dealloc() override;
    const char* className() const override { return "Booka"; }
    void update(float delta) override;
    ZDictionary* getDesign() override;
    void attachRope(Rope* rope) override;
    bool detachRope(Rope* rope) override;
    bool usesRopeDamping() override { return true; }
    void loadState(const RecordLw::ObjectState& message) override;
    void timelineFinished(Timeline* timeline) override;

    /// The title character ran into it.
    void scare();

    State getState() const { return m_state; }
    size_t getRopeCount() const { return m_ropes.size(); }
    BaseElement* getHoldingContainer() const { return m_holdingContainer; }

private:
    void drawIdleTimer();
    /// Lets each rope go of this booka's body.
    void letRopesGo();

    State m_state = IDLE;
    float m_idleTimer = 0.0f;
    FlashAnimation* m_bodyAnimation = nullptr;
    BaseElement* m_holdingContainer = nullptr;
    FlashAnimation* m_holdingAnimation = nullptr;
    std::vector<Rope*> m_ropes;
    bool m_releaseRopes = false;
    bool m_skipStateLoad = false;
};
