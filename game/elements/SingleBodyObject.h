#pragma once

#include "game/scene/RecordableObject.h"
#include "nxkit/ui/BaseElement.h"

#include <box2d/box2d.h>

#include <cstdint>

class GameScene;
class Rope;
class Thrower;
class ZDictionary;
namespace Record {
class ObjectState;
}
namespace RecordLw {
class PhysicalState;
}

/// Base of every level element that owns one Box2D body: keeps the element's
/// position and rotation in step with the body and gives every element the
/// same hooks for ropes, throwers, water and the replay recorder.
class SingleBodyObject : public BaseElement, public RecordableObject {
public:
    /// Element type codes; contacts hand the smaller code first.
    enum Type : int32_t {
        TYPE_NONE = 0,
        TYPE_TRIGGER = 1,
        TYPE_MATERIAL_POINT = 2,
        TYPE_GENERAL_POLYGON = 3,
        TYPE_CANDY = 4,
        TYPE_GUBBO = 6,
        TYPE_STAR = 7,
        TYPE_THROWER = 8,
        TYPE_SNAIL = 9,
        TYPE_HELICOPTER = 10,
        TYPE_BOOKA = 11,
        TYPE_GREMLIN = 12,
        TYPE_FIREBALL = 13,
        TYPE_MAGNET = 14,
        TYPE_BALLOON = 15,
        TYPE_FROG = 16,
        TYPE_BALLOON_GENERATOR = 17,
        TYPE_CLOVER = 18,
        TYPE_FRUIT = 20,
        TYPE_TUTORIAL_SENSOR = 21,
    };

    const char* className() const override { return "SingleBodyObject"; }
    void dealloc() override;
    /// Copies the body's position and rotation after the children's update.
    void update(float delta) override;

    virtual SingleBodyObject* initWith(GameScene* scene, int64_t objectId);
    virtual SingleBodyObject* initWithWorld(b2World* world, int64_t objectId);
    /// initWith, then a body of the kind's design at a design position in pixels.
    SingleBodyObject* initDesignedAt(GameScene* scene, float x, float y, int32_t kind);
    virtual b2Body* getBody() { return body; }
    virtual BaseElement* getView() { return view; }
    /// Destroys the body in its world; may run twice.
    virtual void destroyBody();
    /// A fresh copy of the element kind's design; null by default.
    virtual ZDictionary* getDesign() { return nullptr; }
    /// The kind's design (or an empty dictionary) with the level node's attributes copied over it.
    ZDictionary* designWith(const ZDictionary* attributes);
    /// The design adjusted for water; null when there is no design.
    virtual ZDictionary* getWaterDesign();
    virtual void attachRope(Rope*) {}
    /// True when the element went away with its piece of rope.
    virtual bool detachRope(Rope*) { return false; }
    virtual bool usesRopeDamping() { return false; }
    virtual void setThrower(Thrower* holder) { thrower = holder; }
    virtual void releaseThrower() { thrower = nullptr; }
    virtual bool isInWater() { return inWater; }
    virtual void enterWater() { inWater = true; }
    virtual void leaveWater() { inWater = false; }
    /// A blast frees the element from its place; only fruit has one to leave.
    virtual void knockLoose() {}
    /// 1 for balloons, 2 for gremlins, 0 otherwise.
    virtual int32_t getSpecialKind() { return 0; }
    virtual void savePhysicalState(Record::ObjectState* message);
    virtual void loadPhysicalState(const Record::ObjectState& message);

    bool isRecordable() override { return true; }
    bool hasChangedSince(int32_t frame) override;
    void saveState(RecordLw::ObjectState* message, int32_t frame) override;
    void loadState(const RecordLw::ObjectState& message) override;
    int32_t getRecordedType() const override { return type; }

    /// Stores the body, makes the element its user data and copies its place.
    void setBody(b2Body* newBody);
    /// Adds the view as a centred child.
    void setView(BaseElement* newView);
    /// Joined to nothing and touching only ropes, candies, bookas or unowned bodies.
    bool isFlying();
    /// Outside the visible screen widened by margin + 150, or drifting still
    /// in water just beyond the sides.
    bool isOffScreen(int32_t margin);

    int32_t type = TYPE_NONE;
    b2Body* body = nullptr;
    b2World* world = nullptr;
    BaseElement* view = nullptr;
    GameScene* scene = nullptr;
    Thrower* thrower = nullptr;
    bool inWater = false;
    int32_t lastSavedFrame = 0;
    float savedX = 0.0f;
    float savedY = 0.0f;
    float savedAngle = 0.0f;
    int64_t objectId = 0;

protected:
    void copyBodyPlacement();
    /// One child in the element's frame, none of the others: for an element the scene draws in passes.
    void drawChildInFrame(BaseElement* child);
    /// Writes the body's position (and angle) into the message and remembers them as the last save; the
    /// body must exist.
    RecordLw::PhysicalState* savePlace(RecordLw::ObjectState* message, int32_t frame, bool withAngle);

private:
    // the body's angle and the rotation it gave when last copied: most bodies rest or hold their angle,
    // and the conversion is a division
    uint32_t m_copiedAngleBits = 0;
    float m_copiedRotation = 0.0f;
    bool m_copied = false;
};
