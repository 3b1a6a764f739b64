/*
 * Loads small levels written as XML strings and plays them through a real scene, checking how each
 * gadget reacts to taps, swipes, contacts and time. The tests share one fixture, which wraps the
 * nodes of a level in a walled room, fetches gadgets from the scene's lists and drives touches and
 * frames. Node coordinates are half the pixel values used for touches and elements, while bodies
 * are read in metres. A typical test loads, steps, acts, then checks, and the moment of the check
 * matters: some effects must show before another frame runs, others only after one. Tests that
 * touch state outliving a scene, such as pending achievements, the pump clock or the random seed,
 * set it first or compare against its earlier value.
 */
#include "LevelPlay.h"
#include "game/effects/Bungee.h"
#include "game/effects/Candy.h"
#include "game/effects/TexturedPolygon.h"
#include "game/elements/Balloon.h"
#include "game/elements/BalloonGenerator.h"
#include "game/elements/GeneralPolygon.h"
#include "game/elements/Rope.h"
#include "game/elements/SandwichElement.h"
#include "game/elements/Snail.h"
#include "game/elements/Thrower.h"
#include "game/elements/Trigger.h"
#include "game/scene/Box2dAdaptation.h"
#include "game/elements/Gremlin.h"
#include "game/elements/Gubbo.h"
#include "game/elements/LoopingSounds.h"
#include "game/elements/Magnet.h"
#include "game/elements/Pin.h"
#include "game/elements/PinBindings.h"
#include "game/elements/Pump.h"
#include "game/progression/achievements/Mok2AchievementDefinitions.h"
#include "game/scene/BodyDescription.h"
#include "game/scene/LevelChallenge.h"
#include "game/scene/LevelNeighbours.h"
#include "game/shell/GameRandom.h"
#include "game/shell/GameReports.h"
#include "nxkit/core/EventBus.h"
#include "nxbuild_generated/ResourceDefinitions.h"
#include "nxkit/ui/ParticlesSystem.h"
#include "tests/game/progression/missions/MissionTally.h"
#include "tests/ui/DrawLogTexture.h"

#include <algorithm>
#include <memory>
#include <chrono>
#include <cmath>
#include <functional>
#include <set>

namespace {

// Walls and floor around the design screen; a level adds its gadgets after them.
const char* const kGadgetsRoom = R"(<map><layer name="Objects">
  <rectangle id="floor" x="160" y="455" width="320" height="30" body_type="static"/>
  <rectangle id="left_wall" x="-5" y="240" width="10" height="480" body_type="static"/>
  <rectangle id="right_wall" x="325" y="240" width="10" height="480" body_type="static"/>)";

// Adds the room, typed access to gadgets and a bounded wait to LevelPlayTest. Its helpers read the
// current scene when called, so a test may load several rooms in a row, but it has to fetch its
// gadgets again after each load.
class GadgetsTest : public LevelPlayTest {
protected:
    // The room constant leaves its layer and map open, and this call closes them, so objects must
    // be complete sibling nodes. Positions are in level units: the floor, centred on y 455 and 30
    // high, has its top at 440, which is 880 px on screen.
    void loadRoom(const std::string& objects) { load(std::string(kGadgetsRoom) + objects + "</layer></map>"); }

    // The cast is unchecked, so T must be the class that the given list holds. The index follows
    // the order in which elements joined the list, which for a level is the order of its nodes.
    template <class T>
    T* gadget(GameScene::ObjectList list, int32_t i = 0) const
    {
        return static_cast<T*>(scene->getList(list)->objectAtIndex(i));
    }

    // Presses and lifts finger 0 at one point given in pixels: phase 0 is the press, 2 the
    // release, and 1, used for swipes, a move. No frame runs in between, so what a test checks
    // right after a tap is the direct answer to the touch.
    void tap(float x, float y)
    {
        touch(0, x, y, 0);
        touch(0, x, y, 2);
    }

    // Turns a body's position in metres into pixels. The scale is 200 px to the metre, so a body
    // at x 1.6 m stands at 320 px.
    b2Vec2 pixels(const b2Body* body) const { return kPixelsPerMetre * body->GetPosition(); }

    /// Steps until done answers true, for at most 20 s of wall-clock time; false when it never did.
    bool stepUntil(const std::function<bool()>& done)
    {
        // A steady clock is used because it doesn't jump when the system time is changed. The
        // limit turns a condition that stays false into a failed check rather than an endless
        // loop.
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
        // The condition is asked before the first step, so one that already holds runs no frame,
        // and the loop ends in the very frame that made it true.
        while (!done()) {
            if (std::chrono::steady_clock::now() > deadline)
                return false;
            step(1);
        }
        return true;
    }
};

} // namespace

// ---- static shapes

// Moves and releases reach the level's shapes as they do in play: a straight
// swipe across a static slab leaves a scratch, whatever its touch id; a touch
// a power-up waits for is its own.
TEST_F(GadgetsTest, AStraightSwipeAcrossAStaticShapeLeavesAScratch)
{
    struct Case {
        const char* name;
        int32_t id;
        bool powerUpPending;
        int32_t scratches;
    };
    const Case cases[] = {
        {"the first finger", 0, false, 1},
        {"a touch id past the swiping fingers", 12, false, 1},
        {"a touch the power-up waits for", 0, true, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // a slab from x 200 to 500 px and y 460 to 540 px
        load(R"(<map><layer name="Objects">
  <rectangle id="slab" x="175" y="250" width="150" height="40" body_type="static"/>
</layer></map>)");
        auto* slab = gadget<GeneralPolygon>(GameScene::STATIC_POLYGONS);
        ASSERT_NE(slab, nullptr);
        // Set before the press, so that the whole gesture, from press to release, runs while the
        // power-up is waiting.
        scene->powerUpTouchPending = c.powerUpPending;
        // The swipe runs level at y 500, the middle of the slab, from 50 px left of it to 50 px
        // right of it. The press and the release lie outside the shape and the three moves inside,
        // so the path crosses both edges.
        touch(c.id, 150.0f, 500.0f, 0);
        for (const float x : {250.0f, 350.0f, 450.0f})
            touch(c.id, x, 500.0f, 1);
        touch(c.id, 550.0f, 500.0f, 2);
        scene->powerUpTouchPending = false;
        EXPECT_EQ(slab->getTexturedPolygon()->getScratchCount(), c.scratches);
    }
}

// ---- magnet

TEST_F(GadgetsTest, AMagnetTapCountsWithin95PixelsOfThePointBehindItsFace)
{
    // without a candy the magnet keeps its angle: its face points up (angle 0) or right (angle 90)
    struct Row {
        const char* name = nullptr;
        const char* angle = nullptr;
        float tapX, tapY;
        bool switches;
    };
    // The magnet stands at (300, 400) px and its tap circle is centred 25 px behind the face.
    // Upright, that centre is (300, 425), so a tap at y 519 is 94 px away and counts, while y 520
    // is exactly 95 px away and doesn't: the limit itself is outside. Facing right, the same
    // centre moves to (275, 400).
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
        // A tap that misses must leave the challenge's record of used elements alone, so the bit
        // is expected to match the switch in both directions.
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
    // Without gravity the candy stays at the magnets' height, so any sideways movement comes from
    // their pulls.
    Candy* sweet = candy();
    sweet->body->SetGravityScale(0.0f);
    step(1);
    // Both taps land on the magnets' own positions, which are 25 px from the centres of their tap
    // circles and so well inside the 95 px. The magnets stand at 80 and 560 px, each 240 px from
    // the candy at 320 px.
    tap(80.0f, 400.0f);
    tap(560.0f, 400.0f);
    EXPECT_EQ(sweet->getActiveMagnets(), 2);
    EXPECT_TRUE(LoopingSounds::instance()->getSounds().count(SND_GAMEOBJECT_MAGNET_IDLE));
    step(30);
    // equal pulls from both sides: it stays in the middle, in thick air
    EXPECT_NEAR(pixels(sweet->body).x, 320.0f, 0.5f);
    EXPECT_FLOAT_EQ(sweet->body->GetLinearDamping(), Magnet::PULL_DAMPING);
    // Switching the left magnet off must only lower the count of active magnets from 2 to 1. The
    // thick air and the idle sound belong to the pair, so they may end only when the count reaches
    // 0.
    tap(80.0f, 400.0f);
    step(30);
    EXPECT_EQ(sweet->getActiveMagnets(), 1);
    EXPECT_GT(pixels(sweet->body).x, 330.0f) << "only the right magnet pulls now";
    EXPECT_FLOAT_EQ(sweet->body->GetLinearDamping(), Magnet::PULL_DAMPING) << "the other magnet keeps the air thick";
    tap(560.0f, 400.0f);
    // One more frame runs before the sound and the damping are checked, as both are expected to be
    // back to normal after the next update.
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
        const char* name = nullptr;
        const char* body;
        bool pushed;
    };
    // Distance is measured to the body's centre. The box at level x 250 has its centre at 500 px,
    // exactly 400 px from the pump, so its share of the push is nothing even though its near side,
    // at 490 px, is within the reach. The box at x 255 has its centre at 410 px from the pump and
    // only its near side at 400 px. The box beside the rays is 80 px below the nozzle's line.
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
        // No frame is stepped between the tap and these checks, so the push has to change the
        // velocity directly; a force that waits for the next world step would still read as 0
        // here.
        EXPECT_EQ(target->GetLinearVelocity().x > 0.01f, row.pushed) << target->GetLinearVelocity().x;
        EXPECT_NEAR(target->GetLinearVelocity().y, 0.0f, 1e-4f) << "along the nozzle only";
        EXPECT_EQ(gadget<Pump>(GameScene::PUMPS)->getPuffs(), 1);
    }
}

