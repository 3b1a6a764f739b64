#pragma once

#include "game/elements/MovingMean.h"
#include "game/scene/DestructionListener.h"
#include "game/scene/RecordableObject.h"
#include "nxkit/ui/BaseElement.h"
#include "nxkit/ui/TimelineDelegate.h"

#include <box2d/box2d.h>

#include <cstdint>
#include <vector>

class Bungee;
class GameScene;
class XMLNode;
class ZDictionary;

/// A chain of small point bodies between two bodies, each link a distance
/// joint that only limits the stretch. Pulled straight, the rope adds a
/// direct link between its ends so that it pulls hard and stretches a little;
/// slack again, it drops it. A swipe across a link cuts the chain in two at
/// the crossing point. A `Bungee` child draws it.
class Rope : public BaseElement, public TimelineDelegate, public DestructionDelegate, public RecordableObject {
public:
    /// "bone_length" when the design gives none or one not positive: 10 half
    /// pixels, a link of 0.1 m.
    static constexpr float DEFAULT_BONE_LENGTH = 10.0f;
    /// Relative speed of the ends (m/s, averaged over a second) above which the
    /// chain swings undamped.
    static constexpr float DAMPING_SPEED = 0.5f;
    /// The spring that replaces the last link while the rope is taut.
    static constexpr float TAUT_LINK_HERTZ = 10.0f;
    static constexpr float TAUT_LINK_DAMPING = 0.3f;
    /// Pull (N) on the last link above which the rope counts as stretched.
    static constexpr float STRETCH_FORCE = 2.0f;

    /// The links of a rope: whole bones, then one shorter link for the rest.
    struct Links {
        int32_t count = 0;
        /// length of the last link; a bone when the rope is a whole number of bones
        float last = 0.0f;
    };
    /// Links of a rope of that length (pixels) with the bones of that rope design.
    static int32_t linkCount(const ZDictionary* design, float length);
    /// At least one link, whatever the lengths (metres).
    static Links links(float length, float bone);
    /// Linear damping of the chain's points at an average end speed (m/s).
    static float chainDamping(float averageSpeed);
    /// Linear damping of an end that wants it.
    static float endDamping(bool taut, float averageSpeed);
    /// Where a swipe along the line through a and b crosses the link p-q:
    /// the link is walked in 20 steps until the line's sign changes.
    static b2Vec2 cutPoint(const b2Vec2& p, const b2Vec2& q, const b2Vec2& a, const b2Vec2& b);

    /// The sound timers of one update: what the rope plays, and when it may again.
    struct SoundTimers {
        float swingCooldown = 0.0f;
        float steadyTimer = 0.0f;
        float pullTimer = 0.0f;
    };
    enum SoundCue : int32_t { CUE_SWING = 1, CUE_PULL = 2 };
    /// Advances the timers by dt at ratio = current length / rope length with
    /// the second end moving at speed (m/s); answers the cues due. A rope
    /// without sound plays nothing and leaves its cooldowns unset.
    static int32_t advanceSoundTimers(SoundTimers& timers, float dt, float ratio, float speed, bool enabled);

    /// Null, with a log line, when an id is missing or unknown, or both ends are one body.
    static Rope* readRopeInstance(GameScene* scene, XMLNode* node);
    /// From the first body to the second; length and anchor shifts in pixels.
    static Rope* create(GameScene* scene, b2Body* first, b2Body* second, float length, const b2Vec2& shift1,
                        const b2Vec2& shift2);

    /// A rope of a world without a scene (the menu curtain's): the design's "rope_design", menu points only.
    static Rope* createInWorld(b2World* world, b2Body* first, b2Body* second, float length, const b2Vec2& shift1,
                               const b2Vec2& shift2);

    Rope* initWith(GameScene* scene, b2Body* first, b2Body* second, float length, const b2Vec2& shift1,
                   const b2Vec2& shift2);
    void dealloc() override;
    const char* className() const override { return "Rope"; }
    void update(float delta) override;
    bool jointWillBeDestroyed(b2Joint* joint) override;
    /// A flash piece has played: it leaves at the next update.
    void timelineFinished(Timeline* timeline) override;

