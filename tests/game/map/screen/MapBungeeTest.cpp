/*
 * Checks the band a map line is drawn as, first from its vertex and colour arrays and then from
 * rendered pixels. Each test builds a line from connection points, the counts of undrawn points at
 * its head and tail, and a kind that selects the half-width and colour table. A point holds x, y
 * and a pack index, with -1 where it has no pack. The helpers unpack the flat arrays into single
 * vertices, so the tests can address a corner by segment number.
 */
#include "game/map/screen/MapBungee.h"

#include "nxkit/core/ZAutoreleasePool.h"
#include "tests/ui/render/RenderTest.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace {

constexpr int32_t kMain = MapBungee::MainLine;
constexpr int32_t kSide = MapBungee::SideBranch;

// The line is left to the autorelease pool; the fixtures drain it in TearDown, so a test must not
// keep the pointer beyond its own body.
MapBungee* line(const std::vector<ConnectionPoint>& points, int32_t head, int32_t tail, int32_t kind)
{
    return MapBungee::create()->initWithPoints(points, head, tail, kind);
}

struct Vertex {
    float x;
    float y;
    float r, g, b, a;
};

// Positions take two floats per vertex and colours four, so vertex 3 is read from v[6], v[7] and
// c[12] to c[15]. The index is not checked against the array sizes.
Vertex vertex(const MapBungee* bungee, size_t i)
{
    const std::vector<float>& v = bungee->getVertices();
    const std::vector<float>& c = bungee->getColours();
    return {v[2 * i], v[2 * i + 1], c[4 * i], c[4 * i + 1], c[4 * i + 2], c[4 * i + 3]};
}

// the solid inner start corner of a segment: its third vertex
Vertex segmentStart(const MapBungee* bungee, int32_t segment)
{
    return vertex(bungee, static_cast<size_t>(segment) * MapBungee::kVerticesPerSegment + 2);
}

// Alpha is left out on purpose: the clear outer corners carry the same colour as the solid inner
// ones.
bool sameColour(const Vertex& v, const RGBAColor& c)
{
    constexpr float kTolerance = 1e-4f;
    return std::fabs(v.r - c.r) < kTolerance && std::fabs(v.g - c.g) < kTolerance &&
           std::fabs(v.b - c.b) < kTolerance;
}

class MapBungeeTest : public ::testing::Test {
protected:
    void TearDown() override { ZAutoreleasePool::drain(); }
};

} // namespace

TEST_F(MapBungeeTest, TwoPointsMakeTwelveSegmentsOfSolidMiddleAndClearEdges)
{
    // Two points make one span, and the line is level at y = 100, so a vertex's distance from 100
    // is its distance from the middle of the band.
    MapBungee* bungee = line({{0, 100, 0}, {300, 100, 0}}, 0, 0, kMain);
    ASSERT_EQ(bungee->getSegmentCount(), MapBungee::kSamplesPerSpan);
    const RGBAColor pale = MapBungee::packColour(kMain, 0);
    for (size_t i = 0; i < bungee->getVertices().size() / 2; ++i) {
        const Vertex v = vertex(bungee, i);
        EXPECT_TRUE(sameColour(v, pale)) << i;
        const float offset = std::fabs(v.y - 100.0f);
        // outer corners lie on the half-width and are clear; inner ones a unit inside and solid
        if (v.a == 0.0f)
            EXPECT_NEAR(offset, MapBungee::halfWidth(kMain), 1e-3f) << i;
        else
            EXPECT_NEAR(offset, MapBungee::halfWidth(kMain) - 1.0f, 1e-3f) << i;
    }
}

TEST_F(MapBungeeTest, HeadAndTailPointsBendTheCurveButAreNotDrawn)
{
    // Seven points 100 apart in a zigzag. Leaving out two at each end keeps the part from x = 200
    // to x = 400, while the curve is still shaped by all seven.
    const std::vector<ConnectionPoint> points{
        {0, 0, 0}, {100, 20, 0}, {200, 0, 0}, {300, 20, 0}, {400, 0, 0}, {500, 20, 0}, {600, 0, 0}};
    MapBungee* bungee = line(points, 2, 2, kMain);
    const std::vector<float>& v = bungee->getVertices();
    float left = v[0];
    float right = v[0];
    // Steps over x, y pairs and looks at x alone.
    for (size_t i = 0; i < v.size(); i += 2) {
        left = std::min(left, v[i]);
        right = std::max(right, v[i]);
    }
    // the drawn range runs from the third point to the third-last, each within 0.01 of the curve
    EXPECT_GT(left, 200.0f - 0.02f * 600.0f - MapBungee::halfWidth(kMain));
    EXPECT_LT(left, 200.0f);
    EXPECT_LT(right, 400.0f + 0.02f * 600.0f + MapBungee::halfWidth(kMain));
    // For the count below, two drawn spans give 24 samples over the whole curve; two of its six
    // spans are kept, which leaves 24 * 2 / 6 = 8 segments.
    EXPECT_GT(right, 400.0f);
    // twelve samples per drawn span spread over the whole curve of six spans; the middle two spans keep theirs
    EXPECT_EQ(bungee->getSegmentCount(), (2 * MapBungee::kSamplesPerSpan) * 2 / 6);
    // The element's box covers the undrawn ends too: it starts at the first point, not the third,
    // and adds the half-width and 20 units on each side.
    EXPECT_FLOAT_EQ(bungee->x, 0.0f - MapBungee::halfWidth(kMain) - 20.0f);
    EXPECT_FLOAT_EQ(bungee->width, 600.0f + 2.0f * (MapBungee::halfWidth(kMain) + 20.0f));
}

