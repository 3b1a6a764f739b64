#pragma once

#include "game/elements/SingleBodyObject.h"
#include "game/scene/ContactListener.h"
#include "nxkit/ui/ParticleSystemDelegate.h"
#include "nxkit/ui/TimelineDelegate.h"

class CloverLeafParticles;
class FlashAnimation;

/// A collectible the candy or the title character picks up by touching it:
/// it counts a clover, plays its collect animation, sheds its leaves and
/// leaves the scene when they have fallen.
class Clover : public SingleBodyObject,
               public ContactPreSolveDelegate,
               public TimelineDelegate,
               public ParticleSystemDelegate {
public:
    enum Clip : int32_t { CLIP_IDLE = 0, CLIP_ATTENTION = 1, CLIP_COLLECT = 2 };

    /// From a "clover" node's attributes over the design.
    static Clover* create(GameScene* scene, ZDictionary* attributes);

    using SingleBodyObject::initWith;
    Clover* initWith(GameScene* scene, ZDictionary* attributes);
    void dealloc() override;
    const char* className() const override { return "Clover"; }
    ZDictionary* getDesign() override;
    bool preSolve(SingleBodyObject* first, SingleBodyObject* second, b2Contact* contact) override;
    void timelineFinished(Timeline* timeline) override;
    void particleSystemFinished(ParticlesSystem* system) override;
    /// Draws the eye in the power-up modes that point things out.
    void highlight();

    bool isCollected() const { return m_collected; }
    CloverLeafParticles* getLeafParticles() const { return m_leafParticles; }

private:
    void collect();

    bool m_collected = false;
    bool m_removalScheduled = false;
    FlashAnimation* m_animation = nullptr;
    CloverLeafParticles* m_leafParticles = nullptr;
};
