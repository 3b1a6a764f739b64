#pragma once

#include "game/elements/SingleBodyObject.h"
#include "game/scene/ContactListener.h"
#include "nxkit/ui/TimelineDelegate.h"

#include <vector>

class FlashAnimation;

/// Sits still and, tapped, shoots its tongue along a fixed line. The
/// travelling tongue is a static sensor that snaps back on the first solid
/// movable thing it meets; at full length it becomes a bridge of hinged
/// planks between two fixed ends. Tapped again, it pulls the tongue in.
/// The frog has no body of its own: `body` names the tongue body made last.
class Frog : public SingleBodyObject, public ContactPreSolveDelegate, public TimelineDelegate {
public:
    enum State : int32_t { IDLE = 1, RETRACTED, EXTENDING, EXTENDED, REACHED_END, RETRACTING };
    enum Clip : int32_t { CLIP_IDLE = 0, CLIP_TONGUE_OUT = 1, CLIP_WAITING = 2, CLIP_TONGUE_IN = 3 };
    enum TongueAnimation : int32_t { TONGUE_IN = 0, TONGUE_OUT = 1, TONGUE_TIP = 2 };

    /// The tongue leaves the mouth this far from the frog's centre, px.
    static constexpr float MOUTH_OFFSET = 40.0f;
    static constexpr float THICKNESS = 9.0f;
    /// A tap closer than this works the frog, px.
    static constexpr float TOUCH_REACH = 78.0f;
    static constexpr float EXTEND_SPEED = 3400.0f;
    static constexpr float RETRACT_SPEED = 3000.0f;
    /// One plank per this many pixels of bridge, never fewer than MIN_PLANKS.
    static constexpr float PLANK_SPACING = 80.0f;
    static constexpr int32_t MIN_PLANKS = 3;
    /// A level's tongue far longer than any screen still makes a bridge of bounded size.
    static constexpr int32_t MAX_PLANKS = 64;
    /// A shorter tongue would make planks without area: it builds no bridge.
    static constexpr float MIN_BRIDGE_LENGTH = 1.0f;
    static constexpr int32_t SEGMENTS_PER_DRAW = 10;

    /// From a "frog" node's attributes.
    static Frog* create(GameScene* scene, ZDictionary* attributes);

    using SingleBodyObject::initWith;
    Frog* initWith(GameScene* scene, ZDictionary* attributes);
    void dealloc() override;
    const char* className() const override { return "Frog"; }
    void update(float delta) override;
    void draw() override;
    bool onTouchDown(const NX::Touch& touch) override;
    void destroyBody() override;
    void saveState(RecordLw::ObjectState* message, int32_t frame) override;
    void loadState(const RecordLw::ObjectState& message) override;
    bool preSolve(SingleBodyObject* first, SingleBodyObject* second, b2Contact* contact) override;
    void timelineFinished(Timeline* timeline) override;
    void playTongueAnimation(int32_t kind);

    State getState() const { return m_state; }
    float getTongueLength() const { return m_tongueLength; }
    float getMaxTongueLength() const { return m_maxTongueLength; }
    const b2Vec2& getTongueBase() const { return m_tongueBase; }
    const b2Vec2& getTongueEnd() const { return m_tongueEnd; }
    const std::vector<b2Body*>& getPlanks() const { return m_planks; }
    const std::vector<b2Body*>& getTongueBodies() const { return m_tongueBodies; }
    BaseElement* getTongueContainer() const { return m_tongueContainer; }

private:
    void advanceState(float delta);
    void rebuildTongue();
    void destroyTongue();
    void buildTravellingTongue();
    void buildBridge();
    /// A static or dynamic body holding a box of the tongue's thickness along the tongue, or null when
    /// Box2D would refuse the box.
    b2Body* makeTongueBox(b2BodyType kind, const b2Vec2& centrePixels, float lengthPixels, bool sensor);
    b2Body* makeTongueEnd(const b2Vec2& centrePixels);
    void drawTongue();
    void addTongueQuad(b2Vec2 a0, b2Vec2 b0, b2Vec2 a1, b2Vec2 b1);

    b2Vec2 m_tongueBase{0.0f, 0.0f};
    b2Vec2 m_tongueEnd{0.0f, 0.0f};
    float m_angle = 0.0f;
    b2Vec2 m_direction{1.0f, 0.0f};
    float m_maxTongueLength = 0.0f;
    float m_prevTongueLength = 0.0f;
    float m_tongueLength = 0.0f;
    /// Length of each plank of the bridge, px.
    float m_plankLength = 0.0f;
    BaseElement* m_tongueContainer = nullptr;
    std::vector<float> m_vertices;
    std::vector<float> m_colours;
    State m_prevState = IDLE;
    State m_state = IDLE;
    FlashAnimation* m_bodyAnimation = nullptr;
    bool m_tipPlayed = false;
    std::vector<b2Body*> m_tongueBodies;
    std::vector<b2Body*> m_planks;
};
