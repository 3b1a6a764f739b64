/*
 * Runs attribute descriptions, which are lists of string keys and values, through body and fixture
 * creation and checks the Box2D objects that come out. Filter rows are checked on the fixture
 * definition alone, while body rows are built in a fresh world and then stepped. The later tests
 * cover point queries, joint lookup and vector helpers. Lengths in a description are doubled and
 * divided by 200 to give metres, so 100 becomes 1 m, while screen coordinates are only divided by
 * 200.
 */
#include "game/scene/BodyDescription.h"

#include "SceneTestSupport.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

// The world owns the bodies created in it and frees them when this goes out of scope, so the tests
// never destroy a body themselves. Gravity is positive along y, so y grows downwards.
struct World {
    b2World world{b2Vec2(0.0f, 10.0f)};
};

// Walks the body's linked fixture list, since b2Body has no public fixture count. The body must
// not be null.
int fixtureCount(const b2Body* body)
{
    int n = 0;
    for (const b2Fixture* f = body->GetFixtureList(); f; f = f->GetNext())
        ++n;
    return n;
}

} // namespace

// Keys left out must give these values even where Box2D's own defaults differ: b2BodyDef starts
// with a gravity scale of 1 and b2FixtureDef with a friction of 0.2.
TEST(BodyDescription, BareCircleIsAStaticWeightlessBodyAtTheOrigin)
{
    World w;
    b2Body* body = createBodyFromAttributes(&w.world, makeDescription({{"shapeType", "circle"}, {"radius", "10"}}));
    ASSERT_NE(body, nullptr);
    EXPECT_EQ(body->GetType(), b2_staticBody);
    EXPECT_EQ(body->GetPosition(), b2Vec2(0.0f, 0.0f));
    EXPECT_EQ(body->GetGravityScale(), 0.0f);
    ASSERT_EQ(fixtureCount(body), 1);
    const b2Fixture* fixture = body->GetFixtureList();
    // 10 doubled is 20, and 20 / 200 is 0.1 m.
    EXPECT_FLOAT_EQ(fixture->GetShape()->m_radius, 0.1f);
    EXPECT_EQ(fixture->GetFriction(), 0.0f);
    EXPECT_EQ(fixture->GetDensity(), 0.0f);
}

// x goes from 100 to 100 * 2 / 200 = 1 m and y from 50 to 0.5 m, while 90 degrees become pi / 2
// radians.
TEST(BodyDescription, PositionIsDoubledAndAngleInDegrees)
{
    World w;
    b2Body* body = createBodyFromAttributes(
        &w.world, makeDescription({{"shapeType", "circle"}, {"x", "100"}, {"y", "50"}, {"angle", "90"}}));
    ASSERT_NE(body, nullptr);
    EXPECT_FLOAT_EQ(body->GetPosition().x, 1.0f);
    EXPECT_FLOAT_EQ(body->GetPosition().y, 0.5f);
    EXPECT_FLOAT_EQ(body->GetAngle(), static_cast<float>(M_PI / 2));
}

struct FilterCase {
    const char* name;
    std::vector<std::pair<std::string, std::string>> keys;
    uint16_t category;
    uint16_t mask;
};

// The category key is a bit number: 2 gives 1 << 2 = 0x0004. "not like me" clears that bit from
// the full mask, giving 0xFFFB, and excluding 0 and 1 clears 0x0001 and 0x0002 too, giving 0xFFF8.
// Bit 20 does not fit the 16-bit field and leaves 0, while 33 modulo 32 is 1 and gives 0x0002.
const FilterCase kFilterCases[] = {
    {"defaults", {}, 0x0001, 0xFFFF},
    {"not like me", {{"filter.category", "2"}, {"filter.collideWith", "not like me"}}, 0x0004, 0xFFFB},
    {"not like me, excluding 0 and 1",
     {{"filter.category", "2"}, {"filter.collideWith", "not like me"}, {"filter.excludeCategories", "0,1"}},
     0x0004,
     0xFFF8},
    {"like me", {{"filter.category", "3"}, {"filter.collideWith", "like me"}}, 0x0008, 0x0008},
    {"category beyond 16 bits", {{"filter.category", "20"}}, 0x0000, 0xFFFF},
    {"category taken modulo 32", {{"filter.category", "33"}}, 0x0002, 0xFFFF},
    {"unknown collideWith", {{"filter.collideWith", "everyone"}}, 0x0001, 0xFFFF},
};

TEST(BodyDescription, FilterKeys)
{
    for (const FilterCase& c : kFilterCases) {
        SCOPED_TRACE(c.name);
        const b2FixtureDef def = fixtureDefFromDescription(makeDescription(c.keys));
        EXPECT_EQ(def.filter.categoryBits, c.category);
        EXPECT_EQ(def.filter.maskBits, c.mask);
        // In Box2D's default filtering a group of 0 leaves the decision to the category and mask
        // bits.
        EXPECT_EQ(def.filter.groupIndex, 0);
    }
}

