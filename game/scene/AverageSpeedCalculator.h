#pragma once

#include "nxkit/core/ZObject.h"

#include <box2d/box2d.h>

#include <cstdint>

/// Moving averages of one body's velocities over the last 5, 14, 29 and 59
/// samples; the owner samples once per own update.
class AverageSpeedCalculator : public ZObject {
public:
    enum : int32_t {
        LINEAR_5 = 0x01,
        LINEAR_14 = 0x02,
        LINEAR_29 = 0x04,
        LINEAR_59 = 0x08,
        ANGULAR_5 = 0x10,
        ANGULAR_14 = 0x20,
        ANGULAR_29 = 0x40,
        ANGULAR_59 = 0x80,
    };
    static constexpr int32_t HISTORY = 59;

    static AverageSpeedCalculator* create(b2Body* body, int32_t flags);

    /// Binds the body (not owned) and fills both histories with zero samples.
    AverageSpeedCalculator* initWith(b2Body* body, int32_t flags);
    const char* className() const override { return "AverageSpeedCalculator"; }

    void update();

    b2Vec2 getLinear5() const { return m_linear[3]; }
    b2Vec2 getLinear14() const { return m_linear[2]; }
    b2Vec2 getLinear29() const { return m_linear[1]; }
    b2Vec2 getLinear59() const { return m_linear[0]; }
    float getAngular5() const { return m_angular[3]; }
    float getAngular14() const { return m_angular[2]; }
    float getAngular29() const { return m_angular[1]; }
    float getAngular59() const { return m_angular[0]; }
    /// Moving fast up or down and still going the same way; needs flags 0x01 and 0x04.
    bool isInFlight() const;

private:
    b2Body* m_body = nullptr;
    int32_t m_flags = 0;
    // ring buffers; m_next is the slot of the oldest sample
    b2Vec2 m_linearHistory[HISTORY];
    float m_angularHistory[HISTORY]{};
    int32_t m_next = 0;
    // over 59, 29, 14 and 5 samples
    b2Vec2 m_linear[4];
    float m_angular[4]{};
};
