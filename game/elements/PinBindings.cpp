/*
 * Draws the pins' looks: each binding stacks image parts around a common centre and turns some of
 * them every frame. The motorised and rotating kinds ask their pin for its joint at each update,
 * so they notice when it is gone; the locked kind is handed a body through lock instead. Box2D's
 * radians are turned into the degrees that element rotations use.
 */
#include "game/elements/PinBindings.h"

#include "game/elements/Pin.h"
#include "nxbuild_generated/ResourceDefinitions.h"
#include "nxkit/ui/Image.h"

#include <cmath>

namespace {

constexpr float kBindingDegreesPerRadian = 180.0f / b2_pi;

template <class T>
T* madeBinding(T* element)
{
    // The element must be fresh from new. After autorelease the caller does not own it, so whoever
    // wants to keep it has to retain it, for instance by adding it to a parent.
    element->init();
    element->autorelease();
    element->setAnchorAndParentAnchor(BaseElement::CENTER);
    return element;
}

/// A part placed by its quad's offset from the binding's marker quad, top left anchored, added over the others.
Image* addPartAt(BaseElement* binding, ResourceId marker, ResourceId quad)
{
    Image* part = Image::createWithQuad(quad);
    part->setAnchorAndParentAnchor(BaseElement::LEFT | BaseElement::TOP);
    Image::setElementPositionWithRelativeQuadOffset(part, marker, quad);
    binding->addChild(part);
    return part;
}

/// A part drawn centred on the binding.
Image* addCentredPart(BaseElement* binding, ResourceId quad)
{
    Image* part = Image::createWithQuad(quad);
    part->setAnchorAndParentAnchor(BaseElement::CENTER);
    binding->addChild(part);
    return part;
}

/// The marker quad's size, so that the binding's centre is the marker's centre.
void sizeByMarker(BaseElement* binding, ResourceId marker)
{
    const Vector size = Image::getQuadSize(marker);
    binding->setSize(size.x, size.y);
}

/// A part turns about the marker's centre: its rotation centre is the offset from its own centre.
void turnAboutMarker(Image* part, ResourceId quad, ResourceId marker)
{
    // Without this a part whose own centre is off the marker's would swing around as it turns.
    const Vector offset = Image::getRelativeQuadOffsetAligned(quad, BaseElement::CENTER, marker, BaseElement::CENTER);
    part->rotationCenterX = offset.x;
    part->rotationCenterY = offset.y;
}

} // namespace

BindingMotorized* BindingMotorized::create(Pin* pin, int32_t direction)
{
    auto* binding = madeBinding(new BindingMotorized());
    binding->m_pin = pin;
    binding->m_direction = direction;
    const ResourceId marker = IMG_BINDING_TRIGGER_PUMP_M_rotating_point;
    sizeByMarker(binding, marker);
    // The order of adding is the order of drawing: shadow, gear, then the frame on top. The frame
    // gets no rotation centre because it never turns.
    binding->m_cover = addPartAt(binding, marker, IMG_BINDING_TRIGGER_PUMP_binding_motorized_shadow);
    binding->m_gear = addPartAt(binding, marker, IMG_BINDING_TRIGGER_PUMP_binding_motorized_body);
    binding->m_frame = addPartAt(binding, marker, IMG_BINDING_TRIGGER_PUMP_binding_motorized);
    turnAboutMarker(binding->m_cover, IMG_BINDING_TRIGGER_PUMP_binding_motorized_shadow, marker);
    turnAboutMarker(binding->m_gear, IMG_BINDING_TRIGGER_PUMP_binding_motorized_body, marker);
    return binding;
}

float BindingMotorized::getGearRotation() const
{
    return m_gear->rotation;
}

void BindingMotorized::update(float delta)
{
    BaseElement::update(delta);
    // Without a joint the last m_turning stays in force; it starts at -1, so a gear that never had
    // a joint stays at rest.
    auto* joint = m_pin ? static_cast<b2RevoluteJoint*>(m_pin->getJoint()) : nullptr;
    if (joint) {
        const float angle = joint->GetJointAngle();
        // An enabled limit means the motor is still held, so the gear winds down. Otherwise the
        // joint must turn by at least one degree per second: 0.01 radians in a frame of 1/60
        // second is about 34 degrees per second and counts. A zero delta counts as standing still,
        // which also avoids the division.
        if (joint->IsLimitEnabled())
            m_turning = -1;
        else
            m_turning = delta > 0.0f && std::fabs(m_lastAngle - angle) * kBindingDegreesPerRadian / delta >= 1.0f ? 1 : -1;
        // Stored while the limit holds too, so the first free frame compares with the frame before
        // it and not with an old angle.
        m_lastAngle = angle;
    }
    // From rest the top speed is reached after 360 / 500 = 0.72 seconds. The floor of 0 keeps
    // winding down from reversing the gear; its sense comes from m_direction alone.
    m_gearSpeed = b2Clamp(m_gearSpeed + delta * GEAR_ACCELERATION * static_cast<float>(m_turning), 0.0f, GEAR_TOP_SPEED);
    m_gear->rotation += m_gearSpeed * static_cast<float>(m_direction) * delta;
    m_cover->rotation = m_gear->rotation;
}

BindingRotating* BindingRotating::create(Pin* pin)
{
    auto* binding = madeBinding(new BindingRotating());
    binding->m_pin = pin;
    const ResourceId marker = IMG_BINDING_TRIGGER_PUMP_M_center;
    sizeByMarker(binding, marker);
    addPartAt(binding, marker, IMG_BINDING_TRIGGER_PUMP_binding_rotating_shadow);
    // Only the middle part is remembered, since the shadow and the frame stay still.
    binding->m_middle = addPartAt(binding, marker, IMG_BINDING_TRIGGER_PUMP_binding_rotating_body);
    addPartAt(binding, marker, IMG_BINDING_TRIGGER_PUMP_binding_rotating);
    return binding;
}

void BindingRotating::update(float delta)
{
    BaseElement::update(delta);
    // The joint's angle is used directly: 0.5 radians shows as about 28.6 degrees. Without a joint
    // the part keeps its last rotation.
    if (auto* joint = m_pin ? static_cast<b2RevoluteJoint*>(m_pin->getJoint()) : nullptr)
        m_middle->rotation = joint->GetJointAngle() * kBindingDegreesPerRadian;
}

BindingLocked* BindingLocked::create()
{
    auto* binding = madeBinding(new BindingLocked());
    const Vector size = Image::getQuadSize(IMG_BINDING_TRIGGER_PUMP_binding_locked);
    binding->setSize(size.x, size.y);
    binding->m_shadow = addCentredPart(binding, IMG_BINDING_TRIGGER_PUMP_binding_locked_shadow);
    binding->m_nut = addCentredPart(binding, IMG_BINDING_TRIGGER_PUMP_binding_locked);
    return binding;
}

void BindingLocked::lock(b2Body* body)
{
    m_lockedBody = body;
    // A body may already be tilted when it is locked, and the nut should start unturned. Locked at
    // 0.5 radians and now at 0.6, the body turns the nut by about 5.7 degrees.
    m_startAngle = body ? body->GetAngle() : 0.0f;
}

void BindingLocked::update(float delta)
{
    BaseElement::update(delta);
    // After lock(nullptr) the parts keep the rotation they had.
    if (!m_lockedBody)
        return;
    const float turn = (m_lockedBody->GetAngle() - m_startAngle) * kBindingDegreesPerRadian;
    m_nut->rotation = turn;
    m_shadow->rotation = turn;
}