struct BodyCase {
    const char* name;
    std::vector<std::pair<std::string, std::string>> keys;
    // False means creation returns null; the type and fixture count of such a row are not
    // compared.
    bool hasBody;
    b2BodyType type;
    int fixtures;
};

// A polygon's text leaves out its first corner, the origin: three pairs make a square, which is
// split into two triangles and so two fixtures, and the single pair "20,0" makes only two corners.
// Outlines without usable triangles still give a body, just one with no fixtures. The body type is
// matched by case, so "Dynamic" stays static.
const BodyCase kBodyCases[] = {
    {"rectangle", {{"shapeType", "rectangle"}, {"width", "50"}, {"height", "20"}}, true, b2_staticBody, 1},
    {"Dynamic in another case", {{"shapeType", "circle"}, {"body_type", "Dynamic"}}, true, b2_staticBody, 1},
    {"dynamic", {{"shapeType", "circle"}, {"body_type", "dynamic"}, {"radius", "5"}}, true, b2_dynamicBody, 1},
    {"kinematic", {{"shapeType", "circle"}, {"body_type", "kinematic"}}, true, b2_kinematicBody, 1},
    {"no shape type", {{"radius", "10"}}, false, b2_staticBody, 0},
    {"unknown shape type", {{"shapeType", "hexagon"}}, false, b2_staticBody, 0},
    {"box without area", {{"shapeType", "rectangle"}, {"width", "0"}, {"height", "20"}}, true, b2_staticBody, 0},
    {"negative damping reads as 0",
     {{"shapeType", "circle"}, {"body_type", "dynamic"}, {"linearDamping", "-2"}, {"angularDamping", "-1"}},
     true,
     b2_dynamicBody,
     1},
    {"not-a-number position reads as 0", {{"shapeType", "circle"}, {"x", "nan"}, {"angle", "inf"}}, true,
     b2_staticBody, 1},
    {"polygon square", {{"shapeType", "polygon"}, {"polygon", "20,0,20,20,0,20"}}, true, b2_staticBody, 2},
    {"polygon with a trailing value", {{"shapeType", "polygon"}, {"polygon", "20,0,20,20,0,20,7"}}, true,
     b2_staticBody, 2},
    {"polygon without text", {{"shapeType", "polygon"}}, true, b2_staticBody, 0},
    {"polygon of two corners", {{"shapeType", "polygon"}, {"polygon", "20,0"}}, true, b2_staticBody, 0},
    {"polygon on one line", {{"shapeType", "polygon"}, {"polygon", "10,0,20,0,30,0"}}, true, b2_staticBody, 0},
    // a sliver among good triangles: the sliver is skipped, the others keep their fixtures
    {"polygon with a sliver", {{"shapeType", "polygon"}, {"polygon", "20,0,20,20,0,20,0,0.0001"}}, true,
     b2_staticBody, 2},
};

TEST(BodyDescription, Bodies)
{
    for (const BodyCase& c : kBodyCases) {
        SCOPED_TRACE(c.name);
        World w;
        b2Body* body = createBodyFromAttributes(&w.world, makeDescription(c.keys));
        // Unequal values end the whole test here, so later rows do not run; a row that expects
        // null passes and is skipped below.
        ASSERT_EQ(body != nullptr, c.hasBody);
        if (!body)
            continue;
        EXPECT_EQ(body->GetType(), c.type);
        EXPECT_EQ(fixtureCount(body), c.fixtures);
        EXPECT_TRUE(body->GetPosition().IsValid());
        EXPECT_GE(body->GetLinearDamping(), 0.0f);
        EXPECT_GE(body->GetAngularDamping(), 0.0f);
        for (int i = 0; i < 10; ++i)
            w.world.Step(1.0f / 60.0f, 15, 30);
    }
}

// A width of 50 is 50 * 2 / 200 = 0.5 m across, so the corners lie 0.25 m either side of the
// body's origin, and 0.1 m for the height of 20.
TEST(BodyDescription, RectangleHalfExtents)
{
    World w;
    b2Body* body = createBodyFromAttributes(
        &w.world, makeDescription({{"shapeType", "rectangle"}, {"width", "50"}, {"height", "20"}}));
    const auto* box = static_cast<const b2PolygonShape*>(body->GetFixtureList()->GetShape());
    ASSERT_EQ(box->m_count, 4);
    for (int i = 0; i < 4; ++i) {
        EXPECT_FLOAT_EQ(std::fabs(box->m_vertices[i].x), 0.25f);
        EXPECT_FLOAT_EQ(std::fabs(box->m_vertices[i].y), 0.1f);
    }
}

