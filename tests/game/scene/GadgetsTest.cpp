#include "LevelPlay.h"
#include "game/elements/LoopingSounds.h"
#include "game/elements/Magnet.h"
#include "game/elements/Pump.h"
#include "game/scene/BodyDescription.h"
#include "game/scene/LevelChallenge.h"
#include "game/scene/LevelNeighbours.h"
#include "nxbuild_generated/ResourceDefinitions.h"

#include <algorithm>
#include <cmath>

namespace {

// Walls and floor around the design screen; a level adds its gadgets after them.
const char* const kRoom = R"(<map><layer name="Objects">
  <rectangle id="floor" x="160" y="455" width="320" height="30" body_type="static"/>
  <rectangle id="left_wall" x="-5" y="240" width="10" height="480" body_type="static"/>
  <rectangle id="right_wall" x="325" y="240" width="10" height="480" body_type="static"/>)";

class GadgetsTest : public LevelPlayTest {
protected:
    void loadRoom(const std::string& objects) { load(std::string(kRoom) + objects + "</layer></map>"); }

    template <class T>
    T* gadget(GameScene::ObjectList list, int32_t i = 0) const
    {
        return static_cast<T*>(scene->getList(list)->objectAtIndex(i));
    }

    void tap(float x, float y)
    {
        touch(0, x, y, 0);
        touch(0, x, y, 2);
    }

    int32_t missionEvents(int32_t code) const
    {
        const auto& events = MissionManager::instance()->getRecordedEvents();
        return static_cast<int32_t>(std::count_if(events.begin(), events.end(),
                                                  [code](const auto& e) { return e.first == code; }));
    }

    b2Vec2 pixels(const b2Body* body) const { return kPixelsPerMetre * body->GetPosition(); }
};

} // namespace

// ---- magnet

