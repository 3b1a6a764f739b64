/*
 * Checks the layer between the game and Box2D: joint definitions built from lengths and
 * frequencies, and wrappers that refuse input or timing Box2D would not accept. The joint tests
 * fill in a definition, let the adaptation adjust it, then create the joint and step the world to
 * see how it behaves. The refusal tests look at return values, where false or null means that
 * nothing was done.
 */
#include "game/scene/Box2dAdaptation.h"

#include <gtest/gtest.h>

#include <cfloat>
#include <memory>

namespace {

// A static anchor at the origin and a small dynamic weight 0.5 m below it, as gravity points to
// positive y. The bodies are not joined, so the weight falls freely until a test adds a joint or a
// floor.
struct TwoBodies {
    TwoBodies()
    {
        b2BodyDef anchor;
        // b2BodyDef describes a static body at the origin unless told otherwise.
        a = world.CreateBody(&anchor);
        b2BodyDef weight;
        weight.type = b2_dynamicBody;
        weight.position.Set(0.0f, 0.5f);
        b = world.CreateBody(&weight);
        b2CircleShape circle;
        circle.m_radius = 0.05f;
        // The density gives the weight a mass, from which joint stiffness can be worked out.
        b->CreateFixture(&circle, 1.0f);
    }
    void step(int n)
    {
        for (int i = 0; i < n; ++i)
            world.Step(1.0f / 60.0f, 15, 30);
    }
    // Measures between body origins, which equals the joint length in tests that anchor the joint
    // there.
    float distance() const { return b2Distance(a->GetPosition(), b->GetPosition()); }

    b2World world{b2Vec2(0.0f, 10.0f)};
    b2Body* a = nullptr;
    b2Body* b = nullptr;
};

} // namespace

TEST(Box2dAdaptation, RopeHangsTautAtItsLengthAndGoesSlackWhenPushedUp)
{
    TwoBodies bodies;
    // A minimum of 0 below a maximum of 1 m with no stiffness leaves the distance free inside that
    // range and stops it only at the far end.
    b2DistanceJointDef rope = makeRopeJointDef(bodies.a, bodies.b, b2Vec2(0, 0), b2Vec2(0, 0), 1.0f);
    EXPECT_EQ(rope.minLength, 0.0f);
    EXPECT_EQ(rope.maxLength, 1.0f);
    EXPECT_EQ(rope.stiffness, 0.0f);
    bodies.world.CreateJoint(&rope);

    // Falling the 0.5 m of slack takes about 0.32 s, so the 2 s run here leaves time for the
    // weight to settle.
    bodies.step(120);
    // the weight fell from 0.5 m and hangs on the taut rope
    EXPECT_NEAR(bodies.distance(), 1.0f, 0.02f);

    bodies.b->SetLinearVelocity(b2Vec2(0.0f, 0.0f));
    bodies.b->SetTransform(b2Vec2(0.0f, 0.3f), 0.0f);
    // An upward velocity that is not zero also wakes the body, which SetTransform alone does not
    // do.
    bodies.b->SetLinearVelocity(b2Vec2(0.0f, -1.0f));
    // Gravity slows the weight to about -0.83 m/s in this step, so it ends near 0.286 m. A rod of
    // 1 m would have pushed it back out instead.
    bodies.step(1);
    // slack: the rope lets the anchors come closer
    EXPECT_LT(bodies.distance(), 0.35f);
}

