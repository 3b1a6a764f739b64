/*
 * Checks SingleBodyObject through a minimal subclass, Puck, in a Box2D world without gravity. The
 * tests set a body's transform and velocity directly instead of stepping the world, then look at
 * what the object saves, loads, reports or shows. Each test declares its PuckWorld before making
 * pucks, since the pucks' bodies live in that world and its destructor drains the pool they are
 * released from.
 */
#include "game/elements/SingleBodyObject.h"

#include "game/scene/LevelNeighbours.h"
#include "game/scene/LwRecorder.h"
#include "nxbuild_generated/Record.pb.h"
#include "nxbuild_generated/RecordLw.pb.h"
#include "nxkit/core/ZAutoreleasePool.h"
#include "nxkit/ui/ScreenSizeMgr.h"
#include "game/scene/BodyDescription.h"
#include "tests/game/scene/SceneTestSupport.h"

#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>

namespace {

class Puck : public SingleBodyObject {
public:
    static Puck* create(b2World* world, b2BodyType type)
    {
        auto* puck = new Puck();
        puck->initWithWorld(world, 7);
        b2BodyDef def;
        def.type = type;
        puck->setBody(world->CreateBody(&def));
        // The pool holds the puck from here on, so tests use the plain pointer and never release
        // it.
        puck->autorelease();
        return puck;
    }
    // Null until a test sets design, which lets the water test cover an object without a design.
    ZDictionary* getDesign() override { return design ? ZDictionary::createWithDictionary(design) : nullptr; }
    ZDictionary* design = nullptr;
};

struct PuckWorld {
    // A destructor's body runs before its members are destroyed, so pucks released by the drain go
    // while the world and their bodies still exist.
    ~PuckWorld() { ZAutoreleasePool::drain(); }
    b2World world{b2Vec2(0.0f, 0.0f)};
};

} // namespace

