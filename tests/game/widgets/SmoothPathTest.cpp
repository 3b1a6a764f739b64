/*
 * Builds open and closed paths from text or from attribute dictionaries and compares their
 * corners, samples, triangles and log lines with worked-out numbers. Coordinates are doubled and
 * path texts follow an implied origin; the points feed a spline, the spline is sampled into an
 * outline, and a closed outline goes on to triangulatePolygon. World values are the same points
 * divided by 200. The last tests call the triangulation and its area and point helpers directly.
 */
#include "game/widgets/SmoothCyclePath.h"
#include "game/widgets/SmoothPath.h"
#include "game/widgets/Triangulation.h"

#include "nxkit/core/Log.h"
#include "nxkit/core/ZAutoreleasePool.h"
#include "nxkit/core/ZDictionary.h"
#include "nxkit/core/ZString.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace {

using Points = std::vector<Vector>;

// Numbers are passed as text too, so the tests also cover their parsing. The strings and the
// dictionary are left to the autorelease pool, which the fixture drains.
ZDictionary* attributes(const std::vector<std::pair<const char*, const char*>>& pairs)
{
    ZDictionary* dictionary = ZDictionary::create();
    for (const auto& [key, value] : pairs)
        dictionary->setObjectForKey(ZString::createWithCString(value), ZString::createWithCString(key));
    return dictionary;
}

void expectPoints(const Points& actual, const Points& expected, float tolerance = 1e-3f)
{
    // A size mismatch must stop the helper here, or the loop could index past the shorter list.
    // ASSERT leaves only this function, so the calling test goes on.
    ASSERT_EQ(actual.size(), expected.size());
    for (size_t i = 0; i < actual.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_NEAR(actual[i].x, expected[i].x, tolerance);
        EXPECT_NEAR(actual[i].y, expected[i].y, tolerance);
    }
}

// Listens for as long as it lives: the destructor removes the observer, so the log keeps no
// pointer to a dead collector. It must be made before the path whose lines it is to catch, and it
// keeps messages of every level.
struct LogCollector : NX3::ILogMessagesObserver {
    LogCollector() { NX3::Log::instance().addObserver(this); }
    ~LogCollector() override { NX3::Log::instance().removeObserver(this); }
    void onMessage(NX3::LogLevel, const std::string&, const std::string& message) override
    {
        messages.push_back(message);
    }
    std::vector<std::string> messages;
};

class SmoothPathTest : public testing::Test {
protected:
    void TearDown() override { ZAutoreleasePool::drain(); }
};

TEST_F(SmoothPathTest, RectangleIsANormalisedFourCornerOutline)
{
    // Width 10 is doubled to 20, so x runs from -10 to 10, and height 20 to 40, so y runs from -20
    // to 20. The centre (10, 20) is where the middle lay before the corners were shifted around
    // the origin.
    SmoothCyclePath path;
    ASSERT_EQ(path.initWithDictionary(
                  attributes({{"shapeType", "rectangle"}, {"width", "10"}, {"height", "20"}, {"x", "5"}, {"y", "5"}})),
              &path);
    EXPECT_EQ(path.getPosition().x, 10.0f);
    EXPECT_EQ(path.getPosition().y, 10.0f);
    EXPECT_EQ(path.centre.x, 10.0f);
    EXPECT_EQ(path.centre.y, 20.0f);
    EXPECT_EQ(path.getSmoothFactor(), 1);
    const Points corners{{-10, -20}, {10, -20}, {10, 20}, {-10, 20}};
    expectPoints(path.getPoints(), corners);
    // The first triangle has corner 0 as its tip, between its neighbours 3 and 1; the remaining
    // corners 1, 2 and 3 make the second.
    expectPoints(path.getTriangles(), {{-10, 20}, {-10, -20}, {10, -20}, {10, -20}, {10, 20}, {-10, 20}});
    // World triangles do not include the position: 10 / 200 is 0.05, and adding the world position
    // would raise every x by another 0.05.
    expectPoints(path.getWorldTriangles(),
                 {{-0.05f, 0.1f}, {-0.05f, -0.1f}, {0.05f, -0.1f}, {0.05f, -0.1f}, {0.05f, 0.1f}, {-0.05f, 0.1f}},
                 1e-5f);
    expectPoints(path.getWorldPoints(), {{-0.05f, -0.1f}, {0.05f, -0.1f}, {0.05f, 0.1f}, {-0.05f, 0.1f}}, 1e-5f);
    EXPECT_FLOAT_EQ(path.getWorldPosition().x, 0.05f);
}