// Only a positive frequency makes a spring; zero, negative and NaN values all fall back to a rod
// with equal minimum and maximum lengths.
TEST(Box2dAdaptation, SpringStretchesWhileFrequencyZeroKeepsARigidRod)
{
    struct Case {
        const char* name;
        float frequency;
        bool rigid;
    };
    const Case cases[] = {{"spring of 2 Hz", 2.0f, false}, {"no stretch_hertz", 0.0f, true},
                          {"negative frequency", -3.0f, true}, {"nan frequency", NAN, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TwoBodies bodies;
        b2DistanceJointDef def;
        // Initialize has to come before the spring is set, because it fills in the bodies and the
        // length of 0.5 m, and the stiffness for a given frequency depends on the mass of the
        // bodies.
        def.Initialize(bodies.a, bodies.b, bodies.a->GetPosition(), bodies.b->GetPosition());
        setDistanceJointSpring(def, c.frequency, 0.3f);
        if (c.rigid) {
            EXPECT_EQ(def.minLength, def.length);
            EXPECT_EQ(def.maxLength, def.length);
        } else {
            EXPECT_EQ(def.minLength, 0.0f);
            EXPECT_EQ(def.maxLength, FLT_MAX);
            EXPECT_GT(def.stiffness, 0.0f);
        }
        bodies.world.CreateJoint(&def);
        // Under gravity a 2 Hz spring sags by 10 / (2 * pi * 2)^2, about 0.063 m whatever the
        // mass. The weight therefore nears 0.563 m, beyond the 0.55 m limit, while a rod stays at
        // 0.5 m.
        bodies.step(30);
        if (c.rigid)
            EXPECT_NEAR(bodies.distance(), 0.5f, 0.01f);
        else
            EXPECT_GT(bodies.distance(), 0.55f);
    }
}

TEST(Box2dAdaptation, ShortLengthsRiseToTheLinearSlop)
{
    TwoBodies bodies;
    b2DistanceJointDef def = makeRopeJointDef(bodies.a, bodies.b, b2Vec2(0, 0), b2Vec2(0, 0), 0.0f);
    EXPECT_EQ(def.length, b2_linearSlop);
    def.length = 0.001f;
    setDistanceJointSpring(def, 0.0f, 0.0f);
    EXPECT_EQ(def.length, b2_linearSlop);
    EXPECT_EQ(def.maxLength, b2_linearSlop);
}

// The negative damping ratio must give a damping of 0, while the frequency of 5 Hz still gives a
// stiffness above 0.
TEST(Box2dAdaptation, MouseSpringNeverGoesNegative)
{
    TwoBodies bodies;
    b2MouseJointDef def;
    def.bodyA = bodies.a;
    // A mouse joint pulls its body B towards the target, so the dynamic weight goes here.
    def.bodyB = bodies.b;
    def.target = bodies.b->GetPosition();
    def.maxForce = 100.0f;
    setMouseJointSpring(def, 5.0f, -1.0f);
    EXPECT_GT(def.stiffness, 0.0f);
    EXPECT_EQ(def.damping, 0.0f);
    EXPECT_NE(bodies.world.CreateJoint(&def), nullptr);
}

struct PolygonCase {
    const char* name;
    std::vector<b2Vec2> points;
    bool accepted;
};

// Box2D welds corners closer than half of b2_linearSlop, 0.0025 m: 0.001 m apart leaves two
// corners, 0.003 m apart keeps three. The sliver's area is 0.5 * 1 * 1e-7 = 5e-8, below the float
// epsilon Box2D requires. Nine corners exceed its limit of eight. Clockwise outlines pass because
// Box2D builds the hull itself.
const PolygonCase kPolygonCases[] = {
    {"triangle", {{0, 0}, {1, 0}, {0, 1}}, true},
    {"clockwise triangle", {{0, 0}, {0, 1}, {1, 0}}, true},
    {"box", {{0, 0}, {1, 0}, {1, 1}, {0, 1}}, true},
    {"three collinear corners", {{0, 0}, {1, 0}, {2, 0}}, false},
    {"two corners welded", {{0, 0}, {0.001f, 0}, {0, 1}}, false},
    {"corners just beyond welding", {{0, 0}, {0.003f, 0}, {0, 1}}, true},
    {"sliver without area", {{0, 0}, {1, 0}, {0.5f, 1e-7f}}, false},
    {"too few corners", {{0, 0}, {1, 0}}, false},
    {"nan corner", {{0, 0}, {NAN, 0}, {0, 1}}, false},
    {"nine corners", {{0, 0}, {1, 0}, {2, 0.1f}, {3, 0.3f}, {3, 1}, {2, 2}, {1, 2}, {0, 2}, {-1, 1}}, false},
};

TEST(Box2dAdaptation, PolygonCheckRepeatsBox2DsAcceptance)
{
    for (const PolygonCase& c : kPolygonCases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(isPolygonAccepted(c.points.data(), static_cast<int32_t>(c.points.size())), c.accepted);
        b2PolygonShape shape;
        // an accepted outline must not abort inside Box2D
        if (setPolygonChecked(shape, c.points.data(), static_cast<int32_t>(c.points.size()))) {
            b2MassData mass;
            shape.ComputeMass(&mass, 1.0f);
            EXPECT_GT(mass.mass, 0.0f);
        }
    }
}

// The outline is refused first and then handed to Box2D directly in a child process, so the abort
// does not end the test run. Against a Box2D built without assertions this test would fail.
TEST(Box2dAdaptationDeathTest, RefusedPolygonsWouldAbortInBox2D)
{
    // Debian's Box2D keeps its assertions: this is what the check saves us from
    const b2Vec2 collinear[] = {{0, 0}, {1, 0}, {2, 0}};
    ASSERT_FALSE(isPolygonAccepted(collinear, 3));
    EXPECT_DEATH(
        {
            b2PolygonShape shape;
            shape.Set(collinear, 3);
        },
        "");
}

TEST(Box2dAdaptation, BoxWithoutAreaIsRefused)
{
    b2PolygonShape shape;
    EXPECT_TRUE(setBoxChecked(shape, 0.25f, 0.1f));
    // One extent of zero is enough for a refusal.
    EXPECT_FALSE(setBoxChecked(shape, 0.0f, 0.1f));
    EXPECT_FALSE(setBoxChecked(shape, 0.0f, 0.0f));
}

// A joint needs two different bodies, and the default definition has none at all. A ray needs two
// different end points, as Box2D asserts that its length is above zero.
TEST(Box2dAdaptation, SelfJointsAndZeroLengthRaysAreRefused)
{
    TwoBodies bodies;
    b2DistanceJointDef self;
    self.bodyA = bodies.b;
    self.bodyB = bodies.b;
    EXPECT_EQ(createJointChecked(&bodies.world, self), nullptr);
    b2DistanceJointDef none;
    EXPECT_EQ(createJointChecked(&bodies.world, none), nullptr);

    struct NoHits : b2RayCastCallback {
        // Returning 1 tells Box2D to carry on with the ray at full length.
        float ReportFixture(b2Fixture*, const b2Vec2&, const b2Vec2&, float) override { return 1.0f; }
    } callback;
    EXPECT_FALSE(rayCastChecked(&bodies.world, &callback, b2Vec2(1, 1), b2Vec2(1, 1)));
    // This ray meets no fixture, so the result says that the cast was carried out, not that it hit
    // something.
    EXPECT_TRUE(rayCastChecked(&bodies.world, &callback, b2Vec2(1, 1), b2Vec2(2, 1)));
}

// Box2D calls BeginContact from inside Step, while the world is locked. The listener tries to
// create, destroy, move and join there, and each wrapper has to refuse.
TEST(Box2dAdaptation, ChangesToASteppingWorldAreRefused)
{
    TwoBodies bodies;
    b2BodyDef floorDef;
    // The floor's top is at 0.6 - 0.05 = 0.55 m, level with the bottom of the weight, so contact
    // begins almost at once.
    floorDef.position.Set(0.0f, 0.6f);
    b2Body* floor = bodies.world.CreateBody(&floorDef);
    b2PolygonShape box;
    box.SetAsBox(1.0f, 0.05f);
    floor->CreateFixture(&box, 0.0f);

    struct Meddler : b2ContactListener {
        void BeginContact(b2Contact* contact) override
        {
            b2World* world = contact->GetFixtureA()->GetBody()->GetWorld();
            b2BodyDef def;
            created = createBodyChecked(world, def);
            destroyed = destroyBodyChecked(world, contact->GetFixtureB()->GetBody());
            moved = setTransformChecked(contact->GetFixtureB()->GetBody(), b2Vec2(0, 0), 0.0f);
            b2DistanceJointDef joint;
            joint.bodyA = contact->GetFixtureA()->GetBody();
            joint.bodyB = contact->GetFixtureB()->GetBody();
            jointed = createJointChecked(world, joint);
            ++calls;
        }
        b2Body* created = nullptr;
        // The flags start as true so that only a wrapper returning false can clear them. The two
        // pointers start as null, the expected result, so the call count is what proves the
        // attempts were made.
        bool destroyed = true;
        bool moved = true;
        b2Joint* jointed = nullptr;
        int calls = 0;
    } meddler;
    bodies.world.SetContactListener(&meddler);
    bodies.step(60);
    ASSERT_GT(meddler.calls, 0);
    EXPECT_EQ(meddler.created, nullptr);
    EXPECT_FALSE(meddler.destroyed);
    EXPECT_FALSE(meddler.moved);
    EXPECT_EQ(meddler.jointed, nullptr);
    // The anchor, the weight and the floor: none was added or removed.
    EXPECT_EQ(bodies.world.GetBodyCount(), 3);
}

// Box2D ignores forces and impulses on a sleeping body unless it is woken, so both helpers have to
// wake it.
TEST(Box2dAdaptation, ImpulsesWakeASleepingBody)
{
    TwoBodies bodies;
    bodies.b->SetAwake(false);
    applyLinearImpulse(bodies.b, b2Vec2(0.0f, -0.01f), bodies.b->GetWorldCenter());
    EXPECT_TRUE(bodies.b->IsAwake());
    // The impulse woke the body, so it must be put to sleep again for the second check to mean
    // anything.
    bodies.b->SetAwake(false);
    applyForceToCenter(bodies.b, b2Vec2(1.0f, 0.0f));
    EXPECT_TRUE(bodies.b->IsAwake());
}
