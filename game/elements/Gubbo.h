#pragma once

#include "game/economy/PurchaseHelper.h"
#include "game/elements/HelicopterDelegate.h"
#include "game/elements/SingleBodyObject.h"
#include "game/scene/ContactListener.h"
#include "nxkit/ui/TimelineDelegate.h"

#include <cstdint>
#include <deque>

class AverageSpeedCalculator;

/// The title character: a body of design "gubbo" standing in the level. Its
/// mouth opens when a candy comes within 150 px and closes beyond 170 px; a
/// candy whose body begins to touch its own is eaten. It faces the candy, glances
/// at released touches, squashes on impacts, swims, and hangs from throwers
/// and helicopters. Its figure plays the clips of the character's element file
/// when the bundle has one; the squashes are timelines of its own.
class Gubbo : public SingleBodyObject,
              public ContactPreSolveDelegate,
              public ContactPostSolveDelegate,
              public HelicopterDelegate,
              public TimelineDelegate,
              public PurchaseHelper::PurchaseStateChangedDelegate {
public:
    static constexpr float MOUTH_OPEN_DISTANCE = 150.0f;
    static constexpr float MOUTH_CLOSE_DISTANCE = 170.0f;
    static constexpr int32_t WATER_HISTORY = 60;
    /// Mission event of the first dive.
    static constexpr int32_t MISSION_WATER = 7;

    enum State : int32_t {
        IDLE = 0,
        AIRBORNE = 2,
        AIRBORNE_MOUTH_OPEN = 3,
        AIRBORNE_CANDY_AWAY = 4,
        EATEN_AIRBORNE = 5,
        ROLLING = 6,
        EATEN = 7,
        ROLLING_DOWNHILL = 8,
        BUMPED = 9,
        MOUTH_OPEN = 10,
        DISAPPOINTED = 12,
        EATEN_LYING = 14,
        LYING = 13,
        HIT_ON_HEAD = 16,
        TURNING_RIGHT = 17,
        TURNING_LEFT = 18,
        SAD = 19,
        THROWN = 20,
        TELEPORTING = 21,
        CARRIED = 23,
        CARRIED_MOUTH_OPEN = 25,
        EATEN_CARRIED = 27,
        CARRIED_CANDY_AWAY = 28,
        DIVING = 31,
        SWIMMING = 32,
        SWIMMING_MOUTH_OPEN = 33,
        SWIMMING_CANDY_AWAY = 34,
        EATEN_SWIMMING = 35,
    };

    /// Clips of the figure named by the behaviour.
    enum Clip : int32_t {
        CLIP_IDLE = 0,
        CLIP_MOUTH_OPENS = 1,
        CLIP_MOUTH_CLOSES = 2,
        CLIP_SAD = 8,
        CLIP_IDLE_FINGER_TO_MOUTH = 10,
        CLIP_IDLE_SLAP = 11,
        CLIP_FLY = 12,
        CLIP_AIR_MOUTH_OPENS = 13,
        CLIP_AIR_MOUTH_CLOSES = 14,
        CLIP_EATEN_FLYING = 15,
        CLIP_ROLL = 16,
        CLIP_GLANCE_UP = 22,
        CLIP_GLANCE_DOWN = 23,
        CLIP_GLANCE_RIGHT = 24,
        CLIP_GLANCE_LEFT = 25,
        CLIP_CARRIED = 26,
        CLIP_CARRIED_MOUTH_OPENS = 28,
        CLIP_CARRIED_MOUTH_CLOSES = 29,
        CLIP_CARRIED_EATEN = 30,
        CLIP_CARRIED_SAD = 33,
        CLIP_THROWN = 34,
        CLIP_SWIM_MOUTH_OPENS = 39,
        CLIP_SWIM_MOUTH_CLOSES = 40,
        CLIP_SWIM_SAD = 42,
        CLIP_TURN = 20,
        CLIP_HOPPED_UP = 17,
        CLIP_AFTER_MOUTH_CLOSED = 4,
        CLIP_CARRIED_IDLE = 27,
        CLIP_SWIM = 38,
        CLIP_COUNT = 43,
    };

    /// The squash an impact gives, and which way: 0 left, 1 right, 2 up, 3 down.
    struct Squash {
        int32_t direction = -1;
        float scaleX = 1.0f;
        float scaleY = 1.0f;
        float offsetX = 0.0f;
        float offsetY = 0.0f;
    };
    /// k = 0.75 impulse stretches, p = 60 impulse pixels push; -1 is no squash.
    static Squash impactSquash(int32_t direction, float impulse);
    /// The glance clip for a released touch at angle degrees from the figure's
    /// up, clockwise, in 0..360 (already mirrored when facing right); -1 in the gaps.
    static int32_t glanceClip(float angle);
    /// Whether a state holds a candy already (or dives).
    static bool holdsCandy(int32_t state);
    /// The holder layers of the figure a hat's parts go into, by part (front, second front,
    /// front top, back, second back).
    static const char* const HAT_HOLDERS[5];

    /// At a design position in pixels.
    static Gubbo* create(GameScene* scene, float x, float y);

    using SingleBodyObject::initWith;
    Gubbo* initWith(GameScene* scene, float x, float y);
    const char* className() const override { return "Gubbo"; }
    void dealloc() override;
    ZDictionary* getDesign() override;
    void update(float delta) override;
    void draw() override;
    /// A touch within 50 px of the idle character tickles it: an idle variation.
    bool onTouchDown(const NX::Touch& touch) override;
    bool onTouchUp(const NX::Touch& touch) override;
    /// Inside the world step: the touching candy is marked eaten and the contact dropped.
    bool preSolve(SingleBodyObject* first, SingleBodyObject* second, b2Contact* contact) override;
    /// Impacts with shapes squash the figure.
    bool postSolve(SingleBodyObject* first, SingleBodyObject* second, b2Contact* contact,
                   const b2ContactImpulse* impulse) override;
    void timelineFinished(Timeline* timeline) override;
    /// What follows the end of a clip of the figure, by the clip and the state.
    void onClipFinished(int32_t clip);

    void setThrower(Thrower* holder) override;
    void releaseThrower() override;
    void enterWater() override;
    void leaveWater() override;
    void attachToHelicopter(Helicopter* helicopter) override;
    void detachFromHelicopter() override;
    b2Vec2 getHelicopterOffset() override { return b2Vec2(0.0f, -0.32f); }

    /// Whether the body fits at a point (metres): samples of its outline at 55 % find
    /// no solid element there; stars, candies, clovers and fruit never block.
    bool canTeleportTo(const b2Vec2& point);
    /// Lets go of throwers and ropes, shrinks away, moves to the point (metres) and grows back.
    void teleportTo(const b2Vec2& point);
    /// Chewing a candy (the eaten states).
    bool isEating() const;
    /// The hat's parts replace the holders' children; its art comes from the hat product.
    void putOnHat(ZString* hatId);
    /// A hat selected in the store goes on at once.
    void onStateChanged(ZString* itemId, int32_t state) override;

    /// A candy left play: the sad clip, once.
    void onCandyLost();
    /// A released touch: a glance that way, now and then (chance 0.4 of a draw in [0, 1)).
    int32_t lookAt(const b2Vec2& point, float draw);
    /// 0 the finger to the mouth, 1 the slap, each with its sound; played when
    /// the idle clip has run out its timer, or on a tickle.
    void playIdleVariation(int32_t variation);
    /// Seconds to the next idle variation while idle.
    float getIdleTimer() const { return m_idleTimer; }
    /// Plays a clip of the figure from its rest pose; without an element file only the clip is noted.
    void playAnimation(int32_t clip);

    bool isMouthOpen() const;
    bool isFacingRight() const { return m_facingRight; }
    int32_t getState() const { return m_state; }
    void setState(int32_t state) { m_state = state; }
    /// The clip last played; -1 before any.
    int32_t getClip() const { return m_clip; }
    int32_t getPendingClip() const { return m_pendingClip; }
    int32_t getCandiesEaten() const { return m_eaten; }
    const std::deque<int32_t>& getWaterHistory() const { return m_waterHistory; }
    /// Water samples of the newest n that are 1.
    int32_t countInWater(int32_t newest) const;
    const Squash& getSquash() const { return m_squash; }
    bool isGrounded() const { return m_grounded; }
    /// The element holding the clips and the squashes; its scale mirrors the figure.
    BaseElement* getFigure() const { return m_figure; }

private:
    void watchCandies();
    /// The eating particles, over everything.
    void throwCrumbs();
    void faceTowards(float x);
    void playImpact(const Squash& squash);
    void afterRelease(bool fromHelicopter);
    /// The end of the teleport's shrinking or growing; false for any other timeline.
    bool teleportTimelineFinished(int32_t index);
    /// Builds the shrinking and growing timelines of the teleport.
    void addTeleportTimelines();
    /// Of the figure's layers only the hat holders draw.
    void showOnlyHatHolders();
    /// The placeholder art of the hat holders stays invisible; the hat parts keep their colours.
    void hideHatHolders();
    /// Newest first, at most WATER_HISTORY.
    void pushWaterSample(int32_t sample);
    float tilt() const;

    int32_t m_state = IDLE;
    bool m_facingRight = false;
    int32_t m_clip = -1;
    int32_t m_pendingClip = -1;
    int32_t m_eaten = 0;
    bool m_grounded = false;
    bool m_waterMissionSent = false;
    float m_idleTimer = 9.0f;
    std::deque<int32_t> m_waterHistory;
    Squash m_squash;
    /// the element file's copy when the bundle has one, else a bare element
    BaseElement* m_figure = nullptr;
    bool m_hasClips = false;
    int32_t m_impactVertical = -1;
    int32_t m_impactHorizontal = -1;
    AverageSpeedCalculator* m_speeds = nullptr;
    b2Vec2 m_teleportTarget{0.0f, 0.0f};
    int32_t m_vanishTimeline = -1;
    int32_t m_appearTimeline = -1;
};
