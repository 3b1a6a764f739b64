/*
 * Drives a whole scene headlessly: a level is parsed from text and loaded, update() is called
 * frame by frame, and the tests then read the typed lists, the physics bodies and the counters.
 * They cover stepping, removal, unloading, level signatures, material defaults, rope cut counting,
 * developer dragging and child order. Designs, preferences and store amounts are set through
 * static calls, so they must be in place before the load or the action that reads them. Tests that
 * look at an object after the scene has dropped it hold their own reference first.
 */
#include "game/scene/GameScene.h"

#include "SceneTestSupport.h"
#include "game/effects/Candy.h"
#include "game/effects/FingerTraceSystem.h"
#include "game/effects/GameSceneDecorator.h"
#include "game/elements/GeneralPolygon.h"
#include "game/elements/Teleport.h"
#include "game/elements/UniversalSoundGenerator.h"
#include "game/elements/Water.h"
#include "game/scene/LevelNeighbours.h"
#include "game/scene/LwRecorder.h"
#include "game/shell/FeatureSwitches.h"
#include "nxkit/core/ZAutoreleasePool.h"
#include "nxkit/ui/AnimationsPool.h"
#include "nxkit/ui/ScreenSizeMgr.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <utility>
#include <vector>

namespace {

// Map units are half a pixel-space unit: the candy at x=200 lands at 400, and the floor, centred
// at 440 and 20 high, has its top at 430, or 860 px. Several tests depend on these contents,
// namely two static rectangles, one dynamic one, one candy, and the text x="200", which the
// signature test searches for. The mystery tag adds nothing to the lists checked here.
const char* const kStarterLevel = R"(<map>
  <layer name="Objects">
    <gameDesign id="level_design" location="forest"/>
    <rectangle id="floor" x="160" y="440" width="300" height="20" body_type="static" friction="0.8"/>
    <rectangle id="wall" x="10" y="240" width="20" height="400" body_type="static"/>
    <rectangle id="plank" x="160" y="300" width="100" height="10" body_type="dynamic" density="1" friction="0.5" gravityScale="1"/>
    <candy id="candy" x="200" y="200"/>
    <mystery x="1" y="1"/>
  </layer>
</map>)";

// The candy tag in the map gives only an id and a position; its shape and physics come from this
// design, so call this before loadLevel. The radius of 15 becomes 30 px in the scene.
void setCandyDesign()
{
    // a candy beyond the screen is lost: the scene plays on the design screen
    ScreenSizeMgr::setScreenSize(640, 960);
    ScreenSizeMgr::setDrawableSize(640, 960);
    LevelNeighbours::setDesign("candy", makeDescription({{"shapeType", "circle"},
                                                         {"body_type", "dynamic"},
                                                         {"radius", "15"},
                                                         {"density", "1"},
                                                         {"friction", "0.5"},
                                                         {"gravityScale", "1"}}));
}

// Counts the filled slots, not the slots up to lastIndex, so a gap left by a removed object does
// not raise the result.
int32_t listed(const ZArray<BaseElement>* list)
{
    return static_cast<int32_t>(list->nonNullCount);
}

} // namespace

TEST(GameScene, OneOrTwoStepsAFrame)
{
    struct Case {
        const char* name;
        float dt;
        int32_t frames;
    };
    // The first two rows sit on either side of the switch from one step to two. The third shows
    // the cap: a frame of 0.5 s still gives two steps, and the scene's time moves by two fixed
    // steps, not by 0.5.
    const Case cases[] = {{"0.025 s", 0.025f, 1}, {"0.026 s", 0.026f, 2}, {"a long frame", 0.5f, 2}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        GameScene* scene = GameScene::create();
        scene->update(c.dt);
        EXPECT_EQ(scene->getFrame(), c.frames);
        EXPECT_FLOAT_EQ(scene->getTime(), c.frames * GameScene::FIXED_STEP);
    }
}

TEST(GameScene, AFrozenSceneCountsNothing)
{
    GameScene* scene = GameScene::create();
    // With a step of zero, a normal frame must advance neither the frame counter nor the time.
    scene->setStep(0.0f);
    scene->update(1.0f / 60.0f);
    EXPECT_EQ(scene->getFrame(), 0);
    EXPECT_EQ(scene->getTime(), 0.0f);
}