TEST_F(GadgetsTest, APumpNeverCollectsRopeLinks)
{
    // The rope hangs from the hook at (320, 200) px to the candy at (320, 400) px, so it crosses
    // height 300 px, where the pump stands.
    loadRoom(R"(<circle id="hook" x="160" y="100" radius="5" body_type="static"/>
                <candy id="candy" x="160" y="200"/>
                <rope_instance body1_id="candy" body2_id="hook" length="100"/>
                <pump id="p" x="100" y="150" angle="90"/>)");
    // The ray is cast by hand with the pump's own callback, from (100, 300) to (500, 300) px,
    // straight through the rope's middle. It's cast before any step, while the rope still hangs in
    // line. Rope links are the bodies typed TYPE_MATERIAL_POINT, and none may be among the
    // collected ones.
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
    // The clock is replaced by a variable, so the test sets the seconds itself and needs no
    // waiting.
    Pump::clock = [&now] { return now; };
    // The last pump is remembered in a static member that outlives a level, so it's cleared here;
    // otherwise a pump from an earlier test could count as the first half of a pair.
    Pump::lastPumpId = 0;
    // The tally's indices follow the order of these names: 0 counts pairs, 1 counts single pushes.
    MissionTally tally({"push_2_pumps", "push_pump"});
    loadRoom(R"(<pump id="a" x="50" y="100"/><pump id="b" x="250" y="100"/>)");
    tap(100.0f, 200.0f);
    tap(100.0f, 200.0f);
    EXPECT_EQ(tally.count(0), 0) << "the same pump twice";
    // Pump a was last pushed at 1000, so pushing b at 1099 is 99 s later and makes a pair. The
    // next push, of a at 1199, comes 100 s after b's and is too late, which leaves the pair count
    // at 1.
    now += 99;
    tap(500.0f, 200.0f);
    EXPECT_EQ(tally.count(0), 1) << "99 s apart";
    now += 100;
    tap(100.0f, 200.0f);
    EXPECT_EQ(tally.count(0), 1) << "100 s apart";
    // Four taps were made, a, a, b and a, and each one counts as a push whether or not it made a
    // pair.
    EXPECT_EQ(tally.count(1), 4);
    // The clock captured the local variable by reference, so it has to be replaced before the test
    // returns; a pump asking for the time afterwards would read a variable that no longer exists.
    Pump::clock = [] { return int64_t{0}; };
}

TEST_F(GadgetsTest, APumpWithoutItsDesignStillPuffsAndReportsButPushesNothing)
{
    // its rays then have no length, which Box2D would abort on
    LevelNeighbours::setDesign("pump_design", ZDictionary::create());
    // The design is emptied before the room is loaded because the pump takes its measures from it
    // when it's made. The cone height then comes out as 0, and the tap must skip the ray cast but
    // still puff and report.
    MissionTally tally({"push_pump"});
    loadRoom(R"(<pump id="p" x="50" y="200" angle="90"/><candy id="candy" x="100" y="200"/>)");
    candy()->body->SetGravityScale(0.0f);
    tap(100.0f, 400.0f);
    Pump* pump = gadget<Pump>(GameScene::PUMPS);
    EXPECT_EQ(pump->getConeHeight(), 0.0f);
    EXPECT_EQ(pump->getPuffs(), 1);
    EXPECT_EQ(tally.count(0), 1);
    EXPECT_EQ(candy()->body->GetLinearVelocity().x, 0.0f);
}

// ---- balloons

namespace {

/// A candy at (320, 600) px with a level balloon 100 px above it on a rope.
const char* const kTiedBalloon = R"(<candy id="candy" x="160" y="300"/>
    <balloon id="b" x="160" y="225" target_id="candy" length="40"/>)";

// A free function, so it takes the scene as an argument instead of using the fixture's. The cast
// is unchecked and relies on the list holding balloons only.
Balloon* balloonAt(GameScene* scene, int32_t i = 0)
{
    return static_cast<Balloon*>(scene->getList(GameScene::BALLOONS)->objectAtIndex(i));
}

} // namespace

// A tie offset no point on the target can have is the target's centre, as for a grab: a rope to a point
// 1e30 away would drive the candy to NaN.
TEST_F(GadgetsTest, AFarTieOffsetIsTheTargetsCentre)
{
    loadRoom(R"(<candy id="candy" x="160" y="300"/>
      <balloon id="far" x="160" y="225" target_id="candy" length="40" target_x="1e30" target_y="-2000"/>
      <balloon id="near" x="100" y="225" target_id="candy" length="40" target_x="6" target_y="-4"/>)");
    // Both balloons must be made: a wild offset changes where the rope is tied but doesn't cost
    // the level its balloon.
    ASSERT_EQ(scene->getList(GameScene::BALLOONS)->count(), 2);
    // Both coordinates are replaced together, so the y of -2000 doesn't survive either. The second
    // balloon shows that an ordinary offset is kept exactly as written in the node.
    EXPECT_EQ(balloonAt(scene, 0)->getTarget(), b2Vec2(0.0f, 0.0f));
    EXPECT_EQ(balloonAt(scene, 1)->getTarget(), b2Vec2(6.0f, -4.0f));
    // A second of play lets a bad rope length spread through the joints to the candy, where it
    // would show as a position that isn't finite.
    step(60);
    Candy* candy = static_cast<Candy*>(scene->getList(GameScene::CANDIES)->objectAtIndex(0));
    EXPECT_TRUE(std::isfinite(candy->x) && std::isfinite(candy->y));
}

TEST_F(GadgetsTest, ABalloonPopsUnderATouchCloserThan70PixelsAndASwipeCloserThan50)
{
    struct Row {
        const char* name = nullptr;
        bool swipe = false;
        b2Vec2 from, to;
        bool pops = false;
    };
    // the balloon's centre is at (320, 450) px
    const Row rows[] = {
        {"a touch 69.9 px away", false, {389.9f, 450.0f}, {}, true},
        {"a touch 70 px away", false, {390.0f, 450.0f}, {}, false},
        {"a swipe passing 49.9 px away", true, {200.0f, 500.0f - 0.1f}, {440.0f, 500.0f - 0.1f}, true},
        {"a swipe passing 50 px away", true, {200.0f, 500.0f}, {440.0f, 500.0f}, false},
        {"a swipe ending 49 px short of it", true, {100.0f, 450.0f}, {271.0f, 450.0f}, true},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        loadRoom(R"(<balloon id="b" x="160" y="225"/>)");
        step(1);
        Balloon* balloon = balloonAt(scene);
        // The frame just stepped let the balloon rise a little. Its position is set back to
        // exactly (320, 450) px, as the rows differ from the limits by only 0.1 px.
        balloon->body->SetGravityScale(0.0f);
        balloon->setPosition(320.0f, 450.0f);
        if (row.swipe) {
            // The segment goes straight to the scene and the touch below straight to the balloon,
            // so each row tests one limit alone. For the swipe the distance counts to the nearest
            // point of the segment, ends included: ending at x 271 leaves 49 px to the centre,
            // which is inside 50.
            scene->addSwipeSegment(0, row.from, row.to);
        } else {
            NX::Touch t;
            t.x = row.from.x;
            t.y = row.from.y;
            balloon->onTouchDown(t);
        }
        EXPECT_EQ(!balloon->isAlive(), row.pops);
        EXPECT_EQ(balloon->body == nullptr, row.pops) << "a popped balloon leaves the world at once";
    }
}

