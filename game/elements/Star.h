#pragma once

#include "game/elements/MovableBodyObject.h"
#include "nxkit/ui/ParticleSystemDelegate.h"

class ParticlesStarFx;

/// A star the candy collects by passing within its reach.
class Star : public MovableBodyObject, public ParticleSystemDelegate {
public:
    static constexpr float REACH = 45.0f;
    /// Stars start their pulse a third of it apart, in turn.
    static constexpr int32_t PHASES = 3;
    /// The pulse's length when the bundle has no star animation to measure.
    static constexpr float DEFAULT_PULSE_LENGTH = 1.0f;
    /// Seconds of idling before the special idle clip.
    static constexpr float SPECIAL_IDLE_TIME = 20.0f;

    /// Stars made since the program started; never reset.
    static int32_t getStarCount() { return s_starCount; }

    /// From a level node's attributes copied over the "star" design; a path moves it.
    static Star* create(GameScene* scene, const ZDictionary* attributes, int64_t objectId);

    using MovableBodyObject::initWith;
    Star* initWith(GameScene* scene, ZDictionary* attributes, int64_t objectId) override;
    const char* className() const override { return "Star"; }
    ZDictionary* getDesign() override;
    void update(float delta) override;
    /// Nothing once collected: its sparks are all there is.
    void draw() override;
    /// The sparks are gone: the star leaves the scene.
    void particleSystemFinished(ParticlesSystem* system) override;

    bool isCollected() const { return m_collected; }
    /// The replay's record of a collection; nothing once collected.
    void collectForReplay();
    /// It had a path motion when it was made.
    bool isMoving() const { return m_moving; }
    /// 0, 1 or 2: the third of the pulse it started at.
    int32_t getPhase() const { return m_phase; }
    /// The holder of the star's figure; its scale pulses.
    BaseElement* getHolder() const { return m_holder; }
    float getIdleTimer() const { return m_idleTimer; }

private:
    static int32_t s_starCount;

    void startPulse();
    void collect(bool inWater);

    bool m_collected = false;
    int32_t m_phase = 0;
    float m_idleTimer = 0.0f;
    BaseElement* m_holder = nullptr;
    /// null without the star's element file: the star then leaves at once
    ParticlesStarFx* m_burst = nullptr;
    bool m_removalScheduled = false;
    bool m_moving = false;
};
