#pragma once

#include "game/elements/GadgetClips.h"
#include "game/elements/SingleBodyObject.h"
#include "game/scene/ContactListener.h"
#include "nxkit/ui/ParticleSystemDelegate.h"

class MaterialPoint;
class SandwichElement;
class ZString;

/// A light body that floats up and lifts what its rope holds. A touch within reach or a swipe close by pops it,
/// and so does cutting its rope; near the top of the screen (its stratosphere) it loses lift. Its pop particles
/// draw in its bottom layer, under its figure; it takes itself out of the scene once both its pop clip and those
/// particles are over.
class Balloon : public SingleBodyObject,
                public ContactPreSolveDelegate,
                public TimelineDelegate,
                public ParticleSystemDelegate {
public:
    /// A touch pops within this many pixels (strictly), a swipe within this many of the segment.
    static constexpr float TOUCH_REACH = 70.0f;
    static constexpr float SWIPE_REACH = 50.0f;
    /// Seconds the burst shows before the balloon leaves the scene, when there is no pop clip to end it.
    static constexpr float POP_TIME = 0.3f;
    /// Clips of the element file.
    enum Clip : int32_t {
        CLIP_IDLE = 0,
        CLIP_BUMP_VERTICAL = 1,
        CLIP_BUMP_SIDEWAYS = 2,
        CLIP_FLY_AWAY = 3,
        CLIP_FLY_AWAY_LAST = 6,
        CLIP_TOUCH_POP = 7,
        CLIP_BURST = 8,
        CLIP_RAY = 9,
        CLIP_APPEAR = 10,
        CLIP_GENERATOR = 11,
    };
    static constexpr int32_t POP_VARIANTS = CLIP_FLY_AWAY_LAST - CLIP_FLY_AWAY + 1;
    /// Sample points of the born-dead test, and how many must stay free of static ground.
    static constexpr int32_t BORN_DEAD_SAMPLES = 15;
    static constexpr int32_t BORN_DEAD_FREE = 10;

    /// A level balloon, or one created in play (appearing), tested against static ground when asked.
    static Balloon* create(GameScene* scene, ZDictionary* attributes, bool appearing, bool checkBornDead,
                           int64_t objectId);
    /// A balloon floating ropeLength pixels above (x, y), turned by angle (radians), tied to the holder there
    /// (at the holder's centre unless anchorAtPoint); without a holder it carries a loose rope point of its own
    /// away from there. One born inside static ground or asked to pop at once pops instead. Handed to the scene
    /// either way.
    static Balloon* createAttached(GameScene* scene, b2Body* holder, bool anchorAtPoint, bool popAtOnce, float x,
                                   float y, float ropeLength, float angle);
    /// Draws a new order of the fly-away clips from the pop-order engine; the level loader calls it.
    static void shufflePopVariants();
    /// "default_length" of "balloon_design"; 0 without one.
    static float getDefaultLength(GameScene* scene);
    /// Where a rope is tied on a balloon: below its centre, in pixels.
    static b2Vec2 getKnotOffset() { return b2Vec2(0.0f, 45.0f); }

    using SingleBodyObject::initWith;
    Balloon* initWith(GameScene* scene, ZDictionary* attributes, bool appearing, bool checkBornDead,
                      int64_t objectId);
    void dealloc() override;
    const char* className() const override { return "Balloon"; }
    ZDictionary* getDesign() override;
    void update(float delta) override;
    bool onTouchDown(const NX::Touch& touch) override;
    /// Its rope was cut: the balloon pops and its piece of rope goes with it.
    bool detachRope(Rope* rope) override;
    int32_t getSpecialKind() override { return 1; }
    /// A hard bump (the speeds' squares adding up to 1 m²/s² or more) plays a bump clip.
    bool preSolve(SingleBodyObject* first, SingleBodyObject* second, b2Contact* contact) override;
    void timelineFinished(Timeline* timeline) override;
    void particleSystemFinished(ParticlesSystem* system) override;
    int32_t getClip() const { return m_clips.getClip(); }
    /// Rays of the last touch pop.
    int32_t getRayCount() const { return m_rayCount; }

    /// Pops by touch when the segment (pixels) passes closer than SWIPE_REACH.
    bool testSwipe(float ax, float ay, float bx, float by);
    /// A player's pop: counts for the challenge, the achievement and the missions. False when already popped.
    bool popByTouch();
    /// Any other pop (rope cut, too many balloons, a request).
    void pop();
    void requestPop() { m_popRequested = true; }

    bool isAlive() const { return m_alive; }
    bool isBornDead() const { return m_bornDead; }
    /// Made during play with nothing to hold: it rises away and counts for nothing.
    bool isFree() const { return m_free; }
    float getLength() const { return m_ropeLength; }
    ZString* getTargetId() const { return m_targetId; }
    b2Vec2 getTarget() const { return b2Vec2(m_targetX, m_targetY); }
    b2Body* getAttachedBody() const { return m_attachedBody; }
    /// The point a free balloon carries; it leaves with the balloon.
    MaterialPoint* getLoosePoint() const { return m_loosePoint; }
    SandwichElement* getSandwich() const { return m_sandwich; }
    float getBaseGravityScale() const { return m_baseGravityScale; }
    float getStratosphereY() const { return m_stratosphereY; }

private:
    void checkIsBornDead(const ZDictionary* description);
    /// A point of its own at (x, y) to tie to; null without a point design.
    b2Body* carryLoosePoint(float x, float y);
    /// Any pop: the body goes; a touch pop bursts in shreds and rays, any other flies off in dust.
    void burst(bool byTouch);
    /// The burst of a touch pop, once its first clip is over.
    void shred();
    void addRays();
    /// Starts the pop's particles in the bottom layer; without any (no atlas) there is nothing to wait for.
    void addPopParticles(ParticlesSystem* particles, int32_t initialParticles);
    void removeWhenPopOver();

    bool m_bornDead = false;
    bool m_free = false;
    SandwichElement* m_sandwich = nullptr;
    float m_baseGravityScale = 0.0f;
    float m_baseLinearDamping = 0.0f;
    float m_stratosphereY = 0.0f;
    float m_stratosphereKoeff = 1.0f;
    float m_stratosphereDampingKoeff = 1.0f;
    bool m_alive = false;
    bool m_particlesDone = false;
    bool m_animationDone = false;
    float m_ropeLength = 0.0f;
    ZString* m_targetId = nullptr;
    float m_targetX = 0.0f;
    float m_targetY = 0.0f;
    b2Body* m_attachedBody = nullptr;
    MaterialPoint* m_loosePoint = nullptr;
    bool m_popRequested = false;
    float m_popTime = -1.0f;
    GadgetClips m_clips;
    int32_t m_rayCount = 0;
    /// The fly-away clips take turns in this order, drawn anew for each level; the count of pops is the process's.
    static int32_t s_popOrder[POP_VARIANTS];
    static uint32_t s_popCount;
};
