/*
 * Builds open and closed curves through a few given points and compares positions, tangents,
 * angles and lengths with values worked out by hand. Each curve must go through initWithPoints
 * before it is asked anything. The parameter runs from 0 to 1 over the whole curve and is shared
 * out by the straight distances between neighbouring points, whose sum is the expected length.
 * Past 1 an open curve holds its last point, while a closed one wraps round. A table of degenerate
 * inputs then runs through both kinds with the same checks.
 */
#include "game/widgets/AkimaSpline.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

namespace {

using Points = std::vector<Vector>;

// The tolerance is absolute and applies to each coordinate on its own; passing 0 demands exact
// equality.
void expectPoint(Vector actual, Vector expected, float tolerance = 1e-3f)
{
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
}

bool isFinite(Vector p)
{
    return std::isfinite(p.x) && std::isfinite(p.y);
}

TEST(AkimaSpline, TwoPointsMakeAStraightLine)
{
    AkimaSpline spline;
    spline.initWithPoints({{0, 0}, {100, 0}});
    EXPECT_EQ(spline.getLength(), 100.0f);
    // For an open curve the count equals the number of points kept, not the number of gaps between
    // them: two points give 2.
    EXPECT_EQ(spline.getSegmentCount(), 2);
    expectPoint(spline.getPoint(0.25f), {25, 0});
    expectPoint(spline.getPoint(0.0f), {0, 0});
    expectPoint(spline.getPoint(1.0f), {100, 0});
    expectPoint(spline.getTangent(0.5f), {1, 0});
    EXPECT_EQ(spline.getAngle(0.5f), 0.0f);
}

TEST(AkimaSpline, ThreePointsPassTheMiddleOneHalfway)
{
    AkimaSpline spline;
    spline.initWithPoints({{0, 0}, {100, 0}, {100, 100}});
    EXPECT_EQ(spline.getLength(), 200.0f);
    expectPoint(spline.getPoint(0.5f), {100, 0});
    expectPoint(spline.getPoint(1.0f), {100, 100});
    // The middle point lies at 100 / 200 = 0.5 and the last at 200 / 200 = 1; one more 1 closes
    // the list.
    EXPECT_EQ(computeNormalizedLengths(spline), (std::vector<float>{0.0f, 0.5f, 1.0f, 1.0f}));
}

TEST(AkimaSpline, OvershootsNearSharpBends)
{
    AkimaSpline spline;
    spline.initWithPoints({{0, 0}, {100, 0}, {100, 100}, {0, 100}, {0, 200}, {50, 250}});
    // The length is 4 × 100 + 70.71 = 470.71, so 0.2 lies 94.14 along the first segment. Both ends
    // of that segment have y = 0, yet the curve dips to -2.76 as it prepares for the bend.
    expectPoint(spline.getPoint(0.2f), {96.9f, -2.76f}, 0.05f);
    expectPoint(spline.getPoint(1.0f), {50, 250});
}

TEST(AkimaSpline, ParameterOnASegmentStartUsesTheEarlierSegment)
{
    AkimaSpline spline;
    spline.initWithPoints({{0, 0}, {100, 0}, {100, 100}, {0, 100}, {0, 200}, {50, 250}});
    // The third segment starts 200 along the path, so t is about 200 / 470.71 = 0.425, rounded to
    // float.
    const float t = static_cast<float>(spline.xSegments[2].s0 / spline.getLength());
    // the earlier segment evaluated at its far end: the shared point up to rounding
    expectPoint(spline.getPoint(t), {100, 100}, 1e-2f);
}

TEST(AkimaSpline, TurnAngleWrapsIntoHalfTurns)
{
    AkimaSpline spline;
    spline.initWithPoints({{0, 0}, {100, 0}, {100, 100}});
    const float turn = spline.getTurnAngle(0.5f, 0.25f);
    EXPECT_GT(turn, 0.5f) << "the curve turns towards +y";
    EXPECT_LT(turn, 3.1416f);
    CycleAkimaSpline loop;
    loop.initWithPoints({{0, 0}, {100, 0}, {100, 100}, {0, 100}});
    // The direction makes a full turn round the loop, so a plain difference of two angles could be
    // off by a whole turn somewhere. The limit is just above pi to let an exact half turn pass.
    for (float t = 0.0f; t < 1.0f; t += 0.05f) {
        const float r = loop.getTurnAngle(t, 0.05f);
        EXPECT_LE(std::fabs(r), 3.1416f) << t;
    }
}

TEST(CycleAkimaSpline, BothWindingsGiveTheSameLoop)
{
    // The second order walks the same square backwards from the same corner. The expected points
    // do not change with it: 0.25 must give (100, 0) even where (0, 100) was listed second.
    const Points orders[] = {
        {{0, 0}, {100, 0}, {100, 100}, {0, 100}},
        {{0, 0}, {0, 100}, {100, 100}, {100, 0}},
    };
    for (const Points& order : orders) {
        CycleAkimaSpline spline;
        spline.initWithPoints(order);
        EXPECT_EQ(spline.getLength(), 400.0f);
        expectPoint(spline.getPoint(0.0f), {0, 0});
        expectPoint(spline.getPoint(0.25f), {100, 0});
        expectPoint(spline.getPoint(0.5f), {100, 100});
        expectPoint(spline.getPoint(0.75f), {0, 100});
        expectPoint(spline.getPoint(1.0f), {0, 0});
        expectPoint(spline.getPoint(1.25f), {100, 0});
        // Negative parameters wrap upwards: -0.75 + 1 = 0.25.
        expectPoint(spline.getPoint(-0.75f), {100, 0});
        EXPECT_EQ(computeNormalizedLengths(spline), (std::vector<float>{0.0f, 0.25f, 0.5f, 0.75f, 1.0f}));
    }
}

TEST(CycleAkimaSpline, SeenAsAnOpenSplineStillEvaluatesClosed)
{
    CycleAkimaSpline loop;
    // Calls through the base reference must still reach the closed curve's behaviour. An open
    // curve would hold (0, 100) at 1.25; this one wraps to 0.25.
    AkimaSpline& spline = loop;
    spline.initWithPoints({{0, 0}, {100, 0}, {100, 100}, {0, 100}});
    expectPoint(spline.getPoint(1.25f), {100, 0});
}

// Inputs the curve cannot take as they are: each must still give finite points.
struct FaultCase {
    const char* name;
    bool closed;
    Points points;
    int32_t segments;
    // Zero stands for a curve shrunk to a single point and is compared exactly.
    float length;
};

// Repeated points count once, so the closed row with duplicates everywhere keeps three corners:
// 100 + 100 + 141.42 = 341.42. Two distinct points cannot form a loop and give one segment of
// length 0. In the long path the last step of 0.3 vanishes when added to 4e7 as a float, so its
// end point is dropped as well. The point at 3e38 is finite but is still dropped with the infinite
// and NaN ones.
const FaultCase kFaultCases[] = {
    {"open: consecutive duplicate", false, {{0, 0}, {0, 0}, {100, 0}}, 2, 100.0f},
    {"open: duplicate in the middle", false, {{0, 0}, {100, 0}, {100, 0}, {100, 100}}, 3, 200.0f},
    {"open: one point", false, {{5, 7}}, 1, 0.0f},
    {"open: all the same point", false, {{5, 7}, {5, 7}, {5, 7}}, 1, 0.0f},
    {"open: nothing", false, {}, 1, 0.0f},
    {"closed: closing copy of the first", true, {{0, 0}, {100, 0}, {100, 100}, {0, 100}, {0, 0}}, 4, 400.0f},
    {"closed: two distinct points", true, {{5, 7}, {10, 7}, {10, 7}}, 1, 0.0f},
    {"closed: duplicates everywhere", true, {{0, 0}, {0, 0}, {100, 0}, {100, 0}, {100, 100}, {0, 0}}, 3, 341.42136f},
    {"open: a step lost in the rounding of a long path",
     false,
     {{0, 0}, {1e7f, 0}, {0, 0}, {1e7f, 0}, {0, 0}, {0.3f, 0}},
     5,
     4e7f},
    {"open: infinite and huge points dropped",
     false,
     {{0, 0}, {std::numeric_limits<float>::infinity(), 0}, {100, 0}, {3e38f, 1}, {std::nanf(""), 2}},
     2,
     100.0f},
};

TEST(AkimaSpline, UnusablePointsAreDroppedAndEveryPointIsFinite)
{
    for (const FaultCase& c : kFaultCases) {
        SCOPED_TRACE(c.name);
        CycleAkimaSpline loop;
        AkimaSpline open;
        AkimaSpline& spline = c.closed ? static_cast<AkimaSpline&>(loop) : open;
        spline.initWithPoints(c.points);
        EXPECT_EQ(spline.getSegmentCount(), c.segments);
        if (c.length > 0.0f)
            EXPECT_FLOAT_EQ(spline.getLength(), c.length);
        else
            EXPECT_EQ(spline.getLength(), 0.0f);
        // The range reaches half a curve beyond either end, so holding and wrapping are tried on
        // each row too.
        for (float t = -0.5f; t <= 1.5f; t += 0.01f) {
            EXPECT_TRUE(isFinite(spline.getPoint(t))) << t;
            EXPECT_TRUE(isFinite(spline.getTangent(t))) << t;
        }
        // In the rows of length 0, dividing by the total length would give NaN here.
        for (float l : computeNormalizedLengths(spline))
            EXPECT_TRUE(std::isfinite(l));
    }
}

TEST(AkimaSpline, SinglePointCurveStandsStill)
{
    AkimaSpline spline;
    spline.initWithPoints({{5, 7}, {5, 7}});
    expectPoint(spline.getPoint(0.5f), {5, 7}, 0.0f);
    // A curve without direction reports a zero tangent, not the NaN that normalizing a zero vector
    // would give.
    expectPoint(spline.getTangent(0.5f), {0, 0}, 0.0f);
    EXPECT_EQ(spline.getAngle(0.5f), 0.0f);
}

TEST(AkimaSpline, OpenCurveHoldsItsLastPointBeyondOne)
{
    AkimaSpline spline;
    spline.initWithPoints({{0, 0}, {100, 0}, {100, 100}, {0, 100}, {0, 200}, {50, 250}});
    expectPoint(spline.getPoint(1.5f), {50, 250});
    expectPoint(spline.getPoint(1e30f), {50, 250});
}

TEST(CycleAkimaSpline, HugeParameterWrapsWithoutStepping)
{
    CycleAkimaSpline spline;
    spline.initWithPoints({{0, 0}, {100, 0}, {100, 100}, {0, 100}});
    // stepping such a float by 1 never changes it; each call must come back
    expectPoint(spline.getPoint(8388609.0f), {0, 0});
    // Floats of this size are all whole numbers, so the wrapped parameter is 0 and the first
    // corner comes back.
    expectPoint(spline.getPoint(-1e30f), {0, 0});
    // Only the return of the call matters here; the point is not checked.
    spline.getPoint(std::numeric_limits<float>::infinity());
}

TEST(AkimaSpline, InitAgainReplacesTheCurve)
{
    AkimaSpline spline;
    spline.initWithPoints({{0, 0}, {100, 0}, {100, 100}});
    // The second call must discard the first three points; had they stayed, both the count and the
    // length would be larger.
    spline.initWithPoints({{0, 0}, {0, 50}});
    EXPECT_EQ(spline.getSegmentCount(), 2);
    EXPECT_EQ(spline.getLength(), 50.0f);
    expectPoint(spline.getPoint(1.0f), {0, 50});
}

} // namespace