TEST_F(GadgetsTest, ABalloonLosesLiftInTheStratosphere)
{
    // "stratosphere_y" 160 px, "stratosphere_koeff" 0.2; the design's gravity scale is -3
    struct Row {
        const char* name = nullptr;
        float y;
        float lift;
    };
    // The lift grows evenly from 0.2 at the screen's top to 1 at 160 px and is clamped outside
    // that band. Half way down, at 80 px, it's 0.2 + 0.8 * 0.5 = 0.6, which makes the gravity
    // scale -3 * 0.6 = -1.8.
    const Row rows[] = {{"above the screen", -10.0f, 0.2f},
                        {"at the top edge", 0.0f, 0.2f},
                        {"half way down the band", 80.0f, 0.6f},
                        {"at the band's bottom", 160.0f, 1.0f},
                        {"below it", 400.0f, 1.0f}};
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        loadRoom(R"(<balloon id="b" x="160" y="225"/>)");
        Balloon* balloon = balloonAt(scene);
        ASSERT_FLOAT_EQ(balloon->getBaseGravityScale(), -3.0f);
        balloon->body->SetTransform(b2Vec2(1.6f, row.y / kPixelsPerMetre), 0.0f);
        // The balloon is put to sleep to show that its gravity scale follows its height even when
        // the physics has put the body to rest. The update of zero seconds then leaves the
        // position as the only input.
        balloon->body->SetAwake(false);
        balloon->update(0.0f);
        EXPECT_NEAR(balloon->body->GetGravityScale(), -3.0f * row.lift, 1e-4f);
    }
}

TEST_F(GadgetsTest, AnEatenCandyPopsTheBalloonsTiedToItAndNoOther)
{
    MissionTally tally({"pop_balloon"});
    loadRoom(std::string(kTiedBalloon) + R"(<balloon id="free" x="60" y="225"/>)");
    step(1);
    ASSERT_EQ(scene->getList(GameScene::BALLOONS)->count(), 2);
    Balloon* tied = balloonAt(scene, 0);
    Balloon* free = balloonAt(scene, 1);
    // The scene is told directly that the candy was eaten, so no character is needed. The free
    // balloon is the counterpart: it must stay alive and add nothing to the tally, which ends at
    // 1.
    scene->onCandyEaten(candy());
    step(1);
    EXPECT_FALSE(tied->isAlive()) << "it pops, it does not vanish with the candy";
    EXPECT_TRUE(free->isAlive());
    EXPECT_EQ(tally.count(0), 1);
}

TEST_F(GadgetsTest, TwoPopsOfOneBalloonPostOneMissionEventAndACutRopePopsItsBalloon)
{
    MissionTally tally({"pop_balloon"});
    loadRoom(kTiedBalloon);
    step(1);
    // The balloon's centre is at y 450 px and the swipe passes at 540, 90 px lower and outside the
    // 50 px in which a swipe pops it directly. If it pops, the cut rope is the reason. The return
    // value of 1 is the number of ropes cut.
    Balloon* balloon = balloonAt(scene);
    ASSERT_EQ(scene->getList(GameScene::ROPES)->count(), 1);
    auto* rope = static_cast<Rope*>(scene->getList(GameScene::ROPES)->objectAtIndex(0));
    // a swipe across the rope's middle, far from the balloon
    EXPECT_EQ(scene->addSwipeSegment(0, b2Vec2(200.0f, 540.0f), b2Vec2(440.0f, 540.0f)), 1);
    EXPECT_FALSE(balloon->isAlive());
    EXPECT_EQ(tally.count(0), 1);
    // the balloon's piece went with it (its drawing hidden); only the candy's piece, below the cut, is drawn
    ASSERT_NE(rope->getDrawer(), nullptr);
    EXPECT_TRUE(rope->getDrawer()->isPieceHidden(0));
    // A piece's last point is its end nearest the candy, so a drawn piece must end below the cut
    // at 540 px. The balloon's own piece, number 0, was checked to be hidden just above.
    for (int32_t piece = 0; piece < rope->getPieceCount(); ++piece) {
        if (!rope->getDrawer()->isPieceHidden(piece)) {
            EXPECT_GT(rope->getPiecePoints(piece).back().y, 540.0f) << piece;
        }
    }
    // The popped balloon is still in the scene while its burst plays, so it can still be handed a
    // touch. It must refuse it, or the mission would count the same balloon twice.
    NX::Touch t;
    t.x = balloon->x;
    t.y = balloon->y;
    EXPECT_FALSE(balloon->onTouchDown(t)) << "a popped balloon takes no touch";
    EXPECT_EQ(tally.count(0), 1);
    EXPECT_TRUE(stepUntil([&] { return scene->getList(GameScene::BALLOONS)->nonNullCount == 0; }))
        << "gone after its burst";
}

// The fly-away clips take turns in one order per level, drawn from the game's random numbers as the level loads:
// four pops show each clip once, the same seed draws the same order, other seeds other orders.
TEST_F(GadgetsTest, FlyAwayClipsTakeTurnsInAnOrderDrawnAtEachLevelLoad)
{
    // Loads a fresh level with four balloons, pops them in list order and returns the clip each
    // one chose. The load is part of the helper because that is when the order is drawn; popping
    // four more in the same level wouldn't draw a new one.
    const auto popFour = [&] {
        loadRoom(R"(<balloon id="a" x="40" y="225"/><balloon id="b" x="110" y="225"/>
            <balloon id="c" x="180" y="225"/><balloon id="d" x="250" y="225"/>)");
        std::vector<int32_t> clips;
        for (int32_t i = 0; i < 4; ++i) {
            Balloon* balloon = balloonAt(scene, i);
            balloon->pop();
            clips.push_back(balloon->getClip());
        }
        return clips;
    };
    std::set<std::vector<int32_t>> orders;
    for (uint32_t seed = 1; seed <= 8; ++seed) {
        SCOPED_TRACE(seed);
        // The seed must be set before the load inside popFour, and again before the second call,
        // since the first one has already used up random numbers.
        GameRandom::seed(seed);
        const std::vector<int32_t> first = popFour();
        std::vector<int32_t> sorted = first;
        std::sort(sorted.begin(), sorted.end());
        // Sorted, the four clips must be exactly 3, 4, 5 and 6, so a clip shown twice or left out
        // fails here whatever order was drawn.
        EXPECT_EQ(sorted, (std::vector<int32_t>{3, 4, 5, 6}));
        GameRandom::seed(seed);
        EXPECT_EQ(popFour(), first) << "the same seed, the same order";
        orders.insert(first);
    }
    // Eight seeds share 24 possible orders, so some may well agree. The test therefore asks only
    // for more than one order, not for eight different ones.
    EXPECT_GT(orders.size(), 1u) << "the order is drawn, not fixed";
}

// A pop's particles draw in the balloon's own bottom layer, under its figure, and the balloon stays in the scene
// until both its pop clip and those particles are over.
TEST_F(GadgetsTest, APoppedBalloonLeavesOnceItsClipAndItsParticlesAreOver)
{
    DrawLogTexture* atlas = DrawLogTexture::make(IMG_BALLOON, 64, 64);
    // the test's own reference, given back however the test ends
    const std::unique_ptr<DrawLogTexture, void (*)(DrawLogTexture*)> held(atlas, [](DrawLogTexture* t) { t->release(); });
    // The quad's index is taken from the low 16 bits of the resource id, and the texture gets
    // every quad up to and including that one, so the particles find each image they ask for.
    for (int32_t quad = 0; quad <= IMG_BALLOON_particle_dust_03.value % 65536; ++quad)
        atlas->addQuad(quad, Rect{0.0f, 0.0f, 8.0f, 8.0f}, Vector{0.0f, 0.0f});
    // Declared after the holder above, so it is destroyed before it, and the texture still has the
    // test's own reference while it's being uninstalled.
    const InstalledResources installed({{IMG_BALLOON, atlas}});
    struct Row {
        const char* name;
        bool byTouch;
        const char* particles;
    };
    const Row rows[] = {
        {"a cut rope: dust", false, "ParticlesBalloonFly"},
        {"a touch: shreds", true, "ParticlesBalloonPop"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        loadRoom(kTiedBalloon);
        step(1);
        Balloon* balloon = balloonAt(scene);
        // The balloon and its bottom layer are still read after the scene has let the balloon go,
        // so the test keeps its own reference until the end of the row.
        balloon->retain();
        BaseElement* bottom = balloon->getSandwich()->getBottom();
        if (row.byTouch) {
            NX::Touch t;
            t.x = balloon->x;
            t.y = balloon->y;
            ASSERT_TRUE(balloon->onTouchDown(t));
        } else {
            ASSERT_EQ(scene->addSwipeSegment(0, b2Vec2(200.0f, 540.0f), b2Vec2(440.0f, 540.0f)), 1);
        }
        ParticlesSystem* particles = nullptr;
        const bool gone = stepUntil([&] {
            // The layer starts empty, and the particles are picked up in the first check that
            // finds them. They get a reference of their own because they may leave the layer
            // before the balloon leaves the scene.
            if (!particles && bottom->childrenCount() > 0) {
                particles = static_cast<ParticlesSystem*>(bottom->getChild(0));
                particles->retain();
            }
            return scene->getList(GameScene::BALLOONS)->nonNullCount == 0;
        });
        EXPECT_TRUE(gone);
        ASSERT_NE(particles, nullptr) << "no particles in the balloon's bottom layer";
        EXPECT_STREQ(particles->className(), row.particles);
        // Read in the same frame in which the balloon left, since stepUntil stops there. A balloon
        // that waited only for its clip would leave with a count above 0.
        EXPECT_EQ(particles->particleCount, 0) << "the balloon left while its particles lived";
        EXPECT_FALSE(particles->active);
        particles->release();
        balloon->release();
    }
}

TEST_F(GadgetsTest, ACreatedBalloonInsideStaticGroundAtFiveOfFifteenSamplesPopsAtOnce)
{
    // the balloon comes 100 px above (320, 600): its centre (320, 500), its radius 46 px. A static block's
    // corner covers the samples at 0, ±1/14 and +2/14 of a turn (4), or also -2/14 (5).
    struct Row {
        const char* name = nullptr;
        float top;
        bool bornDead;
    };
    // In units of the 46 px radius, with y pointing down, the samples at -1/14 and -2/14 of a turn
    // lie 0.43 and 0.78 above the centre. A block top at 0.6 above therefore covers the first but
    // not the second, and one at 0.9 covers both.
    const Row rows[] = {{"four samples covered", 500.0f - 0.6f * 46.0f, false},
                        {"five samples covered", 500.0f - 0.9f * 46.0f, true}};
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        // The block's left edge is half a radius right of the centre. The samples at 2/14 of a
        // turn, 0.62 radii to the right, are inside it, while those at 3/14, only 0.22 to the
        // right, stay clear, so the block's top alone decides between four and five.
        const float left = 320.0f + 0.5f * 46.0f;
        loadRoom(R"(<candy id="candy" x="160" y="300"/><rectangle id="block" x=")" + std::to_string((left + 100.0f) / 2) +
                 R"(" y=")" + std::to_string((row.top + 100.0f) / 2) + R"(" width="100" height="100" body_type="static"/>)");
        // The block is 200 px wide and high, so its centre lies 100 px past its left and top
        // edges, and halving gives level units: the left edge at 343 px becomes x 221.5.
        Balloon* balloon = Balloon::createAttached(scene, candy()->body, false, false, 320.0f, 600.0f, 100.0f, 0.0f);
        EXPECT_EQ(balloon->isBornDead(), row.bornDead);
        EXPECT_EQ(balloon->isAlive(), !row.bornDead);
        // A balloon that is born dead must never be tied: it has no attached body and leaves no
        // rope behind in the scene, although its element is still returned.
        EXPECT_EQ(balloon->getAttachedBody() != nullptr, !row.bornDead);
        EXPECT_EQ(scene->getList(GameScene::ROPES)->count(), row.bornDead ? 0 : 1);
    }
}