TEST_F(SmoothPathTest, CircleHasSixteenPointsAtTwiceTheRadius)
{
    SmoothCyclePath path;
    ASSERT_NE(path.initWithDictionary(attributes({{"shapeType", "circle"}, {"radius", "5"}})), nullptr);
    const Points outline = path.getPoints();
    ASSERT_EQ(outline.size(), 16u);
    EXPECT_NEAR(outline[0].x, 10.0f, 1e-4f);
    EXPECT_NEAR(outline[0].y, 0.0f, 1e-4f);
    for (Vector p : outline)
        EXPECT_NEAR(std::hypot(p.x, p.y), 10.0f, 1e-3f);
    // A simple outline of n points is cut into n - 2 triangles, and the list holds three points
    // for each: 14 * 3 = 42.
    EXPECT_EQ(path.getTriangles().size(), 14u * 3u);
}

TEST_F(SmoothPathTest, PolygonWithoutSmoothFactorHasNoOutline)
{
    SmoothCyclePath path;
    // The rectangle gets a factor of 1 by itself, but a polygon needs the smoothFactor entry. The
    // origin and the two given points still make a closed spline of three segments.
    ASSERT_NE(path.initWithDictionary(attributes({{"shapeType", "polygon"}, {"polygon", "10,0,10,10"}})), nullptr);
    EXPECT_TRUE(path.getPoints().empty());
    EXPECT_TRUE(path.getTriangles().empty());
    EXPECT_EQ(path.getSpline().getSegmentCount(), 3) << "the outline exists, only the sampling is empty";
}

TEST_F(SmoothPathTest, SmoothFactorSamplesEveryEdge)
{
    SmoothCyclePath path;
    ASSERT_NE(path.initWithDictionary(attributes(
                  {{"shapeType", "polygon"}, {"polygon", "10,0,10,10,0,10"}, {"smoothFactor", "3"}})),
              nullptr);
    const Points outline = path.getPoints();
    // Four corners, the origin included, times 3 samples make 12. Each edge begins with its
    // corner, so the corners sit at 0, 3, 6 and 9.
    ASSERT_EQ(outline.size(), 12u);
    expectPoints({outline[0], outline[3], outline[6], outline[9]}, {{0, 0}, {20, 0}, {20, 20}, {0, 20}});
}

TEST_F(SmoothPathTest, PathTextBuildsPointsAfterTheOrigin)
{
    SmoothPath* plain = (new SmoothPath())->initWithPath(ZString::createWithCString("10,0,10,10"), false, 0, 0, 0, 0);
    ASSERT_NE(plain, nullptr);
    EXPECT_EQ(plain->getSpline().getSegmentCount(), 3);
    // The argument of getPoint is a place along the whole path: 1 is its end (20, 20), not the
    // second point (20, 0).
    expectPoints({plain->getSpline().getPoint(0), plain->getSpline().getPoint(1)}, {{0, 0}, {20, 20}});
    plain->release();

    SmoothPath* normalised = (new SmoothPath())->initWithPath(ZString::createWithCString("10,0,10,10"), true, 0, 0, 0, 0);
    ASSERT_NE(normalised, nullptr);
    // The centre is the mean of the doubled points (0, 0), (20, 0) and (20, 20). Normalising
    // subtracts it, so the path no longer starts at the origin.
    EXPECT_FLOAT_EQ(normalised->centre.x, 40.0f / 3.0f);
    EXPECT_FLOAT_EQ(normalised->centre.y, 20.0f / 3.0f);
    expectPoints({normalised->getSpline().getPoint(0)}, {{-40.0f / 3.0f, -20.0f / 3.0f}});
    normalised->release();
}

