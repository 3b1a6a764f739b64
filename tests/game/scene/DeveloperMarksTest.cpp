/*
 * Builds small Box2D worlds by hand, and then plain count and area pairs, to pin down how
 * countStaticPolygons gathers its figures and how the result prints and judges them. The first
 * test goes through a real world; the second fills StaticPolygonCount directly, so its limits can
 * be tried without making a hundred bodies.
 */
#include "game/scene/DeveloperMarks.h"

#include <gtest/gtest.h>

namespace {

b2Body* addBody(b2World& world, b2BodyType type)
{
    b2BodyDef def;
    def.type = type;
    return world.CreateBody(&def);
}

void addBox(b2Body* body, float halfWidth, float halfHeight)
{
    b2PolygonShape box;
    box.SetAsBox(halfWidth, halfHeight);
    body->CreateFixture(&box, 1.0f);
}

} // namespace

// Only the polygons of static bodies count: a moving body's shapes and a static circle are not static polygons.
TEST(DeveloperMarks, CountsThePolygonFixturesOfStaticBodiesOnly)
{
    b2World world(b2Vec2(0.0f, 10.0f));
    // An empty world must give a mean of 0, not the result of dividing by a count of zero.
    EXPECT_EQ(countStaticPolygons(world).count, 0);
    EXPECT_FLOAT_EQ(countStaticPolygons(world).averageArea, 0.0f);

    b2Body* ground = addBody(world, b2_staticBody);
    addBox(ground, 0.1f, 0.1f); // 0.04 m²
    addBox(ground, 0.2f, 0.1f); // 0.08 m²
    addBox(addBody(world, b2_staticBody), 0.05f, 0.1f); // 0.02 m²
    b2CircleShape disc;
    disc.m_radius = 1.0f;
    ground->CreateFixture(&disc, 1.0f);
    addBox(addBody(world, b2_dynamicBody), 1.0f, 1.0f);
    addBox(addBody(world, b2_kinematicBody), 1.0f, 1.0f);

    const StaticPolygonCount counted = countStaticPolygons(world);
    EXPECT_EQ(counted.count, 3);
    EXPECT_NEAR(counted.averageArea, 0.14f / 3.0f, 1e-6f);
    // The readout is the count, then the mean area times 1000, rounded: 0.14 / 3 is 0.04667, which
    // prints as 47.
    EXPECT_EQ(counted.readout(), "3, 47");
}

TEST(DeveloperMarks, TooManyOrTooSmallShapesAreWorrying)
{
    struct Case {
        const char* name;
        StaticPolygonCount counted;
        bool worrying;
        const char* readout;
    };
    // Either limit is enough: 100 shapes or more, or a mean of 0.02 or less. The mean is compared
    // before rounding, so 0.0202 passes although it prints as 20, just like 0.02, which does not.
    const Case kCases[] = {
        {"a few fair shapes", {12, 0.5f}, false, "12, 500"},
        {"99 shapes", {99, 0.5f}, false, "99, 500"},
        {"100 shapes", {100, 0.5f}, true, "100, 500"},
        {"a mean of 20 exactly", {5, 0.02f}, true, "5, 20"},
        {"a mean just over 20", {5, 0.0202f}, false, "5, 20"},
        {"none at all", {0, 0.0f}, true, "0, 0"},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(c.counted.isWorrying(), c.worrying);
        EXPECT_EQ(c.counted.readout(), c.readout);
    }
}