TEST_F(GadgetsTest, AGeneratorFansItsBalloonsAboveTheCandy)
{
    struct Row {
        const char* name = nullptr;
        int32_t balloons = 0;
        std::vector<float> angles;
    };
    // The angles are in radians from straight up, positive to the right, and the balloons stand
    // half a radian apart around the middle. For -0.5 and a rope of 80 px, that puts the first one
    // about 38 px left and 70 px above the generator.
    const Row rows[] = {{"none", 0, {}}, {"one straight up", 1, {0.0f}}, {"three", 3, {-0.5f, 0.0f, 0.5f}}};
    MissionTally tally({"add_balloon"});
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        // One tally serves all the rows, so it's emptied here; the count checked later is that of
        // this row only.
        tally.clear();
        // the candy drops into the generator 60 px below it
        loadRoom(R"(<candy id="candy" x="160" y="200"/><balloonGenerator id="g" x="160" y="230" balloons=")" +
                 std::to_string(row.balloons) + R"(" rope_length="40"/>)");
        auto* generator = static_cast<BalloonGenerator*>(scene->getList(GameScene::BALLOON_GENERATORS)->objectAtIndex(0));
        // the balloons are checked in the update that made them, before any step moves them; the list holds the
        // generator until the next removal pass
        for (int32_t frames = 0; !generator->isSpent() && frames < 60; ++frames)
            step(1);
        EXPECT_TRUE(generator->isSpent());
        ZArray<BaseElement>* balloons = scene->getList(GameScene::BALLOONS);
        ASSERT_EQ(balloons->count(), static_cast<int32_t>(row.angles.size()));
        for (int32_t i = 0; i < balloons->count(); ++i) {
            Balloon* balloon = balloonAt(scene, i);
            // The generator is at (160, 230) in level units, so (320, 460) px is the point the fan
            // is measured from, not the candy that set it off.
            const b2Vec2 offset = kPixelsPerMetre * balloon->body->GetPosition() - b2Vec2(320.0f, 460.0f);
            // Screen y points down, so it's negated to make straight up the zero angle, and x
            // comes first so that the angle grows towards the right.
            EXPECT_NEAR(std::atan2(offset.x, -offset.y), row.angles[i], 1e-3f) << "balloon " << i;
            EXPECT_NEAR(offset.Length(), 80.0f, 0.1f);
            EXPECT_EQ(balloon->getAttachedBody(), candy()->body);
        }
        EXPECT_EQ(tally.count(0), row.balloons);
        step(1);
        EXPECT_EQ(scene->getList(GameScene::BALLOON_GENERATORS)->nonNullCount, 0) << "the generator went";
    }
}

TEST_F(GadgetsTest, OnlyTheCandySetsOffAGenerator)
{
    // The stone takes the place the candy has in the fan test, 60 px above the generator, and is a
    // moving body as well, so only its kind tells the two apart. A second of play gives it time to
    // fall onto the generator.
    loadRoom(R"(<circle id="stone" x="160" y="200" radius="10" body_type="dynamic" density="1" gravityScale="1"/>
                <balloonGenerator id="g" x="160" y="230" balloons="2" rope_length="40"/>)");
    step(60);
    EXPECT_EQ(scene->getList(GameScene::BALLOON_GENERATORS)->nonNullCount, 1);
    EXPECT_EQ(scene->getList(GameScene::BALLOONS)->count(), 0);
}

TEST_F(GadgetsTest, PastTenBalloonsTheOldestMadeInPlayPopsAndAnEleventhBalloonNodeIsIgnored)
{
    std::string nodes = R"(<candy id="candy" x="160" y="300"/>)";
    // Eleven nodes, 50 px apart on the screen, one more than the scene accepts. The surplus node
    // must leave the level playable with MAX_BALLOONS balloons rather than stop the load.
    for (int32_t i = 0; i < 11; ++i)
        nodes += R"(<balloon x=")" + std::to_string(20 + 25 * i) + R"(" y="100"/>)";
    loadRoom(nodes);
    ASSERT_EQ(scene->getList(GameScene::BALLOONS)->count(), GameScene::MAX_BALLOONS);
    // the level's ten stay; the first balloon made in play pops when the second arrives
    Balloon* first = Balloon::createAttached(scene, candy()->body, false, false, 320.0f, 600.0f, 80.0f, 0.0f);
    EXPECT_FALSE(first->isAlive());
    for (int32_t i = 0; i < GameScene::MAX_BALLOONS; ++i)
        EXPECT_TRUE(balloonAt(scene, i)->isAlive()) << i;
}

// Needs no level, so it uses no fixture. The order of the children is the order of drawing, and
// the sandwich's accessors must agree with it, both in the original and in its copy.
TEST(SandwichElement, TheContentLiesBetweenItsLayersAndACopyKeepsThem)
{
    BaseElement* content = BaseElement::createWithSize(40.0f, 30.0f);
    SandwichElement* sandwich = SandwichElement::create(content);
    ASSERT_EQ(sandwich->childrenCount(), 3);
    EXPECT_EQ(sandwich->getChild(0), sandwich->getBottom()) << "drawn first, under the content";
    EXPECT_EQ(sandwich->getChild(1), content);
    EXPECT_EQ(sandwich->getChild(2), sandwich->getTop()) << "drawn last, over it";
    // The layers and the sandwich take the content's size and anchor, so something placed in a
    // layer lines up with the content. The cast gives the braced list the single element type that
    // the loop needs.
    for (BaseElement* layer : {sandwich->getBottom(), sandwich->getTop(), static_cast<BaseElement*>(sandwich)}) {
        EXPECT_EQ(layer->width, 40.0f);
        EXPECT_EQ(layer->height, 30.0f);
        EXPECT_EQ(layer->anchor, content->anchor);
    }
    // The dynamic cast gives null if the copy came out as a plain element, which would have lost
    // the layers' accessors.
    auto* copy = dynamic_cast<SandwichElement*>(sandwich->copy(true, false, false));
    ASSERT_NE(copy, nullptr);
    ASSERT_EQ(copy->childrenCount(), 3);
    // The copy's accessors must point at its own children. If they had been copied as plain
    // pointers, they would still lead into the original.
    EXPECT_EQ(copy->getBottom(), copy->getChild(0));
    EXPECT_EQ(copy->getContent(), copy->getChild(1));
    EXPECT_EQ(copy->getTop(), copy->getChild(2));
    EXPECT_NE(copy->getContent(), content);
    // No game frame runs in this test to empty the autorelease pool, so the test does it itself.
    // The elements above must not be used after this line.
    ZAutoreleasePool::drain();
}

