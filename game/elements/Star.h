#pragma once

#include "game/elements/MovableBodyObject.h"
#include "game/scene/ContactListener.h"
#include "nxkit/ui/ParticleSystemDelegate.h"
#include "nxkit/ui/TimelineDelegate.h"

class FlashAnimation;
class ParticlesStarFx;

/// A star the candy or the title character collects by touching its sensor body.
class Star : public MovableBodyObject,
             public ContactPreSolveDelegate,
             public TimelineDelegate,
             public ParticleSystemDelegate {
public:
    enum Clip : int32_t { CLIP_IDLE = 0, CLIP_SPECIAL_IDLE = 1, CLIP_COLLECT = 2 };
    /// Stars start their pulse a third of it apart, in turn.
    static constexpr int32_t PHASES = 3;
    /// The pulse's length when the bundle has no star animation to measure.
    static constexpr float DEFAULT_PULSE_LENGTH = 1.0f;
    /// Seconds of idling before the special idle clip.
    static constexpr float SPECIAL_IDLE_TIME = 20.0f;

    /// Stars made since the program started; never reset.
    static int32_t getStarCount() { return s_starCount; }
    /// The next star made takes the first phase, as the first of a process does.
    static void resetStarCount() { s_starCount = 0; }
    /// The next collected star plays the first catch sound again; each level load calls it.
    static void resetCollectSounds() { s_collectSoundIndex = 0; }

    /// From a level node's attributes copied over the "star" design; a path moves it.
    static Star* create(GameScene* scene, const ZDictionary* attributes, int64_t objectId);

    using MovableBodyObject::initWith;
    Star* initWith(GameScene* scene, ZDictionary* attributes, int64_t objectId) override;
    const char* className() const override { return "Star"; }
    void dealloc() override;
    ZDictionary* getDesign() override;
    void update(float delta) override;
    /// Inside the world step: a candy or the character begins to touch the star.
    bool preSolve(SingleBodyObject* first, SingleBodyObject* second, b2Contact* contact) override;
    /// A recorded collection played back.
    void collectForReplay();
    /// Counts the star, plays the catch sound of its turn and bursts.
    void collect(bool inWater);
    /// An idle pass ended: the special idle after 20 s of idling, else the idle again.
    void timelineFinished(Timeline* timeline) override;
    /// The sparks are gone: the star leaves the scene.
    void particleSystemFinished(ParticlesSystem* system) override;

    bool isCollected() const { return m_collected; }
    /// It had a path motion when it was made.
    bool isMoving() const { return m_moving; }
    /// 0, 1 or 2: the third of the pulse it started at.
    int32_t getPhase() const { return m_phase; }
    /// The holder of the star's figure; its scale pulses.
    BaseElement* getHolder() const { return m_holder; }
    float getIdleTimer() const { return m_idleTimer; }
    /// The star's figure (its body and lights) from its element file, null when that is not loaded.
    FlashAnimation* getFigure() const { return m_figure; }

private:
    static int32_t s_starCount;
    static int32_t s_collectSoundIndex;

    void startPulse();
    /// The sparks of the collection; false without the star's element file.
    bool makeBurst();
    void playClip(int32_t clip);

    bool m_collected = false;
    int32_t m_phase = 0;
    float m_idleTimer = 0.0f;
    BaseElement* m_holder = nullptr;
    FlashAnimation* m_figure = nullptr;
    /// made when collected; null without the star's element file: the star then leaves at once
    ParticlesStarFx* m_burst = nullptr;
    bool m_removalScheduled = false;
    bool m_moving = false;
};