TEST_F(SmoothPathTest, OpenPathAlwaysSamplesThirtyFourPoints)
{
    for (const char* factor : {"0", "1", "10"}) {
        SCOPED_TRACE(factor);
        SmoothPath* path = (new SmoothPath())->initWithDictionary(
            attributes({{"path", "50,0,50,50,0,50"}, {"smoothFactor", factor}, {"x", "3"}}));
        ASSERT_NE(path, nullptr);
        const Points points = path->getPoints();
        EXPECT_EQ(points.size(), 34u);
        EXPECT_EQ(path->getPosition().x, 6.0f);
        expectPoints({points.front()}, {{0, 0}});
        // The text ends at (0, 50), doubled to (0, 100), and the last of the 34 samples must stay
        // more than 0.1 away from that.
        EXPECT_GT(std::hypot(points.back().x, points.back().y - 100.0f), 0.1f) << "the end point is not sampled";
        expectPoints({path->getWorldPoints()[1]}, {{points[1].x / 200.0f, points[1].y / 200.0f}}, 1e-6f);
        path->release();
    }
}

TEST_F(SmoothPathTest, FailedInitialisersFollowTheirOwnershipRules)
{
    SmoothPath* open = new SmoothPath();
    // The extra count keeps the object alive through the failed call, which releases it once: 2
    // becomes 1. Without it the expectations below would read freed memory.
    open->retain();
    EXPECT_EQ(open->initWithPath(nullptr, false, 4, 1, 2, 0), nullptr);
    EXPECT_EQ(open->retainCount, 1) << "the open path gives up its creation count";
    EXPECT_EQ(open->getSmoothFactor(), 4) << "stored before the failure";
    EXPECT_EQ(open->x, 1.0f);
    open->release();

    // This path lives on the stack, so a release down to zero would try to delete memory that did
    // not come from new. A failed closed initialiser therefore returns null and leaves the count
    // alone.
    SmoothCyclePath embedded;
    EXPECT_EQ(embedded.initWithPath(ZString::createWithCString(""), false, 1, 0, 0, 0), nullptr);
    EXPECT_EQ(embedded.retainCount, 1) << "a closed path stays alive";
    for (const char* shape : {"triangle", ""}) {
        SCOPED_TRACE(shape);
        EXPECT_EQ(embedded.initWithDictionary(attributes({{"shapeType", shape}})), nullptr);
    }
    EXPECT_EQ(embedded.initWithDictionary(attributes({})), nullptr);
    EXPECT_EQ(embedded.retainCount, 1);
}

TEST_F(SmoothPathTest, UnpairedLastValueIsIgnoredWithALogLine)
{
    LogCollector log;
    SmoothCyclePath path;
    // Five values make the pairs (10, 0) and (10, 10); the 7 has no partner and is dropped, and
    // the path still loads with the origin as its first corner.
    ASSERT_NE(path.initWithPath(ZString::createWithCString("10,0,10,10,7"), false, 1, 0, 0, 0), nullptr);
    expectPoints(path.getPoints(), {{0, 0}, {20, 0}, {20, 20}});
    ASSERT_EQ(log.messages.size(), 1u);
    EXPECT_NE(log.messages[0].find("odd number of values"), std::string::npos) << log.messages[0];
}

TEST_F(SmoothPathTest, AngleTurnsClosedOutlinesOnly)
{
    SmoothCyclePath turned;
    ASSERT_NE(turned.initWithPath(ZString::createWithCString("10,0,10,10,0,10"), false, 1, 0, 0, 90), nullptr);
    // A quarter turn about the origin takes (x, y) to (-y, x), so (20, 0) becomes (0, 20) and (20,
    // 20) becomes (-20, 20).
    expectPoints(turned.getPoints(), {{0, 0}, {0, 20}, {-20, 20}, {-20, 0}}, 1e-3f);
    SmoothCyclePath wholeTurns;
    // 3600090 is 10000 whole turns plus 90. In radians that is about 62833, where neighbouring
    // floats lie about 0.004 apart, so a float angle with the turns left in could push a corner 20
    // units out past the tolerance of 0.001.
    ASSERT_NE(wholeTurns.initWithPath(ZString::createWithCString("10,0,10,10,0,10"), false, 1, 0, 0, 3600090), nullptr);
    expectPoints(wholeTurns.getPoints(), turned.getPoints(), 1e-3f);
    SmoothPath* open = (new SmoothPath())->initWithPath(ZString::createWithCString("10,0"), false, 0, 0, 0, 90);
    expectPoints({open->getSpline().getPoint(1)}, {{20, 0}});
    open->release();
}