TEST(GameScene, CandyComesToRestOnTheFloor)
{
    setCandyDesign();
    GameScene* scene = GameScene::create();
    scene->loadLevel(parseLevel(kStarterLevel));
    ASSERT_EQ(listed(scene->getList(GameScene::CANDIES)), 1);
    EXPECT_EQ(listed(scene->getList(GameScene::STATIC_POLYGONS)), 2);
    EXPECT_EQ(listed(scene->getList(GameScene::DYNAMIC_POLYGONS)), 1);
    EXPECT_EQ(scene->getDecorator()->getEnvironment(), 1);

    auto* candy = static_cast<Candy*>(scene->findObjectById(ZString::createWithCString("candy")));
    ASSERT_NE(candy, nullptr);
    EXPECT_TRUE(candy->isLevelCandy);
    EXPECT_EQ(candy->type, SingleBodyObject::TYPE_CANDY);
    ASSERT_NE(candy->body, nullptr);
    EXPECT_FLOAT_EQ(candy->x, 400.0f);

    // A frame of 1/60 s is about 0.0167 s, below the two-step limit, so each update is one step
    // and the recorder ends at 120.
    for (int i = 0; i < 120; ++i)
        scene->update(1.0f / 60.0f);
    // the floor's top is at 860 px; the candy of radius 30 px rests on it or on the plank
    EXPECT_LT(candy->body->GetLinearVelocity().Length(), 0.05f);
    // Resting on the floor puts the candy's centre at 860 - 30 = 830, just inside the upper bound.
    // On the fallen plank, which is 20 px thick, it would be about 810. The lower bound catches a
    // candy that never fell.
    EXPECT_GT(candy->y, 700.0f);
    EXPECT_LT(candy->y, 835.0f);
    // recorder indices: dynamic polygons first, then the candies
    EXPECT_EQ(candy->recorderIndex, 1);
    EXPECT_EQ(scene->getRecorder()->getStepCounter(), 120);
}

TEST(GameScene, RemovalPass)
{
    setCandyDesign();
    GameScene* scene = GameScene::create();
    scene->loadLevel(parseLevel(kStarterLevel));
    auto* plank = static_cast<GeneralPolygon*>(scene->findObjectById(ZString::createWithCString("plank")));
    auto* candy = static_cast<Candy*>(scene->findObjectById(ZString::createWithCString("candy")));
    ASSERT_TRUE(plank && candy);
    // The scene gives up its reference during the removal pass, and recorderIndex is read after
    // that, so the test needs its own.
    candy->retain();
    const int32_t children = static_cast<int32_t>(scene->getChildren()->nonNullCount);

    // Scheduling the same object twice must remove it once: the child count drops by one, not two.
    // The removal is checked only after the next update, which runs the pass.
    scene->scheduleRemoval(plank);
    scene->scheduleRemoval(plank);
    scene->update(1.0f / 60.0f);
    EXPECT_EQ(listed(scene->getList(GameScene::DYNAMIC_POLYGONS)), 0);
    EXPECT_EQ(scene->findObjectById(ZString::createWithCString("plank")), nullptr);
    EXPECT_EQ(static_cast<int32_t>(scene->getChildren()->nonNullCount), children - 1);

    scene->scheduleRemoval(candy);
    scene->update(1.0f / 60.0f);
    EXPECT_EQ(listed(scene->getList(GameScene::CANDIES)), 0);
    EXPECT_EQ(candy->recorderIndex, -1);
    candy->release();
}

TEST(GameScene, RemovedObjectsLeaveEveryTypedList)
{
    GameScene* scene = GameScene::create();
    // Walks the list values from 0 to LIST_COUNT - 1, so a list added before LIST_COUNT is tested
    // without a change here. One kind of shape serves for all of them, because the list is chosen
    // by the caller and not by the element's type.
    for (int32_t kind = 0; kind < GameScene::LIST_COUNT; ++kind) {
        SCOPED_TRACE(kind);
        GeneralPolygon* shape = GeneralPolygon::create(
            scene, makeDescription({{"shapeType", "circle"}, {"radius", "5"}, {"body_type", "dynamic"}}));
        scene->addToList(static_cast<GameScene::ObjectList>(kind), shape);
        scene->addChild(shape);
        scene->scheduleRemoval(shape);
        scene->update(1.0f / 60.0f);
        EXPECT_EQ(listed(scene->getList(static_cast<GameScene::ObjectList>(kind))), 0);
        EXPECT_EQ(static_cast<int32_t>(scene->getChildren()->nonNullCount), 0);
    }
}

