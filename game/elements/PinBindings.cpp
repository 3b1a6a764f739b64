#include "game/elements/PinBindings.h"

#include "game/effects/FlatShapes.h"
#include "game/elements/Pin.h"
#include "nxkit/ui/GLDrawing.h"

#include <GLES2/gl2.h>

#include <algorithm>
#include <cmath>
#include <vector>

namespace {

const RGBAColor kBrass = {0.80f, 0.62f, 0.22f, 1.0f};
const RGBAColor kSteel = {0.45f, 0.47f, 0.52f, 1.0f};
const RGBAColor kDark = {0.20f, 0.20f, 0.22f, 1.0f};

/// A bar through the centre turned by degrees, to show a turn.
void bar(float x, float y, float length, float degrees, const RGBAColor& colour)
{
    const float a = degrees * b2_pi / 180.0f;
    const b2Vec2 u(std::cos(a), std::sin(a));
    const b2Vec2 side(-u.y * 3.0f, u.x * 3.0f);
    const b2Vec2 c(x, y);
    const b2Vec2 quad[4] = {c - length * u + side, c - length * u - side, c + length * u - side, c + length * u + side};
    drawSolidVertices(&quad[0].x, 4, GL_TRIANGLE_FAN, colour);
}

template <class T>
T* made(T* element)
{
    element->init();
    element->autorelease();
    element->setAnchorAndParentAnchor(BaseElement::CENTER);
    return element;
}

} // namespace

BindingMotorized* BindingMotorized::create(Pin* pin, int32_t direction)
{
    auto* binding = made(new BindingMotorized());
    binding->m_pin = pin;
    binding->m_direction = direction;
    return binding;
}

void BindingMotorized::update(float delta)
{
    BaseElement::update(delta);
    auto* joint = m_pin ? static_cast<b2RevoluteJoint*>(m_pin->getJoint()) : nullptr;
    if (joint) {
        const float angle = joint->GetJointAngle();
        if (joint->IsLimitEnabled())
            m_turning = -1;
        else
            m_turning = delta > 0.0f && std::fabs(m_lastAngle - angle) * 180.0f / b2_pi / delta >= 1.0f ? 1 : -1;
        m_lastAngle = angle;
    }
    m_gearSpeed = b2Clamp(m_gearSpeed + delta * GEAR_ACCELERATION * static_cast<float>(m_turning), 0.0f, GEAR_TOP_SPEED);
    m_gearRotation += m_gearSpeed * static_cast<float>(m_direction) * delta;
}

void BindingMotorized::draw()
{
    preDraw();
    drawDisc(b2Vec2(drawX, drawY), 22.0f, kSteel);
    drawDisc(b2Vec2(drawX, drawY), 15.0f, kBrass);
    for (float spoke : {0.0f, 60.0f, 120.0f})
        bar(drawX, drawY, 18.0f, m_gearRotation + spoke, kDark);
    postDraw();
}

BindingRotating* BindingRotating::create(Pin* pin)
{
    auto* binding = made(new BindingRotating());
    binding->m_pin = pin;
    return binding;
}

void BindingRotating::update(float delta)
{
    BaseElement::update(delta);
    if (auto* joint = m_pin ? static_cast<b2RevoluteJoint*>(m_pin->getJoint()) : nullptr)
        m_turn = joint->GetJointAngle() * 180.0f / b2_pi;
}

void BindingRotating::draw()
{
    preDraw();
    drawDisc(b2Vec2(drawX, drawY), 14.0f, kBrass);
    bar(drawX, drawY, 11.0f, m_turn, kDark);
    postDraw();
}

BindingLocked* BindingLocked::create()
{
    return made(new BindingLocked());
}

void BindingLocked::lock(b2Body* body)
{
    m_lockedBody = body;
    m_startAngle = body ? body->GetAngle() : 0.0f;
}

void BindingLocked::update(float delta)
{
    BaseElement::update(delta);
    if (m_lockedBody)
        m_turn = (m_lockedBody->GetAngle() - m_startAngle) * 180.0f / b2_pi;
}

void BindingLocked::draw()
{
    preDraw();
    drawDisc(b2Vec2(drawX, drawY), 14.0f, kSteel);
    bar(drawX, drawY, 11.0f, m_turn, kDark);
    bar(drawX, drawY, 11.0f, m_turn + 90.0f, kDark);
    postDraw();
}
