#pragma once

#include "nxkit/ui/BaseElement.h"

#include <box2d/box2d.h>

class Image;
class Pin;

/// The look of a motorised pin: a gear that spins up while the joint turns and winds down when it stops, over its
/// turning shadow and under a fixed hub.
class BindingMotorized : public BaseElement {
public:
    /// Degrees per second the gear gains (or loses) each second, and its top speed.
    static constexpr float GEAR_ACCELERATION = 500.0f;
    static constexpr float GEAR_TOP_SPEED = 360.0f;

    static BindingMotorized* create(Pin* pin, int32_t direction);
    const char* className() const override { return "BindingMotorized"; }
    void update(float delta) override;

    float getGearSpeed() const { return m_gearSpeed; }
    float getGearRotation() const;

private:
    Pin* m_pin = nullptr;
    Image* m_frame = nullptr;
    Image* m_gear = nullptr;
    Image* m_cover = nullptr;
    int32_t m_direction = 1;
    float m_gearSpeed = 0.0f;
    float m_lastAngle = 0.0f;
    int32_t m_turning = -1;
};

/// The look of a free pin: its middle turns with the joint.
class BindingRotating : public BaseElement {
public:
    static BindingRotating* create(Pin* pin);
    const char* className() const override { return "BindingRotating"; }
    void update(float delta) override;

private:
    Pin* m_pin = nullptr;
    Image* m_middle = nullptr;
};

/// The look of a locked pin between two bodies: it turns with the locked body.
class BindingLocked : public BaseElement {
public:
    static BindingLocked* create();
    const char* className() const override { return "BindingLocked"; }
    void update(float delta) override;
    void lock(b2Body* body);

private:
    Image* m_nut = nullptr;
    Image* m_shadow = nullptr;
    b2Body* m_lockedBody = nullptr;
    float m_startAngle = 0.0f;
};
