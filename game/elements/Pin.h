#pragma once

#include "game/elements/SingleBodyObject.h"
#include "game/scene/DestructionListener.h"

#include <vector>

class Image;

/// Joins the moving bodies under a point with a revolute joint: two of them to each other, or each to the world.
/// The joint may hold its angle, drive a motor, or both (held until a trigger starts it). A binding shows the
/// kind; when the pin's joint goes, the pin and what it joined leave the level.
class Pin : public SingleBodyObject, public DestructionDelegate {
public:
    enum BindingKind : int32_t { MOTORIZED = 0, ROTATING = 1, LOCKED = 2, LOCKED_TO_WORLD = 3 };

    static Pin* create(GameScene* scene, ZDictionary* attributes);

    using SingleBodyObject::initWith;
    Pin* initWith(GameScene* scene, ZDictionary* attributes);
    void dealloc() override;
    const char* className() const override { return "Pin"; }
    void update(float delta) override;
    /// The binding only: a world pin's two images are drawn by the scene, around the body they hold.
    void draw() override;
    /// A world pin's holder, which the scene draws under the shapes, and its cap, drawn over them.
    void drawWorldPinImageA();
    void drawWorldPinImageB();
    bool jointWillBeDestroyed(b2Joint* joint) override;

    /// Joins the bodies under the pin; the loader calls it once every object exists.
    void createJoints();
    /// Switches off the angle limit of each of the pin's joints whose motor is on.
    void startMotor();

    b2Joint* getJoint() const { return m_joint; }
    const std::vector<b2Joint*>& getWorldJoints() const { return m_worldJoints; }
    int32_t getBindingKind() const { return m_bindingKind; }
    BaseElement* getBinding() const { return view; }
    /// A locked pin to the world's holder (under the pinned body) and cap (over it); null for other pins.
    Image* getWorldPinImageA() const { return m_worldPinImageA; }
    Image* getWorldPinImageB() const { return m_worldPinImageB; }

private:
    b2Vec2 m_position{0.0f, 0.0f};
    bool m_fixedRotation = false;
    bool m_pinToWorld = false;
    bool m_enableMotor = false;
    float m_motorSpeed = 0.0f;
    float m_maxForce = 0.0f;
    bool m_useExplicitAngle = false;
    float m_explicitAngle = 0.0f;
    bool m_useExplicitScale = false;
    float m_explicitScale = 1.0f;
    b2Joint* m_joint = nullptr;
    std::vector<b2Joint*> m_worldJoints;
    Image* m_worldPinImageA = nullptr;
    Image* m_worldPinImageB = nullptr;
    int32_t m_bindingKind = ROTATING;
    bool m_registered = false;
};