TEST(GameScene, UnloadTakesTheBodiesOfElementsStillInThePool)
{
    setCandyDesign();
    GameScene* scene = GameScene::create();
    scene->retain();
    scene->loadLevel(parseLevel(kStarterLevel));
    // made this frame and never listed: only the autorelease pool holds it
    GeneralPolygon* loose = GeneralPolygon::create(
        scene, makeDescription({{"shapeType", "circle"}, {"radius", "5"}, {"body_type", "dynamic"}}));
    loose->retain();
    // Loading again unloads the first level. The loose shape is in no list, yet it must lose both
    // its body and its scene pointer, because it outlives the scene here: the scene is released
    // and the pool drained before the shape's last release.
    scene->loadLevel(parseLevel(kStarterLevel));
    EXPECT_EQ(loose->body, nullptr);
    EXPECT_EQ(loose->scene, nullptr);
    scene->release();
    ZAutoreleasePool::drain();
    loose->release();
}

TEST(GameScene, LevelSignature)
{
    const ZString* plain = GameScene::levelSignature(parseLevel(kStarterLevel));
    EXPECT_EQ(plain->length(), 32);
    // A level with neither an "Objects" nor a "Layer 1" layer gets one fixed signature, the MD5 of
    // this text, whatever it contains. The "Layer 1" case further down must differ from it.
    const ZString* oldStyle = ZString::createWithCString("old_style_level")->md5();
    EXPECT_TRUE(GameScene::levelSignature(parseLevel("<map><layer name=\"Decor\"><candy x=\"1\"/></layer></map>"))
                    ->isEqualToString(oldStyle));
    std::string changed = kStarterLevel;
    // The 7 is the length of x="200", quotes included. Moving the candy by a single unit must be
    // enough to change the signature, while parsing the same text again must give the same one.
    changed.replace(changed.find("x=\"200\""), 7, "x=\"201\"");
    EXPECT_FALSE(GameScene::levelSignature(parseLevel(changed))->isEqualToString(plain));
    EXPECT_TRUE(GameScene::levelSignature(parseLevel(kStarterLevel))->isEqualToString(plain));
    const std::string layerOne = "<map><layer name=\"Layer 1\"><candy x=\"1\"/></layer></map>";
    EXPECT_FALSE(GameScene::levelSignature(parseLevel(layerOne))->isEqualToString(oldStyle));
}