    /// Cuts the first link with a joint that the swipe (pixels) crosses, with
    /// a flash and a push along the swipe; true when it cut. A rope cuts once.
    bool testSwipe(float ax, float ay, float bx, float by);
    /// A cut without flash or push, at a link and a point in pixels.
    void cutAt(int32_t link, float x, float y);
    /// The body of an end is going away: the rope is cut at that end and
    /// drops the body from its chain. Other bodies are ignored.
    void detachBody(b2Body* body);
    /// Leaves the scene's rope list and its parent.
    void removeFromScene();
    void setSoundsEnabled(bool on) { m_soundsEnabled = on; }

    bool isCut() const { return m_cut; }
    bool isTaut() const { return m_taut; }
    bool isStretched() const { return m_stretched; }
    b2Joint* getTautJoint() const { return m_tautJoint; }
    int32_t getPieceCount() const { return m_pieces; }
    int32_t getBodyCount() const { return static_cast<int32_t>(m_bodies.size()); }
    int32_t getLinkCount() const { return getBodyCount() - 1; }
    b2Body* getBody(int32_t i) const { return m_bodies[static_cast<size_t>(i)]; }
    /// The joint of link i, null once cut.
    b2Joint* getLink(int32_t i) const;
    /// metres
    float getLength() const { return m_length; }
    /// Distance between the two anchors in metres; 0 without both ends.
    float getCurrentLength() const;
    b2Body* getFirstBody() const { return m_firstBody; }
    b2Body* getSecondBody() const { return m_secondBody; }
    Bungee* getDrawer() const { return m_drawer; }
    /// Pixel points of one piece: 0 starts at the first body, 1 is the next;
    /// empty past the last piece.
    std::vector<b2Vec2> getPiecePoints(int32_t piece) const;
    /// Every piece.
    std::vector<std::vector<b2Vec2>> getPiecePoints() const;
    /// Position of chain body i in pixels, with the end's shift turned with it.
    b2Vec2 pointPosition(int32_t i) const;
    /// The scene is deleting its world: hold nothing of it.
    void forgetWorld();

    // The chain's points are the rope's recorded parts, in chain order.
    bool isRecordable() override { return m_world != nullptr; }
    bool hasChangedSince(int32_t step) override;
    void saveState(RecordLw::ObjectState* state, int32_t step) override;
    void loadState(const RecordLw::ObjectState& state) override;
    int32_t getRecordedType() const override { return ROPE; }

private:
    Rope* initInWorld(b2World* world, ZDictionary* design, b2Body* first, b2Body* second, float length,
                      const b2Vec2& shift1, const b2Vec2& shift2);
    b2Body* createPoint(const b2Vec2& at, bool cutPiece);
    b2Joint* createRopeLink(b2Body* a, b2Body* b, float maxLength);
    b2Vec2 anchorOf(const b2Body* body) const;
    void updateDamping();
    void updateSounds(float delta, float ratio);
    void switchTautness(float lastLinkForce, float current);
    void becomeTaut();
    void becomeSlack();
    bool cutJointAt(int32_t link);
    void split(int32_t link, const b2Vec2& cut, const b2Vec2& impulse);
    void notifyEnds();
    void flash(const b2Vec2& at, float swipeDegrees);
    void playOneOf(int64_t a, int64_t b);

    GameScene* m_scene = nullptr;
    b2World* m_world = nullptr;
    b2Body* m_firstBody = nullptr;
    b2Body* m_secondBody = nullptr;
    b2Vec2 m_shift1{0.0f, 0.0f};
    b2Vec2 m_shift2{0.0f, 0.0f};
    /// first end, points, second end
    std::vector<b2Body*> m_bodies;
    /// the point bodies this rope made and destroys
    std::vector<b2Body*> m_points;
    /// the chain's points as last recorded, metres
    std::vector<b2Vec2> m_recordedPoints;
    float m_boneLength = 0.0f;
    float m_length = 0.0f;
    float m_stretchHertz = 0.0f;
    int32_t m_pieces = 1;
    bool m_cut = false;
    bool m_taut = false;
    bool m_stretched = false;
    bool m_wasStretched = false;
    bool m_soundsEnabled = true;
    /// the link into the second end: a rope link while slack, a spring while taut
    b2Joint* m_lastLink = nullptr;
    /// the direct link between the ends while taut
    b2Joint* m_tautJoint = nullptr;
    /// the ends' relative speeds of the last second
    MovingMean m_speedMean;
    SoundTimers m_timers;
    Bungee* m_drawer = nullptr;
};