TEST_F(GadgetsTest, AMagnetTapCountsWithin95PixelsOfThePointBehindItsFace)
{
    // without a candy the magnet keeps its angle: its face points up (angle 0) or right (angle 90)
    struct Row {
        const char* name;
        const char* angle;
        float tapX, tapY;
        bool switches;
    };
    const Row rows[] = {
        {"94 px below the point 25 px under an upright magnet", "0", 300.0f, 400.0f + 25.0f + 94.0f, true},
        {"95 px below it", "0", 300.0f, 400.0f + 25.0f + 95.0f, false},
        {"94 px left of the point behind a magnet facing right", "90", 300.0f - 25.0f - 94.0f, 400.0f, true},
        {"95 px left of it", "90", 300.0f - 25.0f - 95.0f, 400.0f, false},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        loadRoom(std::string(R"(<magnet id="m" x="150" y="200" angle=")") + row.angle + R"("/>)");
        step(1);
        tap(row.tapX, row.tapY);
        EXPECT_EQ(gadget<Magnet>(GameScene::MAGNETS)->isActive(), row.switches);
        EXPECT_EQ((GameState::instance()->currentChallenge().usedElements & LevelChallenge::MAGNET) != 0, row.switches);
    }
}

TEST_F(GadgetsTest, AMagnetTurnsToFaceTheCandyEvenWhenOff)
{
    loadRoom(R"(<magnet id="m" x="100" y="200"/><candy id="candy" x="200" y="200"/>)");
    // the body turns in the first update, the element follows it in the next
    step(2);
    // the candy lies to the right: the magnet's up, (0, -1), turned a quarter clockwise
    EXPECT_NEAR(gadget<Magnet>(GameScene::MAGNETS)->rotation, 90.0f, 2.0f);
}

TEST_F(GadgetsTest, TwoMagnetsPullOnTheirOwnAndTheAirThinsOnlyWhenTheLastIsOff)
{
    // the candy floats between two magnets at its height, far from both
    loadRoom(R"(<magnet id="a" x="40" y="200"/><magnet id="b" x="280" y="200"/><candy id="candy" x="160" y="200"/>)");
    Candy* sweet = candy();
    sweet->body->SetGravityScale(0.0f);
    step(1);
    tap(80.0f, 400.0f);
    tap(560.0f, 400.0f);
    EXPECT_EQ(sweet->getActiveMagnets(), 2);
    EXPECT_TRUE(LoopingSounds::instance()->getSounds().count(SND_GAMEOBJECT_MAGNET_IDLE));
    step(30);
    // equal pulls from both sides: it stays in the middle, in thick air
    EXPECT_NEAR(pixels(sweet->body).x, 320.0f, 0.5f);
    EXPECT_FLOAT_EQ(sweet->body->GetLinearDamping(), Magnet::PULL_DAMPING);
    tap(80.0f, 400.0f);
    step(30);
    EXPECT_EQ(sweet->getActiveMagnets(), 1);
    EXPECT_GT(pixels(sweet->body).x, 330.0f) << "only the right magnet pulls now";
    EXPECT_FLOAT_EQ(sweet->body->GetLinearDamping(), Magnet::PULL_DAMPING) << "the other magnet keeps the air thick";
    tap(560.0f, 400.0f);
    step(1);
    EXPECT_EQ(sweet->getActiveMagnets(), 0);
    EXPECT_FALSE(LoopingSounds::instance()->getSounds().count(SND_GAMEOBJECT_MAGNET_IDLE));
    EXPECT_FLOAT_EQ(sweet->body->GetLinearDamping(), sweet->getOwnLinearDamping());
}

// ---- pump

TEST_F(GadgetsTest, APumpPushesDynamicBodiesOnItsRaysByTheirShareOfTheReach)
{
    // the pump at (100, 400) px blows right; the reach is 2 m (400 px)
    struct Row {
        const char* name;
        const char* body;
        bool pushed;
    };
    const Row rows[] = {
        {"a box 200 px ahead", R"(<rectangle id="t" x="150" y="200" width="10" height="10" body_type="dynamic" density="1"/>)",
         true},
        {"a box exactly at the reach gets nothing",
         R"(<rectangle id="t" x="250" y="200" width="10" height="10" body_type="dynamic" density="1"/>)", false},
        {"a box on a ray beyond the reach",
         R"(<rectangle id="t" x="255" y="200" width="10" height="10" body_type="dynamic" density="1"/>)", false},
        {"a box near the pump but beside every ray",
         R"(<rectangle id="t" x="50" y="240" width="10" height="10" body_type="dynamic" density="1"/>)", false},
        {"a static box on the ray", R"(<rectangle id="t" x="150" y="200" width="10" height="10" body_type="static"/>)",
         false},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        loadRoom(std::string(R"(<pump id="p" x="50" y="200" angle="90"/>)") + row.body);
        b2Body* target = static_cast<SingleBodyObject*>(scene->findObjectById(ZString::createWithCString("t")))->body;
        target->SetGravityScale(0.0f);
        tap(100.0f, 400.0f);
        EXPECT_EQ(target->GetLinearVelocity().x > 0.01f, row.pushed) << target->GetLinearVelocity().x;
        EXPECT_NEAR(target->GetLinearVelocity().y, 0.0f, 1e-4f) << "along the nozzle only";
        EXPECT_EQ(gadget<Pump>(GameScene::PUMPS)->getPuffs(), 1);
    }
}

TEST_F(GadgetsTest, APumpNeverCollectsRopeLinks)
{
    loadRoom(R"(<circle id="hook" x="160" y="100" radius="5" body_type="static"/>
                <candy id="candy" x="160" y="200"/>
                <rope_instance body1_id="candy" body2_id="hook" length="100"/>
                <pump id="p" x="100" y="150" angle="90"/>)");
    PumpRayCastCallback rays;
    scene->getWorld()->RayCast(&rays, b2Vec2(0.5f, 1.5f), b2Vec2(2.5f, 1.5f));
    for (int32_t i = 0; i < rays.count; ++i) {
        auto* owner = reinterpret_cast<SingleBodyObject*>(rays.bodies[i]->GetUserData().pointer);
        EXPECT_NE(owner->type, SingleBodyObject::TYPE_MATERIAL_POINT);
    }
}

TEST_F(GadgetsTest, TwoPumpsWithin99SecondsReportTheirPair)
{
    int64_t now = 1000;
    Pump::clock = [&now] { return now; };
    Pump::lastPumpId = 0;
    loadRoom(R"(<pump id="a" x="50" y="100"/><pump id="b" x="250" y="100"/>)");
    tap(100.0f, 200.0f);
    tap(100.0f, 200.0f);
    EXPECT_EQ(missionEvents(Pump::MISSION_TWO_PUMPS), 0) << "the same pump twice";
    now += 99;
    tap(500.0f, 200.0f);
    EXPECT_EQ(missionEvents(Pump::MISSION_TWO_PUMPS), 1) << "99 s apart";
    now += 100;
    tap(100.0f, 200.0f);
    EXPECT_EQ(missionEvents(Pump::MISSION_TWO_PUMPS), 1) << "100 s apart";
    EXPECT_EQ(missionEvents(Pump::MISSION_PUSH_PUMP), 4);
    Pump::clock = [] { return int64_t{0}; };
}

TEST_F(GadgetsTest, APumpWithoutItsDesignStillPuffsAndReportsButPushesNothing)
{
    // its rays then have no length, which Box2D would abort on
    LevelNeighbours::setDesign("pump_design", ZDictionary::create());
    loadRoom(R"(<pump id="p" x="50" y="200" angle="90"/><candy id="candy" x="100" y="200"/>)");
    candy()->body->SetGravityScale(0.0f);
    tap(100.0f, 400.0f);
    Pump* pump = gadget<Pump>(GameScene::PUMPS);
    EXPECT_EQ(pump->getConeHeight(), 0.0f);
    EXPECT_EQ(pump->getPuffs(), 1);
    EXPECT_EQ(missionEvents(Pump::MISSION_PUSH_PUMP), 1);
    EXPECT_EQ(candy()->body->GetLinearVelocity().x, 0.0f);
}