TEST_F(SmoothPathTest, HugeSmoothFactorIsLimited)
{
    SmoothCyclePath path;
    ASSERT_NE(path.initWithDictionary(attributes(
                  {{"shapeType", "polygon"}, {"polygon", "10,0,10,10"}, {"smoothFactor", "2000000000"}})),
              nullptr);
    // The factor is cut to the limit and the path still loads, so the outline has the three
    // corners times that limit.
    EXPECT_EQ(path.getSmoothFactor(), SmoothPath::kMaxSmoothFactor);
    EXPECT_EQ(path.getPoints().size(), 3u * SmoothPath::kMaxSmoothFactor);
}

// "x,y" pairs of a ring of corners, each a little in or out: a simple, jagged outline.
std::string ringText(int32_t corners)
{
    std::string text;
    // Slot 0 of the ring belongs to the implied origin: subtracting 140 from x makes the origin
    // the corner at radius 140 and angle 0. Hence the count starts at 1, the circle is split into
    // corners + 1 parts, and a text of n pairs gives an outline of n + 1 corners.
    for (int32_t i = 1; i <= corners; ++i) {
        const double angle = 2.0 * M_PI * i / (corners + 1);
        const double radius = i % 2 ? 140.0 : 120.0;
        text += std::to_string(radius * std::cos(angle) - 140.0) + "," + std::to_string(radius * std::sin(angle));
        text += i < corners ? "," : "";
    }
    return text;
}