TEST(GameScene, MaterializedShapesTakeTheMaterialThenTheirOwnKeys)
{
    // The shape in the map gives no density, so it takes 0.7 from the material; it does give a
    // friction, so its 0.1 wins over the material's 0.9.
    LevelNeighbours::setDesign("wood", makeDescription({{"density", "0.7"}, {"friction", "0.9"}}));
    GameScene* scene = GameScene::create();
    scene->loadLevel(parseLevel(R"(<map><layer name="Objects">
      <circle_materialized id="wheel" material="wood" friction="0.1" radius="10" body_type="dynamic"/>
    </layer></map>)"));
    auto* wheel = static_cast<GeneralPolygon*>(scene->findObjectById(ZString::createWithCString("wheel")));
    ASSERT_NE(wheel, nullptr);
    ASSERT_NE(wheel->body, nullptr);
    EXPECT_EQ(wheel->getShapeType(), GeneralPolygon::CIRCLE);
    EXPECT_FLOAT_EQ(wheel->body->GetFixtureList()->GetDensity(), 0.7f);
    EXPECT_FLOAT_EQ(wheel->body->GetFixtureList()->GetFriction(), 0.1f);
}

#include "game/scene/GameState.h"
#include "game/scene/LevelChallenge.h"
#include "game/shell/GameReports.h"
#include "game/shell/PurchaseHelper.h"
#include "tests/game/progression/missions/MissionTally.h"
#include "tests/game/shell/HeardEvents.h"
#include "tests/game/shell/ShellTestSupport.h"

TEST(GameScene, CutRopesCountForTheChallengeAndTheMissions)
{
    GameScene* scene = GameScene::create();
    scene->loadLevel(parseLevel(kStarterLevel));
    HeardEvents<Events::Game::RopesCut> cuts;
    cuts.listen();
    // The listener and the tally must exist before the cuts, as they count only what is reported
    // while they listen. Two calls, of 2 and 1 ropes, give two events but a total of 3 for the
    // mission and the challenge.
    MissionTally tally({"rope_cut"});
    scene->countRopesCut(2);
    scene->countRopesCut(1);
    EXPECT_EQ(GameState::instance()->currentChallenge().ropesCut, 3);
    ASSERT_EQ(cuts.events.size(), 2u) << "one report a cut";
    EXPECT_EQ(cuts.events[0].count, 2);
    EXPECT_EQ(cuts.events[1].count, 1);
    EXPECT_EQ(tally.count(0), 3);
}

using WornTraceTest = ShellPreferencesTest;

// A cut counts for the trace missions of the finger trace worn while cutting, and for no other trace's.
TEST_F(WornTraceTest, CutsCountForTheWornTracesMission)
{
    struct Row {
        const char* name;
        const char* worn;
        int64_t trace;
    };
    // With nothing selected, cuts count for trace 1, as they do for the default trace. The red
    // trace has no digit in its id, so its mission number 6 has to be spelled out.
    const Row rows[] = {
        {"nothing selected", nullptr, 1},
        {"the default trace", "fingertrace1", 1},
        {"the first paid trace", "fingertrace2", 2},
        {"the red trace, sixth", "fingertracered", 6},
        {"the last trace", "fingertrace9", 9},
    };
    GameScene* scene = GameScene::create();
    scene->loadLevel(parseLevel(kStarterLevel));
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        // the store keeps one trace selected: the worn one
        for (const char* trace : {"fingertrace1", "fingertrace2", "fingertracered", "fingertrace9"})
            PurchaseHelper::setAmount(PurchaseHelper::makeItemId(trace), PurchaseHelper::Owned);
        // The loop above first puts all four traces back to Owned, which clears the selection of
        // the row before. A null row then selects nothing.
        if (row.worn)
            PurchaseHelper::setAmount(PurchaseHelper::makeItemId(row.worn), PurchaseHelper::Selected);
        const std::string worn = "cut_with_trace:" + std::to_string(row.trace);
        // Picks a mission that is never the worn trace's: 2 for traces 1, 6 and 9, and 9 when
        // trace 2 itself is worn. The tally is new for each row, so its counts need no earlier
        // reading.
        const std::string other = "cut_with_trace:" + std::to_string(row.trace == 2 ? 9 : 2);
        MissionTally tally({worn, other, "rope_cut"});
        scene->countRopesCut(2);
        EXPECT_EQ(tally.count(0), 2) << "the worn trace's mission";
        EXPECT_EQ(tally.count(1), 0) << "another trace's mission";
        EXPECT_EQ(tally.count(2), 2) << "every cut counts for the plain rope mission";
    }
}

using DeveloperDragTest = ShellPreferencesTest;

