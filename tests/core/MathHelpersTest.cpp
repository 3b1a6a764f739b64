#include "nxkit/core/MathHelpers.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <numbers>

namespace {

const float kPi = 3.14159265358979f;

float tableSine(int entry)
{
    return static_cast<float>(std::sin(2.0 * std::numbers::pi * entry / 1024));
}

float tableCosine(int entry)
{
    return static_cast<float>(std::cos(2.0 * std::numbers::pi * entry / 1024));
}

struct TrigCase {
    const char* name = nullptr;
    float angle;
    float sine;
    float cosine;
};

// Table entries: 256 is a quarter turn, the mask wraps 1024 to 0 and -1 to 1023.
const TrigCase kTrigCases[] = {
    {"zero", 0.0f, 0.0f, 1.0f},
    {"quarter turn reads entry 256", kPi / 2.0f, 1.0f, 0.0f},
    {"full turn wraps to entry 0", 2.0f * kPi, 0.0f, 1.0f},
    {"tiny negative truncates to entry 0", -0.001f, 0.0f, 1.0f},
    {"small negative reads entry 1023", -0.01f, tableSine(1023), tableCosine(1023)},
    // past the integer range the angle still wraps, and what is no angle reads entry 0
    {"NaN reads entry 0", std::nanf(""), 0.0f, 1.0f},
    {"infinity reads entry 0", std::numeric_limits<float>::infinity(), 0.0f, 1.0f},
    {"minus infinity reads entry 0", -std::numeric_limits<float>::infinity(), 0.0f, 1.0f},
    {"largest float overflows the scaling to entry 0", std::numeric_limits<float>::max(), 0.0f, 1.0f},
    {"1e10 wraps to entry 941", 1e10f, tableSine(941), tableCosine(941)},
    {"minus 1e10 wraps to entry 83", -1e10f, tableSine(83), tableCosine(83)},
};

TEST(MathHelpers, TableSineAndCosine)
{
    initTrigTables();
    for (const TrigCase& c : kTrigCases) {
        SCOPED_TRACE(c.name);
        EXPECT_NEAR(fastSin(c.angle), c.sine, 1e-6f);
        EXPECT_NEAR(fastCos(c.angle), c.cosine, 1e-6f);
    }
}

TEST(MathHelpers, RotationsAndLerp)
{
    const Vector turned = rotateVectorFast(Vector{1.0f, 0.0f}, std::numbers::pi / 2.0);
    EXPECT_NEAR(turned.x, 0.0f, 1e-6f);
    EXPECT_NEAR(turned.y, 1.0f, 1e-6f);

    const Vector around = rotateAroundPoint(Vector{2.0f, 1.0f}, Vector{1.0f, 1.0f}, 0.0f, 1.0f);
    EXPECT_FLOAT_EQ(around.x, 1.0f);
    EXPECT_FLOAT_EQ(around.y, 2.0f);

    const Vector mid = lerpVector(Vector{0.0f, 10.0f}, Vector{10.0f, 20.0f}, 0.25f);
    EXPECT_FLOAT_EQ(mid.x, 2.5f);
    EXPECT_FLOAT_EQ(mid.y, 12.5f);
}

struct ClipCase {
    const char* name = nullptr;
    Rect a;
    Rect b;
    Rect expected;
};

const ClipCase kClipCases[] = {
    {"left overhang and bottom overhang", {0, 0, 100, 100}, {-10, 20, 50, 200}, {0, 20, 40, 80}},
    {"inside", {10, 10, 100, 100}, {20, 30, 10, 10}, {10, 20, 10, 10}},
    {"wholly outside gives a negative width", {0, 0, 100, 100}, {150, 0, 10, 10}, {150, 0, -50, 10}},
};

TEST(MathHelpers, ClipRect)
{
    for (const ClipCase& c : kClipCases) {
        SCOPED_TRACE(c.name);
        const Rect r = clipRect(c.a, c.b);
        EXPECT_FLOAT_EQ(r.x, c.expected.x);
        EXPECT_FLOAT_EQ(r.y, c.expected.y);
        EXPECT_FLOAT_EQ(r.width, c.expected.width);
        EXPECT_FLOAT_EQ(r.height, c.expected.height);
    }
}

struct UnaryCase {
    const char* name = nullptr;
    float (*function)(float);
    float input;
    float expected;
};

const UnaryCase kUnaryCases[] = {
    {"normalize -725", normalizeAngle, -725.0f, 355.0f},
    {"normalize 360 stays", normalizeAngle, 360.0f, 360.0f},
    {"normalize 720 gives 360", normalizeAngle, 720.0f, 360.0f},
    {"normalize -360 gives 0", normalizeAngle, -360.0f, 0.0f},
    {"normalize -0.5", normalizeAngle, -0.5f, 359.5f},
    {"wrap 1 stays", wrapToUnit, 1.0f, 1.0f},
    {"wrap 0 stays", wrapToUnit, 0.0f, 0.0f},
    {"wrap -0.25", wrapToUnit, -0.25f, 0.75f},
    {"wrap 2.5", wrapToUnit, 2.5f, 0.5f},
    {"wrap 2 gives 1", wrapToUnit, 2.0f, 1.0f},
    {"wrap -3 gives 0", wrapToUnit, -3.0f, 0.0f},
    // no finite number, and numbers too large to step through by one, end at once
    {"wrap infinity", wrapToUnit, INFINITY, 0.0f},
    {"wrap minus infinity", wrapToUnit, -INFINITY, 0.0f},
    {"wrap nan", wrapToUnit, NAN, 0.0f},
    {"wrap 1e30", wrapToUnit, 1e30f, 1.0f},
    {"wrap a quarter past -2^20", wrapToUnit, -1048576.25f, 0.75f},
    {"normalize infinity", normalizeAngle, INFINITY, 0.0f},
    {"normalize minus infinity", normalizeAngle, -INFINITY, 0.0f},
    {"normalize nan", normalizeAngle, NAN, 0.0f},
    {"normalize 90 short of -10000 turns", normalizeAngle, -3600090.0f, 270.0f},
    {"clamp below", clampToUnit, -3.0f, 0.0f},
    {"clamp above", clampToUnit, 3.0f, 1.0f},
    {"clamp inside", clampToUnit, 0.4f, 0.4f},
};

TEST(MathHelpers, AnglesAndUnitRange)
{
    for (const UnaryCase& c : kUnaryCases) {
        SCOPED_TRACE(c.name);
        EXPECT_FLOAT_EQ(c.function(c.input), c.expected);
    }
    for (const float huge : {1e30f, -1e30f, std::numeric_limits<float>::max()}) {
        const float angle = normalizeAngle(huge);
        EXPECT_TRUE(angle >= 0.0f && angle <= 360.0f) << huge;
    }
}

struct SegmentCase {
    const char* name = nullptr;
    float p[8];
    bool expected;
};

const SegmentCase kSegmentCases[] = {
    {"crossing diagonals", {0, 0, 2, 2, 0, 2, 2, 0}, true},
    {"collinear and apart still count", {0, 0, 1, 0, 2, 0, 3, 0}, true},
    {"parallel", {0, 0, 1, 0, 0, 1, 1, 1}, false},
    {"touching ends", {0, 0, 1, 1, 1, 1, 2, 0}, true},
    {"apart", {0, 0, 1, 1, 3, 0, 4, -1}, false},
};

TEST(MathHelpers, SegmentsIntersect)
{
    for (const SegmentCase& c : kSegmentCases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(segmentsIntersect(c.p[0], c.p[1], c.p[2], c.p[3], c.p[4], c.p[5], c.p[6], c.p[7]), c.expected);
    }
}

TEST(MathHelpers, ApproachValueArrivesOnceAndStays)
{
    float value = 0.0f;
    EXPECT_FALSE(approachValue(&value, 1.0f, 2.0f, 0.3f));
    EXPECT_FLOAT_EQ(value, 0.6f);
    EXPECT_TRUE(approachValue(&value, 1.0f, 2.0f, 0.3f));
    EXPECT_FLOAT_EQ(value, 1.0f);
    EXPECT_FALSE(approachValue(&value, 1.0f, 2.0f, 0.3f));
    EXPECT_FLOAT_EQ(value, 1.0f);

    float down = 1.0f;
    EXPECT_TRUE(approachValue(&down, 0.0f, 10.0f, 1.0f));
    EXPECT_FLOAT_EQ(down, 0.0f);
}

} // namespace
