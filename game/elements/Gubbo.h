#pragma once

#include "game/elements/HelicopterDelegate.h"
#include "game/elements/SampleCounts.h"
#include "game/elements/SingleBodyObject.h"
#include "game/scene/ContactListener.h"
#include "game/shell/PurchaseHelper.h"
#include "nxkit/core/Subscription.h"
#include "nxkit/ui/TimelineDelegate.h"

#include <cstdint>
#include <vector>
#include <functional>

class AverageSpeedCalculator;
class Candy;
namespace mok2::visuals {
class AppearanceElement;
}

/// The title character: a body of design "gubbo" standing in the level. Its
/// mouth opens when a candy comes within 150 px and closes beyond 170 px; a
/// candy whose body begins to touch its own is eaten, and the win follows when
/// the chewing ends or 2.8 s after the last candy (in candy rain, where chewing
/// goes on, also 5 s after the first). A lost candy makes it sad,
/// and the end of the sad clip loses the level. It faces the candy, greets,
/// glances at released touches, rolls, takes off, lands with a squash, swims,
/// and hangs from throwers and helicopters. Its figure is the character's
/// element file; the squashes and hop-ups are timelines of its own.
class Gubbo : public SingleBodyObject,
              public ContactPreSolveDelegate,
              public ContactPostSolveDelegate,
              public HelicopterDelegate,
              public TimelineDelegate,
              public PurchaseHelper::PurchaseStateChangedDelegate {
public:
    static constexpr float MOUTH_OPEN_DISTANCE = 150.0f;
    static constexpr float MOUTH_CLOSE_DISTANCE = 170.0f;
    static constexpr int32_t WATER_HISTORY = SampleCounts::KEPT;
    /// Seconds from the last eaten candy to the win when no chewing ends first.
    static constexpr float WIN_DELAY = 2.8f;
    /// In candy rain, seconds from the first eaten candy to the win.
    static constexpr float CANDY_RAIN_WIN_DELAY = 5.0f;
    /// Seconds a clip lasts when the bundle has no element file for the figure.
    static constexpr float STAND_IN_CLIP_LENGTH = 0.3f;

    enum State : int32_t {
        IDLE = 0,
        SCARED = 1,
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
        LYING = 13,
        EATEN_LYING = 14,
        PLEASED = 15,
        HIT_ON_HEAD = 16,
        TURNING_RIGHT = 17,
        TURNING_LEFT = 18,
        SAD = 19,
        THROWN = 20,
        TELEPORTING = 21,
        CARRIED = 23,
        CARRIED_PLEASED = 24,
        CARRIED_MOUTH_OPEN = 25,
        EATEN_CARRIED = 27,
        CARRIED_CANDY_AWAY = 28,
        DIVING = 31,
        SWIMMING = 32,
        SWIMMING_MOUTH_OPEN = 33,
        SWIMMING_CANDY_AWAY = 34,
        EATEN_SWIMMING = 35,
    };

    /// Clips of the figure, by what they show.
    enum Clip : int32_t {
        CLIP_IDLE = 0,
        CLIP_MOUTH_OPENS = 1,
        CLIP_MOUTH_CLOSES = 2,
        CLIP_CHEW = 3,
        CLIP_AFTER_MOUTH_CLOSED = 4,
        CLIP_JOY_1 = 5,
        CLIP_JOY_2 = 6,
        CLIP_JOY_3 = 7,
        CLIP_SAD = 8,
        CLIP_GREETING = 9,
        CLIP_IDLE_FINGER_TO_MOUTH = 10,
        CLIP_IDLE_SLAP = 11,
        CLIP_FLY = 12,
        CLIP_AIR_MOUTH_OPENS = 13,
        CLIP_AIR_MOUTH_CLOSES = 14,
        CLIP_EATEN_FLYING = 15,
        CLIP_ROLL = 16,
        CLIP_HOPPED_UP = 17,
        CLIP_ROLL_BACKWARDS = 18,
        CLIP_ROLL_FORWARDS = 19,
        CLIP_TURN = 20,
        CLIP_HIT_ON_HEAD = 21,
        CLIP_GLANCE_UP = 22,
        CLIP_GLANCE_DOWN = 23,
        CLIP_GLANCE_RIGHT = 24,
        CLIP_GLANCE_LEFT = 25,
        CLIP_CARRIED = 26,
        CLIP_CARRIED_IDLE = 27,
        CLIP_CARRIED_MOUTH_OPENS = 28,
        CLIP_CARRIED_MOUTH_CLOSES = 29,
        CLIP_CARRIED_EATEN = 30,
        CLIP_CARRIED_DISAPPOINTED = 31,
        CLIP_CARRIED_JOY = 32,
        CLIP_CARRIED_SAD = 33,
        CLIP_THROWN = 34,
        CLIP_SCARED = 35,
        CLIP_BOOKA_JUMP = 36,
        CLIP_DIVE = 37,
        CLIP_SWIM = 38,
        CLIP_SWIM_MOUTH_OPENS = 39,
        CLIP_SWIM_MOUTH_CLOSES = 40,
        CLIP_SWIM_CHEW = 41,
        CLIP_SWIM_SAD = 42,
        CLIP_COUNT = 43,
    };

    /// The character's own timelines on its figure, after the clips.
    enum Procedural : int32_t {
        IMPACT_VERTICAL,
        IMPACT_HORIZONTAL,
        HOP_UP_LEFT,
        HOP_UP_RIGHT,
        LAND_SQUASH,
        LAND_RELEASE,
        VANISH,
        APPEAR,
        PROCEDURAL_COUNT,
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
    /// Set A: a candy is inside already, or the character dives.
    static bool holdsCandy(int32_t state);
    /// The states in which the character chews: the teleport asks before it moves it.
    static bool isEatingState(int32_t state);
    /// The clips whose last 0.125 s start the landing squash.
    static const int32_t landingAnimations[12];
    /// The holder layers of the figure a hat's parts go into, by part (front, second front,
    /// front top, back, second back).
    static const char* const HAT_HOLDERS[5];

    /// From the design "gubbo" with the level's attributes over it ("x" and "y" in level units, half pixels).
    static Gubbo* create(GameScene* scene, const ZDictionary* attributes);
    /// At a design position in pixels.
    static Gubbo* create(GameScene* scene, float x, float y);
    /// The scene's character, found by its id "gubbo"; null without one.
    static Gubbo* find(GameScene* scene);

    using SingleBodyObject::initWith;
    Gubbo* initWith(GameScene* scene, const ZDictionary* attributes);
    const char* className() const override { return "Gubbo"; }
    void dealloc() override;
    ZDictionary* getDesign() override;
    void update(float delta) override;
    /// The figure; a flat stand-in drawing when the bundle has no element file.
    void draw() override;
    /// A touch within 50 px of the idle character tickles it: an idle variation.
    bool onTouchDown(const NX::Touch& touch) override;
    bool onTouchUp(const NX::Touch& touch) override;
    /// Inside the world step: a touching candy is eaten, a booka scares the
    /// character, a fireball singes it. Only flags, velocities, impulses and
    /// animations change.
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
    /// Lets go of throwers, helicopters and ropes, shrinks away, moves to the point (metres) and grows back.
    void teleportTo(const b2Vec2& point);
    /// The hat's parts replace the holders' children; its art comes from the hat product.
    void putOnHat(ZString* hatId);
    /// A hat selected in the store goes on at once.
    void onStateChanged(ZString* itemId, int32_t state) override;

    /// Called from preSolve for a candy that begins to touch the character.
    void eatCandy(Candy* candy);
    /// A candy left play: the sad clip, once; its end loses the level.
    void onCandyLost();
    /// A star (clover false) or a clover touched: joy, by the stars collected so far.
    void onStarCollected(bool clover);
    /// The greeting: 0.5 s later, still idle, the character waves and says hello.
    void sayHelloIfCan();
    /// The sound 'delay' seconds from now, through a timeline of the character's own.
    void playSoundWithDelay(int64_t sound, float delay);
    /// A booka at (x, y) metres touched the character.
    void onBooScare(const b2Vec2& source);
    /// Up and away from the booka that scared it.
    void bookaJump();
    /// A released touch: a glance that way, now and then (chance 0.4 of a draw in [0, 1)).
    int32_t lookAt(const b2Vec2& point, float draw);
    /// 0 the finger to the mouth, 1 the slap, each with its sound; played when
    /// the idle clip has run out its timer, or on a tickle.
    void playIdleVariation(int32_t variation);
    /// Seconds to the next idle variation while idle.
    float getIdleTimer() const { return m_idleTimer; }
    /// Plays a clip from the rest pose; with a squash the clip waits for the
    /// landing squash of that amount to end.
    void playAnimation(int32_t clip, bool withSquash = false, float amount = 0.1f);
    /// Squash 0 left, 1 right, 2 up, 3 down into the impact timelines.
    void setImpactSquash(int32_t direction, float impulse);
    /// The second keyframe of the landing squash and the first of its release become (1 + a, 1 - a).
    void setSquashAmount(float amount);

    bool isMouthOpen() const;
    bool isEating() const { return isEatingState(m_state); }
    bool isFacingRight() const { return m_facingRight; }
    int32_t getState() const { return m_state; }
    void setState(int32_t state) { m_state = state; }
    /// The clip last played or started (with a squash, the one that waits); -1 before any.
    int32_t getClip() const { return m_clip; }
    /// The clip the end of the landing squash starts, with the landing release; -1 for none.
    int32_t pendingAnimation() const { return m_pendingAnimation; }
    /// Whether the figure is playing the clip or procedural timeline (an index of the figure).
    bool isPlaying(int32_t index) const;
    /// The figure's indices of the character's own timelines. The element file
    /// decides how many clips come first, so each character keeps its own.
    int32_t impactVerticalTimeline() const { return m_procedural[IMPACT_VERTICAL]; }
    int32_t impactHorizontalTimeline() const { return m_procedural[IMPACT_HORIZONTAL]; }
    int32_t hopUpLeftTimeline() const { return m_procedural[HOP_UP_LEFT]; }
    int32_t hopUpRightTimeline() const { return m_procedural[HOP_UP_RIGHT]; }
    int32_t landSquashTimeline() const { return m_procedural[LAND_SQUASH]; }
    int32_t landReleaseTimeline() const { return m_procedural[LAND_RELEASE]; }
    int32_t vanishTimeline() const { return m_procedural[VANISH]; }
    int32_t appearTimeline() const { return m_procedural[APPEAR]; }
    int32_t getCandiesEaten() const { return m_eaten; }
    int32_t getStarsCollected() const { return m_starsCollected; }
    bool isWinPending() const { return m_winPending; }
    float getWinTimer() const { return m_winTimer; }
    bool hasReportedWin() const { return m_finished; }
    bool hasReportedLoss() const { return m_lost; }
    /// Newest first, at most WATER_HISTORY.
    std::vector<int32_t> getWaterHistory() const { return m_waterHistory.samples(); }
    /// Water samples of the newest n that are 1.
    int32_t countInWater(int32_t newest) const;
    const Squash& getSquash() const { return m_squash; }
    bool isGrounded() const { return m_grounded; }
    /// The element holding the clips and the squashes; its scale mirrors the figure.
    BaseElement* getFigure() const { return m_figure; }
    /// False when the bundle has no element file and the figure is a bare stand-in.
    bool hasArt() const { return m_hasArt; }
    /// A child that announces whenever the character comes into view (every 4 s at most).
    mok2::visuals::AppearanceElement* getAppearance() const { return m_appearance; }

private:
    /// Without the element file: a bare figure whose clips only keep time.
    BaseElement* createStandInFigure();
    void addProceduralTimelines();
    /// Plays a clip or procedural timeline without resetting or stopping anything.
    void start(int32_t index);
    /// Reset, stop, then a procedural timeline.
    void playProcedural(Procedural which);
    void reportWin();
    void reportLoss();
    bool isCandyRain() const;
    void updateTimers(float delta);
    /// 5 s after the first candy of a rain the level is won.
    void updateCandyRain(float delta);
    void sendWaterMissions(float delta);
    /// Smallest distance (pixels) from a candy to the character and that candy's x; FLT_MAX without candies.
    float nearestCandy(float& candyX) const;
    void leaveScreen();
    void turnToTheMiddle();
    void watchCandies();
    /// True when the roll has died down and the character idles again.
    bool settleRoll();
    void startRoll();
    void takeOff();
    /// The rules by state; false when the water rules are skipped.
    bool updateByState();
    void updateIdle();
    void updateWater();
    void rightInWater();
    /// The eating particles, over everything.
    void throwCrumbs();
    void faceTowards(float x);
    void lookTowardsTheMiddle();
    void playImpact(int32_t direction, float impulse);
    /// "Gb_kick03.caf" at the volume impulse / 0.32.
    void playImpactSound(float impulse);
    bool onImpactWithPolygon(SingleBodyObject* polygon, b2Contact* contact, const b2ContactImpulse* impulse);
    void onImpactFinished();
    void onHopUpFinished(bool left);
    /// The end of the teleport's shrinking or growing; false for any other timeline.
    bool teleportTimelineFinished(int32_t index);
    /// Builds the shrinking and growing timelines of the teleport.
    /// The placeholder art of the hat holders stays invisible; the hat parts keep their colours.
    void hideHatHolders();
    /// Newest first, at most WATER_HISTORY.
    void pushWaterSample(int32_t sample);
    bool isNewestSampleInWater() const;
    void applyImpulse(const b2Vec2& linear, float angular);
    float tilt() const;
    void resetFigure();
    void stopFigure();
    void callAfter(float delay, const std::function<void()>& callback);

    int32_t m_state = IDLE;
    bool m_facingRight = false;
    int32_t m_clip = -1;
    /// each character's own, so that two in a level never start each other's clip
    int32_t m_pendingAnimation = -1;
    int32_t m_eaten = 0;
    float m_winTimer = 0.0f;
    bool m_winPending = false;
    float m_candyRainTimer = CANDY_RAIN_WIN_DELAY;
    bool m_candyRainEaten = false;
    bool m_finished = false;
    bool m_lost = false;
    float m_booCooldown = 0.0f;
    b2Vec2 m_booSource{0.0f, 0.0f};
    double m_lastFireTouchTime = -1000.0;
    float m_lastRollAngle = 3.4028235e38f;
    bool m_grounded = false;
    bool m_waterMissionSent = false;
    int32_t m_starsCollected = 0;
    float m_idleTimer = 9.0f;
    SampleCounts m_waterHistory;
    Squash m_squash;
    /// the element file's copy when the bundle has one, else a bare stand-in
    BaseElement* m_figure = nullptr;
    bool m_hasArt = false;
    int32_t m_procedural[PROCEDURAL_COUNT] = {};
    AverageSpeedCalculator* m_speeds = nullptr;
    mok2::visuals::AppearanceElement* m_appearance = nullptr;
    NX3::Subscription m_hatShown;
    b2Vec2 m_teleportTarget{0.0f, 0.0f};
};