// A path text past the point bound, or with a value that is no finite number, is refused with a
// line; an outline whose samples would pass their bound is smoothed less, with a line.
TEST_F(SmoothPathTest, PathTextsAreBoundedWithALine)
{
    struct Case {
        const char* name;
        std::string text;
        int32_t smoothFactor;
        bool read;
        int32_t usedFactor;
        const char* line;
    };
    const int32_t most = SmoothPath::kMaxPathPoints;
    // 999 pairs and the origin make 1000 corners, so factor 2 meets the bound of 2000 samples
    // exactly. Factor 100 would make 100000, and 2000 / 1000 = 2 is used instead. 1e39 lies beyond
    // the largest float, about 3.4e38. The logged 1001 counts the pairs in the text, without the
    // origin.
    const Case cases[] = {
        {"the most points", ringText(most - 1), 2, true, 2, nullptr},
        {"one point more", ringText(most + 1), 1, false, 0, "Path has 1001 points, more than 1000; refused"},
        {"below a float", "10,0,-1e39,10", 1, false, 0, "Path point -1e39,10 is not a pair of finite numbers; refused"},
        {"beyond a float", "10,0,10,1e39", 1, false, 0, "Path point 10,1e39 is not a pair of finite numbers; refused"},
        {"most points at the largest factor", ringText(most - 1), SmoothPath::kMaxSmoothFactor, true, 2,
         "smoothFactor 100 makes 100000 samples of an outline, more than 2000; 2 is used"},
        {"few points at the largest factor", "10,0,10,10", SmoothPath::kMaxSmoothFactor, true,
         SmoothPath::kMaxSmoothFactor, nullptr},
        // the sample count must not overflow (UBSan's finding)
        {"the lowest factor", ringText(most - 1), INT32_MIN, true, INT32_MIN, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        LogCollector log;
        SmoothCyclePath path;
        const bool read = path.initWithPath(ZString::createWithStdString(c.text), false, c.smoothFactor, 0, 0, 0);
        EXPECT_EQ(read, c.read);
        // A refused path has no factor to compare, so the 0 in those cases is only a filler.
        if (c.read) {
            EXPECT_EQ(path.getSmoothFactor(), c.usedFactor);
        }
        EXPECT_EQ(log.messages, c.line ? std::vector<std::string>{c.line} : std::vector<std::string>{});
    }
}

// The outline at its bounds triangulates whole: n - 2 triangles covering its area.
TEST(Triangulation, TheLargestOutlineIsCutWhole)
{
    SmoothCyclePath path;
    ASSERT_NE(path.initWithPath(ZString::createWithStdString(ringText(SmoothPath::kMaxPathPoints - 1)), false, 2, 0, 0, 0),
              nullptr);
    const Points contour = path.getPoints();
    ASSERT_EQ(contour.size(), 2000u);
    Points triangles;
    ASSERT_TRUE(triangulatePolygon(contour, triangles));
    ASSERT_EQ(triangles.size(), 3 * (contour.size() - 2));
    double area = 0.0;
    // The triangles come out counterclockwise whichever way the contour runs, so their areas are
    // positive and the contour's is taken without its sign. A gap or a triangle turned the wrong
    // way would lower the sum.
    for (size_t i = 0; i < triangles.size(); i += 3)
        area += polygonSignedArea({triangles[i], triangles[i + 1], triangles[i + 2]});
    EXPECT_NEAR(area, std::fabs(polygonSignedArea(contour)), 1e-3 * area);
}

struct TriangulationCase {
    const char* name;
    Points contour;
    bool ok;
    Points triangles;
};

// The pentagon shows why an edge counts as inside: (5, 5) lies on the line from (0, 10) to (10, 0)
// and on the one from (0, 0) to (10, 10), so the first two corners are no ears and cutting starts
// at (10, 10). The self-crossing shape fails but keeps the triangle cut before that.
const TriangulationCase kTriangulationCases[] = {
    {"too few points", {{0, 0}, {10, 0}}, false, {}},
    {"collinear", {{0, 0}, {5, 0}, {10, 0}}, false, {}},
    {"self-crossing quadrilateral", {{0, 0}, {10, 10}, {10, 0}, {0, 10}}, false, {{0, 10}, {10, 0}, {10, 10}}},
    {"concave pentagon",
     {{0, 0}, {10, 0}, {10, 10}, {5, 5}, {0, 10}},
     true,
     {{10, 0}, {10, 10}, {5, 5}, {5, 5}, {0, 10}, {0, 0}, {0, 0}, {10, 0}, {5, 5}}},
    {"clockwise square", {{0, 0}, {0, 10}, {10, 10}, {10, 0}}, true, {{0, 0}, {10, 0}, {10, 10}, {10, 10}, {0, 10}, {0, 0}}},
};

TEST(Triangulation, EarClippingCases)
{
    for (const TriangulationCase& c : kTriangulationCases) {
        SCOPED_TRACE(c.name);
        // The point (99, 99) plays the part of earlier content: results must be appended behind
        // it, even when the call fails. A tolerance of 0 works because the output points are
        // contour points.
        Points triangles{{99, 99}};
        EXPECT_EQ(triangulatePolygon(c.contour, triangles), c.ok);
        Points expected{{99, 99}};
        expected.insert(expected.end(), c.triangles.begin(), c.triangles.end());
        expectPoints(triangles, expected, 0.0f);
    }
}

TEST(Triangulation, AreaAndPointTests)
{
    EXPECT_EQ(polygonSignedArea({{0, 0}, {10, 0}, {10, 10}, {0, 10}}), 100.0f);
    // The same square walked the other way flips the sign: counterclockwise, with y upwards, is
    // positive.
    EXPECT_EQ(polygonSignedArea({{0, 0}, {0, 10}, {10, 10}, {10, 0}}), -100.0f);
    const Vector a{0, 0}, b{10, 0}, c{0, 10};
    EXPECT_TRUE(isPointInTriangle(a, b, c, {2, 2}));
    EXPECT_TRUE(isPointInTriangle(a, b, c, {5, 0})) << "an edge counts as inside";
    EXPECT_TRUE(isPointInTriangle(a, b, c, {0, 0})) << "so does a corner";
    // The slanted edge is x + y = 10, and 6 + 6 = 12 lies beyond it.
    EXPECT_FALSE(isPointInTriangle(a, b, c, {6, 6}));
}

} // namespace