// ---- gremlins

TEST_F(GadgetsTest, AGremlinTapCountsInsideItsBoxWhichTurnsWithIt)
{
    // the box is 162 by 115 px around the centre, in the gremlin's own frame
    struct Row {
        const char* name = nullptr;
        const char* angle = nullptr;
        float dx, dy;
        bool spawns;
    };
    // The box reaches 81 px to either side and 57.5 px up and down, with its left edge inside and
    // its right edge outside, which is why -81 counts and 81 doesn't. Turned a quarter clockwise,
    // the gremlin's right points down the screen, so the same pair of limits shows up below and
    // above, and 57 px to the right falls within the half height of 57.5.
    const Row rows[] = {
        {"80 px right", "0", 80.0f, 0.0f, true},
        {"81 px right", "0", 81.0f, 0.0f, false},
        {"81 px left", "0", -81.0f, 0.0f, true},
        {"turned 90: 80 px below", "90", 0.0f, 80.0f, true},
        {"turned 90: 81 px below", "90", 0.0f, 81.0f, false},
        {"turned 90: 81 px above", "90", 0.0f, -81.0f, true},
        {"turned 90: 57 px right", "90", 57.0f, 0.0f, true},
        {"turned 90: 58 px right", "90", 58.0f, 0.0f, false},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        // floating, so that it stays where it was put
        loadRoom(std::string(R"(<gremlin id="g" x="160" y="200" angle=")") + row.angle + R"(" gravityScale="0"/>)");
        step(1);
        auto* gremlin = gadget<Gremlin>(GameScene::GREMLINS);
        NX::Touch t;
        t.x = gremlin->x + row.dx;
        t.y = gremlin->y + row.dy;
        EXPECT_EQ(gremlin->onTouchDown(t), row.spawns);
        EXPECT_EQ(scene->getList(GameScene::GREMLINS)->count(), row.spawns ? 2 : 1);
    }
}

TEST_F(GadgetsTest, AGremlinTakesOneTapIn0Point1SecondsAndNoneInItsFirstFrame)
{
    loadRoom(R"(<gremlin id="a" x="80" y="200" gravityScale="0"/><gremlin id="b" x="240" y="200" gravityScale="0"/>)");
    // Comes before any step, so the gremlins haven't had an update yet and the tap must be
    // ignored. The same tap one frame later works.
    tap(160.0f, 400.0f);
    EXPECT_EQ(scene->getList(GameScene::GREMLINS)->count(), 2) << "not yet updated";
    step(1);
    tap(160.0f, 400.0f);
    // the new one appears half its height (55 px) above the tapped one's centre
    ASSERT_EQ(scene->getList(GameScene::GREMLINS)->count(), 3);
    EXPECT_NEAR(kPixelsPerMetre * gadget<Gremlin>(GameScene::GREMLINS, 2)->body->GetPosition().y, 400.0f - 55.0f, 0.5f);
    // Three frames are 0.05 s, half of the waiting time, so the tapped gremlin is still waiting.
    step(3);
    tap(160.0f, 400.0f);
    EXPECT_EQ(scene->getList(GameScene::GREMLINS)->count(), 3) << "two taps 0.05 s apart make one";
    // Gremlin b was not tapped since its first update, so its own waiting time isn't running: the
    // wait belongs to each gremlin and not to the scene.
    tap(480.0f, 400.0f);
    EXPECT_EQ(scene->getList(GameScene::GREMLINS)->count(), 4) << "another gremlin takes its own tap";
    EXPECT_EQ(GameState::instance()->currentChallenge().usedElements & LevelChallenge::GREMLIN,
              static_cast<uint32_t>(LevelChallenge::GREMLIN));
}

TEST_F(GadgetsTest, TheEleventhGremlinSendsAwayTheOldestTappedInOne)
{
    std::string nodes;
    for (int32_t i = 0; i < 11; ++i)
        nodes += R"(<gremlin x=")" + std::to_string(20 + 28 * i) + R"(" y="100" gravityScale="0"/>)";
    loadRoom(nodes);
    ASSERT_EQ(scene->getList(GameScene::GREMLINS)->count(), GameScene::MAX_GREMLINS) << "an eleventh node is ignored";
    // the level's ten stay: the first gremlin made in play goes when the second arrives
    Gremlin* first = Gremlin::createAt(scene, 1.0f, 3.0f, 0.0f);
    // This is the eleventh gremlin, already one past the level's limit. It stays, because the
    // newest is spared and the level's own ten can't be sent away.
    scene->addGremlin(first);
    EXPECT_TRUE(first->isAlive()) << "the newest never goes";
    scene->addGremlin(Gremlin::createAt(scene, 2.0f, 3.0f, 0.0f));
    EXPECT_FALSE(first->isAlive());
    for (int32_t i = 0; i < GameScene::MAX_GREMLINS; ++i)
        EXPECT_TRUE(gadget<Gremlin>(GameScene::GREMLINS, i)->isAlive()) << i;
    // A gremlin sent away stops being alive at once but leaves the list only when a frame runs.
    // After that, the level's ten and the second one made in play remain, 11 in all.
    step(1);
    EXPECT_EQ(scene->getList(GameScene::GREMLINS)->nonNullCount, GameScene::MAX_GREMLINS + 1);
}

// ---- pins and triggers

namespace {

// Three floating planks side by side whose ends meet at (320, 400) px, and a world pin there.
const char* const kThreePlanksOnAWorldPin = R"(
    <rectangle id="a" x="130" y="200" width="60" height="10" body_type="dynamic" density="1"/>
    <rectangle id="b" x="190" y="200" width="60" height="10" body_type="dynamic" density="1"/>
    <rectangle id="c" x="160" y="185" width="10" height="40" body_type="dynamic" density="1"/>
    <pin id="p" x="160" y="200" pin_to_world="true" enable_motor="true" fixed_rotation="true" motor_speed="1"
         max_force="10"/>)";

// Finds an element by the id in its level node. The cast is unchecked, so the id must belong to an
// element with a body of its own.
SingleBodyObject* named(GameScene* scene, const char* id)
{
    return static_cast<SingleBodyObject*>(scene->findObjectById(ZString::createWithCString(id)));
}

} // namespace

TEST_F(GadgetsTest, APinJoinsTheTwoMovingBodiesUnderItAndIgnoresStaticOnes)
{
    // The planks reach from 120 to 160 and from 160 to 200 in level units and meet right under the
    // pin at 160. The static block covers the same point and would be a third candidate if static
    // bodies counted.
    loadRoom(R"(<rectangle id="a" x="140" y="200" width="40" height="10" body_type="dynamic" density="1"/>
                <rectangle id="b" x="180" y="200" width="40" height="10" body_type="dynamic" density="1"/>
                <rectangle id="s" x="160" y="200" width="10" height="10" body_type="static"/>
                <pin id="p" x="160" y="200"/>)");
    Pin* pin = gadget<Pin>(GameScene::PINS);
    ASSERT_NE(pin->getJoint(), nullptr);
    // The two bodies are compared as a set, because which of them became the joint's body A
    // doesn't matter.
    std::set<b2Body*> joined = {pin->getJoint()->GetBodyA(), pin->getJoint()->GetBodyB()};
    EXPECT_EQ(joined, (std::set<b2Body*>{named(scene, "a")->body, named(scene, "b")->body}));
    EXPECT_EQ(pin->getBindingKind(), Pin::ROTATING);
    EXPECT_FALSE(pin->getBinding()->visible) << "hidden until its first update";
    step(1);
    EXPECT_TRUE(pin->getBinding()->visible);
}

TEST_F(GadgetsTest, APinBindsBeforeTheBalloonsRopesAreTiedAndNeverCatchesTheirPoints)
{
    // the world pin sits on the line from the balloon's knot down to the candy, half way
    loadRoom(std::string(kTiedBalloon) + R"(<pin id="p" x="160" y="274" pin_to_world="true"/>)");
    Pin* pin = gadget<Pin>(GameScene::PINS);
    // With the balloon's radius of 46 px its knot is at 496 px, and half way to the candy at 600
    // is 548 px, where the pin stands. Nothing was there when the pin bound itself, so it has no
    // joint, although the rope runs through that point afterwards.
    EXPECT_EQ(pin->getJoint(), nullptr);
    ASSERT_EQ(scene->getList(GameScene::ROPES)->count(), 1);
    const auto* rope = static_cast<Rope*>(scene->getList(GameScene::ROPES)->objectAtIndex(0));
    // A world pin holds a body by a joint to the ground body. Going through the joints of each
    // rope body therefore finds a pinned link even if the pin itself didn't record the joint.
    for (int32_t i = 0; i < rope->getBodyCount(); ++i) {
        for (const b2JointEdge* edge = rope->getBody(i)->GetJointList(); edge; edge = edge->next)
            EXPECT_NE(edge->other, scene->getGroundBody()) << "rope body " << i << " is pinned";
    }
}