// With the developer switch and "DRAG_EVERYTHING_ON" a touch on the plank pulls it along with the finger
// instead of swiping; the release lets it go. Either setting alone leaves the plank where it lies.
TEST_F(DeveloperDragTest, TheSwitchAndThePreferenceTogetherLetAFingerPullAPlank)
{
    struct Row {
        const char* name;
        bool debug;
        bool preference;
        bool dragged;
    };
    const Row rows[] = {
        {"switch and preference", true, true, true},
        {"the preference without the switch", false, true, false},
        {"the switch without the preference", true, false, false},
    };
    setCandyDesign();
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        setDebugEnabledForTesting(row.debug);
        LevelNeighbours::setBooleanPreference("DRAG_EVERYTHING_ON", row.preference);
        GameScene* scene = GameScene::create();
        scene->loadLevel(parseLevel(kStarterLevel));
        auto* plank = static_cast<BaseElement*>(scene->findObjectById(ZString::createWithCString("plank")));
        ASSERT_NE(plank, nullptr);
        // Lets the plank fall and settle before its position is taken, so that later movement
        // comes from the finger and not from the fall.
        for (int i = 0; i < 60; ++i)
            scene->update(1.0f / 60.0f);
        const float startX = plank->x;
        // A drag shows up as one extra joint in the world, present from touch to release.
        // Comparing with this count ignores any joints the level made itself.
        const int32_t joints = scene->getWorld()->GetJointCount();
        NX::Touch finger;
        finger.x = plank->x;
        finger.y = plank->y;
        scene->onTouchDown(finger);
        EXPECT_EQ(scene->getWorld()->GetJointCount(), joints + (row.dragged ? 1 : 0));
        // The finger moves 40 times by 4 px, 160 px in all, with an update after each move so that
        // the physics can follow. A dragged plank must cover more than half of that; an untouched
        // one may drift less than 5 px.
        for (int i = 0; i < 40; ++i) {
            finger.x += 4.0f;
            scene->onTouchMove(finger);
            scene->update(1.0f / 60.0f);
        }
        scene->onTouchUp(finger);
        EXPECT_EQ(scene->getWorld()->GetJointCount(), joints) << "the release lets go";
        if (row.dragged)
            EXPECT_GT(plank->x - startX, 80.0f) << "the plank follows the finger";
        else
            EXPECT_LT(std::fabs(plank->x - startX), 5.0f) << "the plank stays";
        EXPECT_EQ(scene->getRopesCut(), 0);
    }
    // The switch is global and outlives the scene, so it is turned off again for the tests that
    // follow.
    setDebugEnabledForTesting(false);
}

// The scene offers a touch to its last child first, and updates its children in order, so the order they join in
// decides which element hears a touch before another.
TEST(GameScene, ChildrenJoinInTheLoadingOrder)
{
    setCandyDesign();
    GameScene* scene = GameScene::create();
    scene->retain();
    scene->loadLevel(parseLevel(R"(<map>
  <layer name="Objects">
    <rectangle id="anchor" x="160" y="40" width="20" height="20" body_type="static"/>
    <candy id="candy" x="160" y="200"/>
    <rope_instance body1_id="candy" body2_id="anchor" length="75"/>
    <water id="water" x="160" y="350" flowspeed="-20"/>
  </layer>
</map>)"));
    ZArray<BaseElement>* children = scene->getChildren();
    // Gives the child's index, or -1 when the element is not a child of the scene.
    auto at = [children](const BaseElement* element) {
        for (int32_t i = 0; i <= children->lastIndex; ++i) {
            if (children->objectAtIndex(i) == element)
                return i;
        }
        return -1;
    };
    EXPECT_EQ(at(scene->getParticleLayer(1)), 0);
    EXPECT_EQ(at(scene->getParticleLayer(0)), 1);
    EXPECT_EQ(at(scene->getParticleLayer(2)), 2);
    // Only the relative order matters here; other children may stand in between. The rope comes
    // first although the map lists it after both bodies it joins. Water stands after the candy, so
    // it is offered a touch before the candy is.
    const std::vector<std::pair<const char*, const BaseElement*>> order = {
        {"rope", scene->getList(GameScene::ROPES)->objectAtIndex(0)},
        {"background", scene->getBackground()},
        {"anchor", scene->getList(GameScene::STATIC_POLYGONS)->objectAtIndex(0)},
        {"candy", scene->getList(GameScene::CANDIES)->objectAtIndex(0)},
        {"finger traces", scene->getFingerTraces()},
        {"teleport", scene->getTeleport()},
        {"water", scene->getWater()},
        {"sound generator", scene->getSoundGenerator()},
    };
    for (size_t i = 1; i < order.size(); ++i) {
        SCOPED_TRACE(std::string(order[i - 1].first) + " before " + order[i].first);
        // A missing element has index -1, which would pass as "before" anything, so the earlier
        // one of each pair is checked first. The last element needs no such check, since it must
        // lie above an index that is already at least 0.
        ASSERT_GE(at(order[i - 1].second), 0);
        EXPECT_LT(at(order[i - 1].second), at(order[i].second));
    }
    scene->release();
    ZAutoreleasePool::drain();
}
