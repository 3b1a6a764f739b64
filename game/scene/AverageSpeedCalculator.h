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

    b2Vec2 getLinear5() const { return linear(3); }
    b2Vec2 getLinear14() const { return linear(2); }
    b2Vec2 getLinear29() const { return linear(1); }
    b2Vec2 getLinear59() const { return linear(0); }
    float getAngular5() const { return angular(3); }
    float getAngular14() const { return angular(2); }
    float getAngular29() const { return angular(1); }
    float getAngular59() const { return angular(0); }
    /// Moving fast up or down and still going the same way; needs flags 0x01 and 0x04.
    bool isInFlight() const;

private:
    // window 0 is the widest (59 samples), 3 the narrowest (5); zero when its flag is not set
    b2Vec2 linear(int32_t window) const;
    float angular(int32_t window) const;
    // most frames read a few narrow windows or none: the walk from the newest sample back goes only as far
    // as a getter needs, and a wider window goes on from where a narrower one stopped, adding in the same order
    void sumThrough(int32_t window) const;
    void forgetSums();

    b2Body* m_body = nullptr;
    int32_t m_flags = 0;
    // ring buffers; m_next is the slot of the oldest sample
    b2Vec2 m_linearHistory[HISTORY];
    float m_angularHistory[HISTORY]{};
    int32_t m_next = 0;
    // the samples summed since the last one was taken, newest first, and their sums
    mutable int32_t m_walked = 0;
    mutable b2Vec2 m_linearSum{0.0f, 0.0f};
    mutable float m_angularSum = 0.0f;
    // over 59, 29, 14 and 5 samples, set once the walk has reached them
    mutable b2Vec2 m_linear[4];
    mutable float m_angular[4]{};
};