TEST_F(MapBungeeTest, AroundAGateTheColourBlendsFromOnePackToTheNext)
{
    // The middle point is the gate: it has no pack, so the colour has to run from pack 0 to pack 1
    // across both spans.
    MapBungee* bungee = line({{0, 0, 0}, {100, 0, -1}, {200, 0, 1}}, 0, 0, kMain);
    const RGBAColor from = MapBungee::packColour(kMain, 0);
    const RGBAColor to = MapBungee::packColour(kMain, 1);
    const int32_t segments = bungee->getSegmentCount();
    ASSERT_EQ(segments, 2 * MapBungee::kSamplesPerSpan);
    for (int32_t k = 0; k < segments; ++k) {
        // The blend is linear in the segment number: of 24 segments, number 0 has the pure first
        // colour, number 12 an even mix, and number 23 is still 1/24 short of the second colour.
        const float u = static_cast<float>(k) / static_cast<float>(segments);
        const RGBAColor expected{from.r * (1 - u) + to.r * u, from.g * (1 - u) + to.g * u,
                                 from.b * (1 - u) + to.b * u, 1.0f};
        EXPECT_TRUE(sameColour(segmentStart(bungee, k), expected)) << "segment " << k;
    }
}

// One line and the colour expected at the start of its last segment.
struct PackCase {
    const char* name;
    std::vector<ConnectionPoint> points;
    int32_t kind;
    RGBAColor expected;
};

TEST_F(MapBungeeTest, ColourTakesThePackOfTheNearestLevel)
{
    const PackCase cases[] = {
        {"a side chain ending in a chest takes the level two points before",
         {{0, 0, 3}, {100, 0, -1}, {200, 0, -1}},
         kSide,
         MapBungee::packColour(kSide, 3)},
        {"a chain without a level is black", {{0, 0, -1}, {100, 0, -1}}, kMain, RGBAColor{0, 0, 0, 1}},
        {"a pack beyond the tables is black", {{0, 0, 9}, {100, 0, 9}}, kMain, RGBAColor{0, 0, 0, 1}},
        {"the main line's table", {{0, 0, 6}, {100, 0, 6}}, kMain, RGBAColor{1.0f, 1.0f, 143 / 255.0f, 1}},
        {"the side branches' table", {{0, 0, 0}, {100, 0, 0}}, kSide, RGBAColor{70 / 255.0f, 187 / 255.0f, 73 / 255.0f, 1}},
    };
    // The last segment is the telling one for the chest case: its end points have no pack, so the
    // colour must have been carried over from the level at the start.
    for (const PackCase& c : cases) {
        MapBungee* bungee = line(c.points, 0, 0, c.kind);
        ASSERT_GT(bungee->getSegmentCount(), 0) << c.name;
        EXPECT_TRUE(sameColour(segmentStart(bungee, bungee->getSegmentCount() - 1), c.expected)) << c.name;
    }
}

TEST_F(MapBungeeTest, SegmentsJoinWithoutGaps)
{
    // The bend at the middle point turns the segments against each other, which is where
    // separately computed corners would drift apart.
    MapBungee* bungee = line({{0, 0, 0}, {100, 60, 0}, {200, 0, 0}}, 0, 0, kMain);
    // Starts at 1 because the first segment has no predecessor to meet.
    for (int32_t k = 1; k < bungee->getSegmentCount(); ++k) {
        const size_t previous = static_cast<size_t>(k - 1) * MapBungee::kVerticesPerSegment;
        const size_t next = static_cast<size_t>(k) * MapBungee::kVerticesPerSegment;
        // the previous end-top corner is this segment's start-top corner
        const Vertex endTop = vertex(bungee, previous + 1);
        const Vertex startTop = vertex(bungee, next);
        EXPECT_NEAR(endTop.x, startTop.x, 1e-3f) << k;
        EXPECT_NEAR(endTop.y, startTop.y, 1e-3f) << k;
    }
}

class MapBungeeRenderTest : public RenderTest {
protected:
    void TearDown() override
    {
        // Drained first, so the line is released before the base class takes its render setup
        // down.
        ZAutoreleasePool::drain();
        RenderTest::TearDown();
    }
};

// A side band across the 64 × 64 area: solid in the middle, clear outside, a soft unit at each edge.
TEST_F(MapBungeeRenderTest, BandIsSolidInsideAndSoftAtItsEdges)
{
    // The points lie 20 units beyond both sides of the area, so the ends of the band stay out of
    // the picture.
    MapBungee* bungee = line({{-20, 32, 0}, {84, 32, 0}}, 0, 0, kSide);
    bungee->calculateDrawPosition(false);
    bungee->draw();
    const RGBAColor green = MapBungee::packColour(kSide, 0);
    // Adding 0.5 before the cast rounds to the nearest byte instead of cutting off the fraction.
    const Pixel solid{static_cast<uint8_t>(green.r * 255 + 0.5f), static_cast<uint8_t>(green.g * 255 + 0.5f),
                      static_cast<uint8_t>(green.b * 255 + 0.5f), 255};
    EXPECT_PIXEL(readPixel(32, 32), solid, 2);
    // Row 20 is about 12 units from the middle and still solid; rows 5 and 60 below are more than
    // 26 units away, beyond the half-width.
    EXPECT_PIXEL(readPixel(32, 20), solid, 2);
    EXPECT_PIXEL(readPixel(32, 5), (Pixel{0, 0, 0, 0}), 0);
    EXPECT_PIXEL(readPixel(32, 60), (Pixel{0, 0, 0, 0}), 0);
    // the band ends at 32 ± 18.2; the centre of pixel row 49 lies on its one-unit ramp
    const Pixel edge = readPixel(32, 49);
    EXPECT_GT(edge.g, 0);
    EXPECT_LT(edge.g, solid.g);
}