TEST_F(GadgetsTest, AFixedPinHoldsTheAngleUntilItsMotorIsStarted)
{
    loadRoom(R"(<rectangle id="a" x="140" y="200" width="40" height="10" body_type="dynamic" density="1"/>
                <rectangle id="b" x="180" y="200" width="40" height="10" body_type="dynamic" density="1"/>
                <pin id="p" x="160" y="200" fixed_rotation="true" enable_motor="true" motor_speed="3" max_force="50"/>)");
    Pin* pin = gadget<Pin>(GameScene::PINS);
    auto* joint = static_cast<b2RevoluteJoint*>(pin->getJoint());
    ASSERT_NE(joint, nullptr);
    // The motor is enabled in the node and gravity pulls at both planks, so half a second without
    // turning shows that the joint really is held.
    step(30);
    EXPECT_NEAR(joint->GetJointAngle(), 0.0f, 0.02f) << "held";
    // Starting the motor has to release the limit that held the angle. At 3 radians per second,
    // half a second allows 1.5 radians, so more than 0.5 is a wide margin.
    pin->startMotor();
    step(30);
    EXPECT_GT(joint->GetJointAngle(), 0.5f) << "turning";
}

TEST_F(GadgetsTest, AMotorisedBindingsGearSpinsUpIn072SecondsAndDownAgain)
{
    // one plank on a free motorised world pin, floating: the motor turns it at once
    loadRoom(R"(<rectangle id="a" x="160" y="200" width="60" height="10" body_type="dynamic" density="1"/>
                <pin id="p" x="160" y="200" pin_to_world="true" enable_motor="true" motor_speed="2" max_force="50"/>)");
    named(scene, "a")->body->SetGravityScale(0.0f);
    Pin* pin = gadget<Pin>(GameScene::PINS);
    auto* gear = dynamic_cast<BindingMotorized*>(pin->getBinding());
    ASSERT_NE(gear, nullptr);
    // 500 degrees per second each second, one fixed step per update: 360 after 0.72 s of turning
    const int32_t spinUp = static_cast<int32_t>(std::ceil(0.72f / GameScene::FIXED_STEP));
    // With frames of 1/60 s, 0.72 s is 43.2 frames, rounded up to 44. After 43 the speed is 500 *
    // 43 / 60, about 358, still under 360; the 44th would pass 360 and is cut off there.
    step(spinUp - 1);
    EXPECT_LT(gear->getGearSpeed(), 360.0f);
    step(1);
    EXPECT_FLOAT_EQ(gear->getGearSpeed(), 360.0f);
    EXPECT_GT(gear->getGearRotation(), 0.0f) << "a positive motor speed turns it forwards";
    // the joint stops, held by its limit: the gear winds down over the same time
    static_cast<b2RevoluteJoint*>(pin->getJoint())->EnableLimit(true);
    // Winding down takes the same 44 frames: after 43 about 2 degrees per second are left, and the
    // last frame must end at exactly 0 instead of going below it.
    step(spinUp - 1);
    EXPECT_GT(gear->getGearSpeed(), 0.0f);
    step(1);
    EXPECT_EQ(gear->getGearSpeed(), 0.0f);
}

TEST_F(GadgetsTest, AWorldPinOverThreeBodiesForgetsEachDestroyedJointAndGoesWithTheLast)
{
    loadRoom(std::string(kThreePlanksOnAWorldPin) + R"(<trigger id="t" x="160" y="400"/>)");
    Pin* pin = gadget<Pin>(GameScene::PINS);
    ASSERT_EQ(pin->getWorldJoints().size(), 3u);
    // A world pin makes one joint for each body under it, and getJoint gives the last of them. The
    // steps below depend on this, as losing that joint takes the pin away while losing another one
    // doesn't.
    ASSERT_EQ(pin->getJoint(), pin->getWorldJoints().back());
    // remove a body whose joint is not the last one, then press the trigger: the motor start must not reach
    // the destroyed joint
    SingleBodyObject* lastJoined = getBodyOwner(pin->getJoint()->GetBodyB());
    // The joint's body B is the plank and body A the ground, so its owner is the plank held by the
    // last joint. The loop then takes the first plank that isn't this one.
    SingleBodyObject* other = nullptr;
    for (const char* id : {"a", "b", "c"}) {
        if (named(scene, id) != lastJoined && !other)
            other = named(scene, id);
    }
    scene->removeObject(other);
    // its body goes when the object does, at the frame's end
    step(1);
    // The joint went with its body, and the pin must have dropped it from its own list too; two
    // are left of the three.
    EXPECT_EQ(pin->getWorldJoints().size(), 2u);
    EXPECT_EQ(scene->getList(GameScene::PINS)->nonNullCount, 1) << "only the last joint takes the pin";
    auto* trigger = gadget<Trigger>(GameScene::TRIGGERS);
    // The contact callback is called directly with a moving body, so the press needs no real
    // collision. True means that this press set the trigger off.
    EXPECT_TRUE(trigger->preSolve(trigger, lastJoined, nullptr));
    // Starting a motor releases the joint's limit, so a joint that is no longer limited was
    // reached. A destroyed joint still on the list would be written to here.
    for (b2Joint* joint : pin->getWorldJoints())
        EXPECT_FALSE(static_cast<b2RevoluteJoint*>(joint)->IsLimitEnabled());
    // the last joint's body goes: the pin leaves with it
    scene->removeObject(lastJoined);
    // The body goes at the end of the first frame, and the second gives the pin, which has then
    // lost its last joint, a frame in which to leave.
    step(2);
    EXPECT_EQ(scene->getList(GameScene::PINS)->nonNullCount, 0);
}

TEST_F(GadgetsTest, TheCandyOnATriggerStartsEveryHeldMotorOnceAndLaterPressesDoNothing)
{
    MissionTally tally({"activate_trigger"});
    loadRoom(std::string(kThreePlanksOnAWorldPin) + R"(
        <rectangle id="d" x="60" y="100" width="40" height="10" body_type="dynamic" density="1"/>
        <rectangle id="e" x="100" y="100" width="40" height="10" body_type="dynamic" density="1"/>
        <pin id="q" x="80" y="100" fixed_rotation="true" enable_motor="true" motor_speed="1" max_force="10"/>
        <trigger id="t" x="260" y="400"/><candy id="candy" x="260" y="360"/>)");
    // The planks float, so none of them can fall onto the trigger before the candy, which drops
    // from 80 px above it.
    for (const char* id : {"a", "b", "c", "d", "e"})
        named(scene, id)->body->SetGravityScale(0.0f);
    auto* trigger = gadget<Trigger>(GameScene::TRIGGERS);
    for (int32_t i = 0; i < 60 && !trigger->isTriggered(); ++i)
        step(1);
    ASSERT_TRUE(trigger->isTriggered());
    ZArray<BaseElement>* pins = scene->getList(GameScene::PINS);
    // Counts the joints still held by their limit over both kinds of pin: the world pin p keeps a
    // list of joints, while q, which joins two planks, has just the one from getJoint. The last
    // joint of p is counted twice, which doesn't matter as the total must be 0.
    int32_t held = 0;
    for (int32_t i = 0; i < pins->count(); ++i) {
        auto* pin = static_cast<Pin*>(pins->objectAtIndex(i));
        for (b2Joint* joint : pin->getWorldJoints())
            held += static_cast<b2RevoluteJoint*>(joint)->IsLimitEnabled();
        held += static_cast<b2RevoluteJoint*>(pin->getJoint())->IsLimitEnabled();
    }
    EXPECT_EQ(held, 0) << "every motor runs";
    EXPECT_EQ(tally.count(0), 1);
    // Plank d is a moving body and could press a fresh trigger, so the refusal comes from the
    // trigger having been used already.
    EXPECT_FALSE(trigger->preSolve(trigger, named(scene, "d"), nullptr)) << "a second press";
    EXPECT_EQ(tally.count(0), 1);
}

// A candy flying free, held by nothing and touching nothing, for more than ten seconds in one stretch levitates.
TEST_F(GadgetsTest, TenSecondsOfFreeFlightIsALevitation)
{
    loadRoom(R"(<candy id="candy" x="160" y="200"/>)");
    auto* candy = static_cast<Candy*>(named(scene, "candy"));
    candy->body->SetGravityScale(0.0f);
    candy->body->SetLinearVelocity(b2Vec2(0.0f, 0.0f));
    acLevitation()->report(); // nothing pending from an earlier test
    // 590 frames are about 9.8 s, just short of the limit, and the 20 after them bring the total
    // to about 10.2 s. The two checks so enclose the ten seconds without resting on an exact
    // frame.
    step(590);
    EXPECT_GT(candy->getFreeFlight(), 9.5f);
    EXPECT_FALSE(acLevitation()->isPending()) << "under ten seconds";
    step(20);
    EXPECT_TRUE(acLevitation()->isPending());
    // landing ends the stretch
    candy->body->SetGravityScale(1.0f);
    // Two seconds with gravity back on are enough to fall from 400 px to the floor, whose top is
    // at 880. The count must return to 0 there, as only a single unbroken stretch makes a
    // levitation.
    step(120);
    EXPECT_EQ(candy->getFreeFlight(), 0.0f) << "on the floor";
}