TEST(BodyDescription, PointQueries)
{
    World w;
    // two overlapping circles of 0.1 m at 0 and 0.05 m
    createBodyAt(&w.world, makeDescription({{"shapeType", "circle"}, {"radius", "10"}}), 0.0f, 0.0f);
    // At x = 0.02 the point is 0.02 m from the first centre and 0.03 m from this one, inside both
    // radii.
    createBodyAt(&w.world, makeDescription({{"shapeType", "circle"}, {"radius", "10"}}), 0.05f, 0.0f);
    EXPECT_NE(queryFixtureAtPoint(&w.world, 0.02f, 0.0f), nullptr);
    EXPECT_EQ(queryFixturesAtPoint(&w.world, 0.02f, 0.0f).size(), 2u);
    // Screen x 4 / 200 is the same 0.02 m.
    EXPECT_EQ(queryFixturesAtScreenPoint(&w.world, 4.0f, 0.0f).size(), 2u);
    EXPECT_EQ(queryFixtureAtPoint(&w.world, 0.5f, 0.5f), nullptr);
    // 100 / 200 is 0.5 m, past the right edge of the second circle at 0.15 m.
    EXPECT_EQ(queryFixtureAtScreenPoint(&w.world, 100.0f, 0.0f), nullptr);
}

TEST(BodyDescription, FindJointToBody)
{
    World w;
    b2Body* a = createBodyAt(&w.world, makeDescription({{"shapeType", "circle"}}), 0.0f, 0.0f);
    b2Body* b = createBodyAt(&w.world, makeDescription({{"shapeType", "circle"}}), 1.0f, 0.0f);
    b2Body* c = createBodyAt(&w.world, makeDescription({{"shapeType", "circle"}}), 2.0f, 0.0f);
    EXPECT_EQ(findJointToBody(a, b), nullptr);
    b2DistanceJointDef def;
    def.bodyA = a;
    def.bodyB = b;
    b2Joint* first = w.world.CreateJoint(&def);
    b2Joint* second = w.world.CreateJoint(&def);
    // This joint becomes the head of a's joint list, so the lookup for b has to go past a joint
    // that leads to another body.
    def.bodyB = c;
    w.world.CreateJoint(&def);
    // Box2D lists the newest joint first
    EXPECT_EQ(findJointToBody(a, b), second);
    EXPECT_NE(findJointToBody(a, b), first);
    // b and c are both joined to a, but no joint links them directly.
    EXPECT_EQ(findJointToBody(b, c), nullptr);
}

TEST(BodyDescription, VectorFunctions)
{
    EXPECT_EQ(toWorldVector(200.0f, 100.0f), b2Vec2(1.0f, 0.5f));
    EXPECT_EQ(toScreenVector(1.0f, 0.5f), b2Vec2(200.0f, 100.0f));
    // A quarter turn takes (1, 0) to (0, 1); the tolerance is there because the float cosine of pi
    // / 2 is not exactly 0.
    const b2Vec2 r = rotateVector(1.0f, 0.0f, static_cast<float>(M_PI / 2));
    EXPECT_NEAR(r.x, 0.0f, 1e-6f);
    EXPECT_NEAR(r.y, 1.0f, 1e-6f);
    EXPECT_FLOAT_EQ(vectorAngle(0.0f, 1.0f), static_cast<float>(M_PI / 2));

    struct Case {
        const char* name;
        float x, y;
        bool vertical;
    };
    // A vector counts as vertical only when |y| is greater than |x|, so both diagonals are not;
    // the sign of either part does not matter.
    const Case cases[] = {{"45 degrees", 1, 1, false}, {"135 degrees", -1, 1, false}, {"up", 0, -1, true},
                          {"down", 0, 1, true}, {"steep", 1, 2, true}, {"flat", 2, 1, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(isMostlyVertical(c.x, c.y), c.vertical);
    }

    // The coefficients satisfy a * x + b * y + c = 0. A vertical line has no slope, so it takes
    // the form -x + 3 = 0.
    const LineCoefficients vertical = lineThroughPoints(3.0f, 1.0f, 3.0f, 5.0f);
    EXPECT_EQ(vertical.a, -1.0f);
    EXPECT_EQ(vertical.b, 0.0f);
    EXPECT_EQ(vertical.c, 3.0f);
    // The slope is (5 - 1) / (2 - 0) = 2, giving 2x - y + 1 = 0; the point (2, 5) checks as 4 - 5
    // + 1 = 0.
    const LineCoefficients line = lineThroughPoints(0.0f, 1.0f, 2.0f, 5.0f);
    EXPECT_EQ(line.a, 2.0f);
    EXPECT_EQ(line.b, -1.0f);
    EXPECT_EQ(line.c, 1.0f);
}