TEST(SingleBodyObject, ChangeTestAgainstTheLastSave)
{
    PuckWorld w;
    Puck* puck = Puck::create(&w.world, b2_dynamicBody);
    // Nothing has been saved yet, so even an untouched puck counts as changed.
    EXPECT_TRUE(puck->hasChangedSince(1));
    RecordLw::ObjectState state;
    puck->saveState(&state, 100);
    EXPECT_TRUE(state.state().has_x());
    // An ordinary save leaves the velocity out; the next test shows what brings it in.
    EXPECT_FALSE(state.state().has_linearvelocityx());
    struct Case {
        const char* name = nullptr;
        int32_t frame = 0;
        b2Vec2 position;
        float angle = 0.0f;
        bool changed = false;
    };
    // All cases compare with the save at frame 100. A still body is due again after 60 frames: 159
    // - 100 = 59 is too early, 160 - 100 = 60 is enough. Distance and angle must go past their
    // limits, so exactly 0.5 m or 10 degrees (0.17453292 rad) is no change, while 0.51 m or 0.18
    // rad, about 10.3 degrees, is.
    const Case cases[] = {
        {"still, next frame", 101, {0, 0}, 0, false}, {"still, frame 159", 159, {0, 0}, 0, false},
        {"still, frame 160", 160, {0, 0}, 0, true},   {"moved exactly 0.5 m", 120, {0.5f, 0}, 0, false},
        {"moved further", 120, {0.51f, 0}, 0, true},  {"turned exactly 10 degrees", 120, {0, 0}, 0.17453292f, false},
        {"turned further", 120, {0, 0}, 0.18f, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        puck->body->SetTransform(c.position, c.angle);
        EXPECT_EQ(puck->hasChangedSince(c.frame), c.changed);
    }
}

TEST(SingleBodyObject, FullSnapshotsCarryVelocitiesAndLoadWakesTheBody)
{
    PuckWorld w;
    Puck* puck = Puck::create(&w.world, b2_dynamicBody);
    LwRecorder* recorder = LwRecorder::create(nullptr);
    recorder->registerObject(puck);
    // This request is what makes the following save carry velocities.
    recorder->requestFullSnapshot();
    puck->body->SetLinearVelocity(b2Vec2(1.0f, 2.0f));
    RecordLw::ObjectState state;
    puck->saveState(&state, 5);
    ASSERT_TRUE(state.state().has_linearvelocityy());
    EXPECT_EQ(state.state().linearvelocityy(), 2.0f);

    Puck* copy = Puck::create(&w.world, b2_dynamicBody);
    // Putting a Box2D body to sleep also zeroes its velocity, so both the speed and the
    // wakefulness checked below must come from loadState.
    copy->body->SetAwake(false);
    // The puck was saved at the origin, where the copy also stands; a different x shows that the
    // position is really loaded.
    state.mutable_state()->set_x(3.0f);
    copy->loadState(state);
    EXPECT_EQ(copy->body->GetPosition().x, 3.0f);
    EXPECT_EQ(copy->body->GetLinearVelocity(), b2Vec2(1.0f, 2.0f));
    EXPECT_TRUE(copy->body->IsAwake());

    // a static body takes the place but no velocity
    Puck* wall = Puck::create(&w.world, b2_staticBody);
    wall->loadState(state);
    EXPECT_EQ(wall->body->GetPosition().x, 3.0f);
    EXPECT_EQ(wall->body->GetLinearVelocity(), b2Vec2(0.0f, 0.0f));
}

TEST(SingleBodyObject, PhysicalStateThroughTheOwnContainer)
{
    PuckWorld w;
    Puck* puck = Puck::create(&w.world, b2_dynamicBody);
    puck->body->SetTransform(b2Vec2(1.5f, 2.5f), 0.25f);
    Record::ObjectState message;
    puck->savePhysicalState(&message);
    Puck* other = Puck::create(&w.world, b2_dynamicBody);
    other->loadPhysicalState(message);
    EXPECT_EQ(other->body->GetPosition(), b2Vec2(1.5f, 2.5f));
    EXPECT_EQ(other->body->GetAngle(), 0.25f);
    // An empty message is not skipped: its absent fields load as zero and move the body back to
    // the origin.
    other->loadPhysicalState(Record::ObjectState());
    EXPECT_EQ(other->body->GetPosition(), b2Vec2(0.0f, 0.0f));
}

TEST(SingleBodyObject, PlacementFollowsTheBody)
{
    PuckWorld w;
    Puck* puck = Puck::create(&w.world, b2_dynamicBody);
    puck->body->SetTransform(b2Vec2(1.0f, 0.5f), static_cast<float>(M_PI));
    puck->update(0.0f);
    // One metre is 200 element units, so the body at (1, 0.5) puts the element at (200, 100), and
    // pi radians become 180 degrees.
    EXPECT_FLOAT_EQ(puck->x, 200.0f);
    EXPECT_FLOAT_EQ(puck->y, 100.0f);
    EXPECT_FLOAT_EQ(puck->rotation, 180.0f);
    puck->destroyBody();
    // Destroying twice must be harmless, the second call finding no body.
    puck->destroyBody();
    EXPECT_EQ(puck->body, nullptr);
    // Without a body there is nothing to save, so the answer is false although this puck was never
    // saved either.
    EXPECT_FALSE(puck->hasChangedSince(1));
}

// Each update gives the element its body's angle in degrees, to the bit, whatever turned the element between.
TEST(SingleBodyObject, RotationFollowsTheBodyFrameByFrame)
{
    struct Step {
        const char* name;
        float angle;
        // something else turns the element before the update; NaN for nothing
        float turnedTo;
    };
    // The steps share one puck and depend on their order. In the third the body keeps its angle
    // while the element is set to 45, so an update that only reacts to a new body angle would
    // leave 45 standing.
    const Step steps[] = {
        {"first placement", 0.3f, NAN},
        {"the same angle", 0.3f, NAN},
        {"turned by another, the body still", 0.3f, 45.0f},
        {"turned to what it was", 0.3f, NAN},
        {"a new angle", -2.75f, NAN},
        {"back to an old one", 0.3f, NAN},
        {"a turn far past a whole one", 40.0f, NAN},
        {"turned by another after a new angle", 40.0f, -17.0f},
    };
    PuckWorld w;
    Puck* puck = Puck::create(&w.world, b2_dynamicBody);
    for (const Step& step : steps) {
        SCOPED_TRACE(step.name);
        puck->body->SetTransform(b2Vec2(0.0f, 0.0f), step.angle);
        if (!std::isnan(step.turnedTo))
            puck->rotation = step.turnedTo;
        puck->update(0.0f);
        // The product is taken in float and the quotient in double, because another order may
        // round the last bit differently and the comparison is by bits. Angles are not wrapped: 40
        // rad gives about 2291.8 degrees.
        const float want = static_cast<float>(static_cast<double>(step.angle * 180.0f) / 3.141592653589793);
        EXPECT_EQ(std::bit_cast<uint32_t>(puck->rotation), std::bit_cast<uint32_t>(want));
    }
}

TEST(SingleBodyObject, OffScreen)
{
    ScreenSizeMgr::setScreenSize(640.0f, 960.0f);
    PuckWorld w;
    Puck* puck = Puck::create(&w.world, b2_dynamicBody);
    const float left = ScreenSizeMgr::getScreenTopLeft().x;
    puck->y = 400.0f;
    // The margin is 150 units past the left edge: 150.5 is off screen, exactly 150 is not.
    puck->x = left - 150.5f;
    EXPECT_TRUE(puck->isOffScreen(0));
    puck->x = left - 150.0f;
    EXPECT_FALSE(puck->isOffScreen(0));
    // In water the same place counts as off screen while the body is still, and no longer does
    // once it moves.
    puck->enterWater();
    EXPECT_TRUE(puck->isOffScreen(0));
    puck->body->SetLinearVelocity(b2Vec2(0.5f, 0.0f));
    EXPECT_FALSE(puck->isOffScreen(0));
    puck->x = 300.0f;
    EXPECT_FALSE(puck->isOffScreen(0));
}

TEST(SingleBodyObject, WaterDesignWithoutGravityScaleSetsZero)
{
    PuckWorld w;
    Puck* puck = Puck::create(&w.world, b2_dynamicBody);
    EXPECT_EQ(puck->getWaterDesign(), nullptr);
    puck->design = makeDescription({{"density", "1"}});
    ZDictionary* water = puck->getWaterDesign();
    ASSERT_NE(water, nullptr);
    // The fallback of -1 would show if the key were absent, so 0 means the water design holds an
    // explicit zero.
    EXPECT_EQ(descriptionFloat(water, "gravityScale", -1.0f), 0.0f);
    EXPECT_EQ(descriptionFloat(water, "linearDamping", -1.0f), 0.0f);
}