// A booka pressing a trigger raises the alert achievement; the candy pressing it does not.
TEST_F(GadgetsTest, ABookaOnATriggerIsABookaAlert)
{
    struct Row {
        const char* name = nullptr;
        const char* presser;
        bool alert;
    };
    const Row rows[] = {
        {"a booka", R"(<booka id="p" x="160" y="250"/>)", true},
        {"the candy", R"(<candy id="candy" x="160" y="250"/>)", false},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        // The achievement is shared by all levels, so one left pending by the booka would make the
        // candy's row fail.
        acBookaAlert()->report(); // nothing pending from the row before
        loadRoom(std::string(R"(<trigger id="t" x="160" y="300"/>)") + row.presser);
        // the alert is told before the mission hears of the press
        std::string order;
        const auto bus = NX3::getEventBus();
        // Both subscriptions write into the string by reference and are declared after it, so
        // they're destroyed first at the end of the row and can't outlive it.
        auto alerted = bus->subscribeVoid<Events::Game::TriggerPressedByBooka>(
            [&order](const Events::Game::TriggerPressedByBooka&) { order += "alert "; });
        auto pressed = bus->subscribeVoid<Events::Game::TriggerPressed>(
            [&order](const Events::Game::TriggerPressed&) { order += "press "; });
        auto* trigger = gadget<Trigger>(GameScene::TRIGGERS);
        for (int32_t i = 0; i < 90 && !trigger->isTriggered(); ++i)
            step(1);
        ASSERT_TRUE(trigger->isTriggered());
        EXPECT_EQ(acBookaAlert()->isPending(), row.alert);
        // The string records the order of the two events as well as their presence, so an alert
        // that came after the press would fail even though both had been sent.
        EXPECT_EQ(order, row.alert ? "alert press " : "press ");
    }
}

TEST_F(GadgetsTest, ATriggerInALevelWithoutPinsStillReportsAndStaticBodiesNeverPressIt)
{
    MissionTally tally({"activate_trigger"});
    loadRoom(R"(<trigger id="t" x="160" y="300"/><rectangle id="s" x="40" y="290" width="10" height="10"
                body_type="static"/><candy id="candy" x="160" y="200"/>)");
    auto* trigger = gadget<Trigger>(GameScene::TRIGGERS);
    // The static block stands far from the trigger, so the callback is called by hand. It must
    // refuse without using the trigger up, because the candy's press afterwards still has to
    // count.
    EXPECT_FALSE(trigger->preSolve(trigger, named(scene, "s"), nullptr));
    EXPECT_FALSE(trigger->isTriggered());
    step(60);
    EXPECT_TRUE(trigger->isTriggered());
    EXPECT_EQ(tally.count(0), 1);
    EXPECT_NE(GameState::instance()->currentChallenge().usedElements & LevelChallenge::TRIGGER, 0u);
}

// ---- snails

namespace {

// The ground for the snails: they name it by the id "rock" in attachTo and crawl along its
// outline, so a test has to put this node and its snail in the same level.
const char* const kRock = R"(<polygon id="rock" x="60" y="300" polygon="100,0,100,30,0,30" smoothFactor="8"
    body_type="static"/>)";

} // namespace

TEST_F(GadgetsTest, ASnailsStartOnItsOutlineIsClampedToItsEnds)
{
    struct Row {
        const char* percent;
        float position;
    };
    // The percentage is divided by 100 and then clamped to the range 0 to 1, so 150 gives 1 and
    // -20 gives 0. The position is read before any step, while it's still the starting value.
    for (const Row& row : {Row{"150", 1.0f}, Row{"-20", 0.0f}, Row{"25", 0.25f}}) {
        SCOPED_TRACE(row.percent);
        loadRoom(std::string(kRock) + R"(<snail id="s" x="80" y="300" attachTo="rock" speed="1" percent=")" +
                 row.percent + R"("/>)");
        EXPECT_FLOAT_EQ(gadget<Snail>(GameScene::SNAILS)->getPathPosition(), row.position);
    }
}

TEST_F(GadgetsTest, ASnailWithNegativeSpeedMirrorsOnlyThePointsItHas)
{
    struct Row {
        const char* outline;
        const char* mirrored;
    };
    // Mirroring changes the sign of each x and keeps each y. At most four points are taken, so the
    // fifth pair, 9 and 10, is dropped, and so is a last x without its y, as the 3 in the third
    // row. The comma at the end of the result is part of the expected text.
    const Row rows[] = {
        {"1,2,3,4,5,6,7,8,9,10", "-1,2,-3,4,-5,6,-7,8,"},
        {"1,2,3,4,5,6", "-1,2,-3,4,-5,6,"},
        {"1,2,3", "-1,2,"},
        {"", ""},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.outline);
        EXPECT_EQ(Snail::mirroredOutline(ZString::createWithCString(row.outline))->getUtf8String(), row.mirrored);
    }
    // a snail of three points crawling backwards is made, mirrored, and crawls with decreasing position
    loadRoom(std::string(kRock) +
             R"(<snail id="s" x="80" y="300" attachTo="rock" speed="-1" percent="0" activeOnStart="true"
                       polygon="-20,-20,20,-20,20,0"/>)");
    Snail* snail = gadget<Snail>(GameScene::SNAILS);
    ASSERT_NE(snail->body, nullptr);
    // The snail starts at 0 and crawls backwards, so a single frame takes it by about 0.001 below
    // 0. The outline is closed, and the position continues just under 1.
    step(1);
    EXPECT_GT(snail->getPathPosition(), 0.9f) << "wrapped from 0 to 1";
}

TEST_F(GadgetsTest, ASnailReportsWholeMetresAndIgnoresTinyFrames)
{
    loadRoom(std::string(kRock) + R"(<snail id="s" x="80" y="300" attachTo="rock" speed="1" activeOnStart="true"/>)");
    Snail* snail = gadget<Snail>(GameScene::SNAILS);
    // The achievement keeps its count from one level to the next, so the test measures how much it
    // grew and not its value.
    const int32_t pending = acSlowSteady()->getPending();
    snail->setDistance(0.9f);
    snail->flushDistance();
    EXPECT_EQ(acSlowSteady()->getPending(), pending);
    // 3.7 m report 3 whole metres and leave 0.7 for later, so no part of the way is lost between
    // reports. The 0.9 m before were less than one metre and reported nothing.
    snail->setDistance(3.7f);
    snail->flushDistance();
    EXPECT_EQ(acSlowSteady()->getPending() - pending, 3) << "acSlowSteady";
    EXPECT_NEAR(snail->getDistance(), 0.7f, 1e-5f);
    const float before = snail->getPathPosition();
    const b2Vec2 velocity = snail->body->GetLinearVelocity();
    // A frame of 0.0009 s is ignored entirely: neither the place on the outline nor the body's
    // velocity may change. The next update, of 0.1 s, moves the snail by 0.06 * 0.1 = 0.006.
    snail->update(0.0009f);
    EXPECT_EQ(snail->getPathPosition(), before);
    EXPECT_EQ(snail->body->GetLinearVelocity(), velocity);
    snail->update(0.1f);
    EXPECT_NEAR(snail->getPathPosition(), before + 0.006f, 1e-5f) << "speed 1: 0.06 of the outline per second";
}

TEST_F(GadgetsTest, ATapOnTheShellSwitchesTheSnail)
{
    loadRoom(std::string(kRock) + R"(<snail id="s" x="80" y="300" attachTo="rock" speed="1" percent="20"/>)");
    step(1);
    Snail* snail = gadget<Snail>(GameScene::SNAILS);
    const float a = snail->body->GetAngle();
    // The tap circle is centred on the shell, SHELL_HEIGHT from the snail along its own up
    // direction. With y pointing down, up at angle a is (sin a, -cos a): (0, -1) when level and
    // (1, 0) after a quarter turn. The limit of 80 px is itself outside.
    const b2Vec2 shell = b2Vec2(snail->x, snail->y) + Snail::SHELL_HEIGHT * b2Vec2(std::sin(a), -std::cos(a));
    NX::Touch far;
    far.x = shell.x + 80.0f;
    far.y = shell.y;
    EXPECT_FALSE(snail->onTouchDown(far));
    NX::Touch near;
    near.x = shell.x + 79.0f;
    near.y = shell.y;
    // The snail isn't active at the start, so the first tap sets it going and the second, at the
    // same point, stops it again.
    EXPECT_TRUE(snail->onTouchDown(near));
    EXPECT_TRUE(snail->isMoving());
    EXPECT_TRUE(snail->onTouchDown(near));
    EXPECT_FALSE(snail->isMoving());
}

// ---- throwers

TEST_F(GadgetsTest, AThrowerCatchesAtItsNextUpdateAndThrowsAlongItsUpDirection)
{
    struct Row {
        const char* angle = nullptr;
        b2Vec2 direction;
    };
    for (const Row& row : {Row{"0", b2Vec2(0.0f, -1.0f)}, Row{"90", b2Vec2(1.0f, 0.0f)}}) {
        SCOPED_TRACE(row.angle);
        loadRoom(std::string(R"(<thrower id="t" x="160" y="300" angle=")") + row.angle + R"("/>
                    <candy id="candy" x="160" y="240"/>)");
        auto* thrower = gadget<Thrower>(GameScene::THROWERS);
        // The candy falls onto the thrower, and the wait ends in the frame of the catch. Two
        // seconds bound it, so a catch that doesn't happen fails in the assertion below.
        for (int32_t i = 0; i < 120 && !thrower->getCaught(); ++i)
            step(1);
        ASSERT_EQ(thrower->getCaught(), candy());
        // Catching links both sides, the thrower to its load and the load to its thrower, and
        // throwing has to undo both, as the checks after the tap show.
        EXPECT_EQ(candy()->thrower, thrower);
        NX::Touch t;
        t.x = thrower->x + 90.0f;
        t.y = thrower->y;
        EXPECT_FALSE(thrower->onTouchDown(t)) << "90 px away";
        t.x = thrower->x + 89.0f;
        EXPECT_TRUE(thrower->onTouchDown(t)) << "89 px away";
        EXPECT_EQ(thrower->getCaught(), nullptr);
        EXPECT_EQ(candy()->thrower, nullptr);
        const b2Vec2 v = candy()->body->GetLinearVelocity();
        // The velocity is split along the thrower's up direction: the dot product is the speed in
        // that direction and must be the thrower's power, while the cross product is the sideways
        // part and must be nearly 0. No frame runs after the tap, so gravity hasn't changed it
        // yet.
        EXPECT_NEAR(b2Dot(v, row.direction), thrower->getPower(), 0.05f);
        EXPECT_NEAR(b2Cross(v, row.direction), 0.0f, 0.05f);
        EXPECT_FLOAT_EQ(thrower->getCooldown(), Thrower::COOLDOWN);
        EXPECT_FALSE(thrower->onTouchDown(t)) << "an empty thrower takes no tap";
    }
}

TEST_F(GadgetsTest, ACandyEatenWhileAThrowerHoldsItIsHandedOverAfterTheStep)
{
    // the character stands right beside the held candy: it eats it inside the step, and the thrower lets the
    // candy go and catches the character only at its next update
    loadRoom(R"(<thrower id="t" x="160" y="300"/><candy id="candy" x="160" y="240"/>)");
    auto* thrower = gadget<Thrower>(GameScene::THROWERS);
    for (int32_t i = 0; i < 120 && !thrower->getCaught(); ++i)
        step(1);
    ASSERT_EQ(thrower->getCaught(), candy());
    // The body is remembered now because the final check asks about it after the candy has been
    // eaten.
    b2Body* candyBody = candy()->body;
    // The character comes 70 px to the right of the candy at the same height and, without gravity,
    // moves left at 2 m/s, which is 400 px per second, so it soon meets the held candy.
    Gubbo* gubbo = Gubbo::create(scene, kPixelsPerMetre * candyBody->GetPosition().x + 70.0f,
                                 kPixelsPerMetre * candyBody->GetPosition().y);
    // Made after the load, the character has to be entered both in its list and among the scene's
    // children by hand.
    scene->addToList(GameScene::GUBBOS, gubbo);
    scene->addChild(gubbo);
    gubbo->body->SetGravityScale(0.0f);
    gubbo->body->SetLinearVelocity(b2Vec2(-2.0f, 0.0f));
    for (int32_t i = 0; i < 60 && !candy()->isEaten(); ++i)
        step(1);
    ASSERT_TRUE(candy()->isEaten());
    // The loop stopped in the very frame in which the candy was eaten. Letting go of it and
    // catching the character therefore both had to happen in the update that followed that world
    // step.
    EXPECT_EQ(findJointToBody(thrower->body, candyBody), nullptr) << "the candy was let go";
    EXPECT_EQ(thrower->getCaught(), gubbo) << "and the character caught";
}

// The fault: a thrower catching a loaded thrower moved only that thrower, and its load kept flying where it was.
TEST_F(GadgetsTest, AThrowerCatchingALoadedThrowerBringsTheLoadAlongAndStopsIt)
{
    loadRoom(R"(<thrower id="a" x="160" y="300"/>
                <thrower id="b" x="160" y="250" body_type="dynamic" density="1" gravityScale="0"/>
                <candy id="candy" x="160" y="180"/>)");
    auto* a = static_cast<Thrower*>(scene->findObjectById(ZString::createWithCString("a")));
    auto* b = static_cast<Thrower*>(scene->findObjectById(ZString::createWithCString("b")));
    for (int32_t i = 0; i < 120 && !b->getCaught(); ++i)
        step(1);
    ASSERT_EQ(b->getCaught(), candy());
    // Sent towards a only once it holds the candy, so a meets a thrower that is already loaded.
    // One metre per second covers the 100 px between them in about half a second.
    b->body->SetLinearVelocity(b2Vec2(0.0f, 1.0f));
    // the catch runs in the frame's update, after the world's step: nothing moves the bodies before the checks
    b2Vec2 loadVelocity = b2Vec2_zero;
    for (int32_t i = 0; i < 120 && !a->getCaught(); ++i) {
        // Taken before each step, so when the loop ends it holds the load's velocity from just
        // before the catch. The check below uses it to show that there was some movement to stop.
        loadVelocity = candy()->body->GetLinearVelocity();
        step(1);
    }
    ASSERT_EQ(a->getCaught(), b);
    ASSERT_GT(loadVelocity.Length(), 0.5f) << "the load moved with b";
    // The load's place is worked out from b's body as it stands after the catch, so the check
    // follows b wherever a put it and would notice a load left at its old place.
    const b2Vec2 holder = b->body->GetPosition();
    const float lift = b->height * 0.1f;
    const float angle = b->body->GetAngle();
    const b2Vec2 expected = holder + lift * b2Vec2(std::sin(angle), -std::cos(angle));
    EXPECT_NEAR(candy()->body->GetPosition().x, expected.x, 1e-4f);
    EXPECT_NEAR(candy()->body->GetPosition().y, expected.y, 1e-4f);
    EXPECT_FLOAT_EQ(candy()->body->GetAngle(), angle);
    EXPECT_EQ(candy()->body->GetLinearVelocity(), b2Vec2_zero) << "the load stops with its thrower";
    // Half a second more shows that the load's joint to b survived the move and that it's still
    // carried.
    step(30);
    EXPECT_EQ(b->getCaught(), candy()) << "and still rides on b";
}

TEST_F(GadgetsTest, ThrowersDoNotCatchEachOtherAndALoadedThrowerIsCaughtWithItsLoad)
{
    loadRoom(R"(<thrower id="a" x="160" y="300"/>
                <thrower id="b" x="160" y="250" body_type="dynamic" density="1" gravityScale="0"/>
                <candy id="candy" x="160" y="180"/>)");
    auto* a = static_cast<Thrower*>(scene->findObjectById(ZString::createWithCString("a")));
    auto* b = static_cast<Thrower*>(scene->findObjectById(ZString::createWithCString("b")));
    // Here b moves from the start, so the two catches may come in either order; the loop waits
    // until both have happened.
    b->body->SetLinearVelocity(b2Vec2(0.0f, 1.0f));
    for (int32_t i = 0; i < 120 && (!a->getCaught() || !b->getCaught()); ++i)
        step(1);
    // b caught the candy and a caught b: the candy rides on b on a
    EXPECT_EQ(b->getCaught(), candy());
    EXPECT_EQ(a->getCaught(), b);
    // a touches b while b is busy; once b has thrown the candy and cooled down it may still not catch a,
    // since the chain a holds contains b
    EXPECT_FALSE(b->preSolve(b, a, nullptr));
    NX::Touch t;
    t.x = b->x;
    t.y = b->y;
    ASSERT_TRUE(b->onTouchDown(t));
    // The half second lets b's cooldown run out while it still touches a. From then on only the
    // rule against catching a thrower that already holds it keeps b from taking a.
    step(30);
    EXPECT_EQ(b->getCooldown(), 0.0f);
    EXPECT_NE(b->getCaught(), a);
    EXPECT_EQ(a->getCaught(), b);
    // Nothing holds a, so the chain ends there and didn't close into a ring.
    EXPECT_EQ(a->thrower, nullptr);
}
