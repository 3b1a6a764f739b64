/*
 * Drives a water element through whole scene updates and checks what it does to the bodies,
 * touches and fireballs around its surface, then checks the wrapping of a scrolling tiled strip on
 * its own. Most water tests load a level with two candies, put one at a chosen height and speed,
 * run a frame, and read the body's values or the water's records. The first update is special,
 * since it records bodies already under water without a splash, so tests about splashes run one
 * update before they place anything. Level coordinates are half the pixel ones: y 200 in the level
 * is the surface at 400.
 */
#include "game/elements/Water.h"

#include "game/effects/Candy.h"
#include "game/effects/XShiftTiledImage.h"
#include "game/elements/Fireball.h"
#include "game/scene/GameState.h"
#include "game/scene/LevelChallenge.h"
#include "game/scene/GameScene.h"
#include "game/scene/LevelNeighbours.h"
#include "nxkit/ui/ScreenSizeMgr.h"
#include "tests/game/scene/SceneTestSupport.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

namespace {

const float kWaterFrame = 1.0f / 60.0f;
// the surface line of the test level, px
const float kSurface = 400.0f;

// SetUp registers the designs and creates an empty scene. Each water test then loads a level
// itself, because the flow and the objects differ, and scene and water are valid for it only from
// then on.
class WaterTest : public testing::Test {
protected:
    void SetUp() override
    {
        ScreenSizeMgr::setScreenSize(640.0f, 960.0f);
        LevelNeighbours::setDesign("candy", makeDescription({{"shapeType", "circle"},
                                                             {"body_type", "dynamic"},
                                                             {"radius", "15"},
                                                             {"density", "1"},
                                                             {"gravityScale", "1"},
                                                             {"linearDamping", "0.1"},
                                                             {"angularDamping", "0.2"}}));
        LevelNeighbours::setDesign("water_design", makeDescription({{"gravity_multiplier", "0.5"},
                                                                    {"water_damping", "4"},
                                                                    {"water_angular_damping", "3"}}));
        scene = GameScene::create();
    }

    /// A level of water at the test surface (rising at flow px/s) and candies "a" and "b"; nothing falls.
    void load(const std::string& flow = "0")
    {
        scene->loadLevel(parseLevel("<map><layer name=\"Objects\"><water y=\"200\" flowspeed=\"" + flow +
                                    "\"/><candy id=\"a\" x=\"80\" y=\"100\"/><candy id=\"b\" x=\"240\" y=\"100\"/>"
                                    "</layer></map>"));
        // Without world gravity a candy moves just by the speed place() gives it, so its position
        // after a frame can be worked out. The body's gravity scale, which the water changes, can
        // still be read.
        scene->getWorld()->SetGravity(b2Vec2(0.0f, 0.0f));
        water = scene->getWater();
        ASSERT_NE(water, nullptr);
    }

    Candy* candy(const char* id) { return static_cast<Candy*>(scene->findObjectById(ZString::createWithCString(id))); }

    /// Puts the candy's centre at design y, moving down at speed m/s.
    void place(Candy* c, float y, float speed)
    {
        // The world has 200 px to a metre, so the surface at 400 px is at 2 m. X is kept, which
        // leaves the two candies apart in their own columns.
        c->body->SetTransform(b2Vec2(c->body->GetPosition().x, y / 200.0f), 0.0f);
        c->body->SetLinearVelocity(b2Vec2(0.0f, speed));
    }

    GameScene* scene = nullptr;
    Water* water = nullptr;
};

} // namespace

TEST_F(WaterTest, GravityGrowsOverTheFirst80PixelsOfDepth)
{
    load();
    Candy* a = candy("a");
    struct Row {
        const char* name;
        float depth;
        float gravity;
        float damping;
    };
    // Under the line the gravity scale is 0.5 * depth / 80, held at 0.5 from 80 px on: 40 px gives
    // 0.25 and 0.4 px gives 0.0025. Damping has no such ramp and jumps from the candy's 0.1 to the
    // water's 4 at once. The rows share one candy, so the last one also shows that its own values
    // come back after it has been deep.
    const Row rows[] = {
        {"on the line counts as above", 0.0f, 1.0f, 0.1f},
        {"just under the line: almost none", 0.4f, 0.0025f, 4.0f},
        {"40 px: half the water value", 40.0f, 0.25f, 4.0f},
        {"80 px: the full water value", 80.0f, 0.5f, 4.0f},
        {"deeper stays full", 300.0f, 0.5f, 4.0f},
        {"above the line: its own values", -30.0f, 1.0f, 0.1f},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        // the step moves nothing: no gravity, no speed
        place(a, kSurface + row.depth, 0.0f);
        scene->update(kWaterFrame);
        EXPECT_NEAR(a->body->GetGravityScale(), row.gravity, 0.001f);
        EXPECT_NEAR(a->body->GetLinearDamping(), row.damping, 0.001f);
        EXPECT_EQ(a->isInWater(), row.depth > 0.0f);
    }
}

TEST_F(WaterTest, OnlyAPlungeFasterThan1Point7MetresASecondSplashes)
{
    load();
    // Uses up the first update, which makes no splash at any speed.
    scene->update(kWaterFrame);
    // one frame moves a body about 0.03 m: start just above the line
    place(candy("a"), kSurface - 2.0f, 1.6f);
    // Both candies cross the line in this one frame: from 398 px, 1.6 m/s covers about 5.3 px and
    // 1.8 m/s about 6 px. Both therefore count as entered, and the speed alone decides which one
    // splashes.
    place(candy("b"), kSurface - 2.0f, 1.8f);
    scene->update(kWaterFrame);
    EXPECT_EQ(water->getWetTimer(candy("a")), -1.0f);
    EXPECT_EQ(water->getWetTimer(candy("b")), -1.0f);
    EXPECT_EQ(water->getSplashCount(), 1) << "only b was fast enough";
}

TEST_F(WaterTest, NoSplashOnTheFirstUpdateButTheEntryIsMade)
{
    load();
    place(candy("a"), kSurface + 50.0f, 3.0f);
    scene->update(kWaterFrame);
    EXPECT_EQ(water->getSplashCount(), 0);
    // In these tests a wet timer of -1 means the body is in the water, -2 that there is no record
    // of it, and a positive value is the time left after it surfaced.
    EXPECT_EQ(water->getWetTimer(candy("a")), -1.0f);
}

TEST_F(WaterTest, ASurfacedBodyKeepsItsWetMarkFor6Hundredths)
{
    load();
    Candy* a = candy("a");
    scene->update(kWaterFrame);
    // At 3 m/s the candy covers 10 px in the frame, from 398 to about 408, well over the splash
    // speed. The same plunge is repeated below, so a missing splash there comes from the wet mark
    // and not from the speed.
    place(a, kSurface - 2.0f, 3.0f);
    scene->update(kWaterFrame);
    ASSERT_EQ(water->getSplashCount(), 1);

    // out again for two frames (0.033 s): back in without a splash
    place(a, kSurface - 100.0f, 0.0f);
    scene->update(kWaterFrame);
    // The first frame out sets the timer to the full linger time, and the countdown starts with
    // the frame after it.
    EXPECT_NEAR(water->getWetTimer(a), Water::WET_LINGER, 0.0001f);
    scene->update(kWaterFrame);
    place(a, kSurface - 2.0f, 3.0f);
    scene->update(kWaterFrame);
    EXPECT_EQ(water->getSplashCount(), 1) << "re-entry within 0.06 s";

    // out for half a second: the mark and the splash record are gone, a plunge splashes again
    place(a, kSurface - 100.0f, 0.0f);
    for (int32_t i = 0; i < 30; ++i)
        scene->update(kWaterFrame);
    EXPECT_EQ(water->getWetTimer(a), -2.0f);
    place(a, kSurface - 2.0f, 3.0f);
    scene->update(kWaterFrame);
    EXPECT_EQ(water->getSplashCount(), 2);
}

// The records outlived the objects: a later object at a freed address inherited their values and wet state.
TEST_F(WaterTest, ARemovedObjectLeavesNoRecords)
{
    load();
    Candy* a = candy("a");
    place(a, kSurface + 100.0f, 0.0f);
    scene->update(kWaterFrame);
    // Makes sure there was something to remove, as the checks below would also pass for a candy
    // that never got wet.
    ASSERT_TRUE(water->hasRecords(a));
    scene->removeObject(a);
    EXPECT_FALSE(water->hasRecords(a));
    EXPECT_EQ(water->getWetTimer(a), -2.0f);
}

TEST_F(WaterTest, StaticAndKinematicBodiesAreNeverAffected)
{
    load();
    Candy* a = candy("a");
    Candy* b = candy("b");
    // The types change before the test's first update, so no record can remain from when the
    // bodies were dynamic. At 100 px deep a dynamic candy would get the full water values.
    a->body->SetType(b2_staticBody);
    b->body->SetType(b2_kinematicBody);
    place(a, kSurface + 100.0f, 0.0f);
    place(b, kSurface + 100.0f, 0.0f);
    scene->update(kWaterFrame);
    EXPECT_FALSE(water->hasRecords(a));
    EXPECT_FALSE(water->hasRecords(b));
    EXPECT_FALSE(a->isInWater());
}

TEST_F(WaterTest, ANegativeFlowRaisesTheLineButNotTheElement)
{
    load("-10");
    for (int32_t i = 0; i < 60; ++i)
        scene->update(kWaterFrame);
    // The line moves by speed times the scene's own step in each update, so the expected rise uses
    // getStep() and not the frame time passed in. With a step of 1/60 s it would be 10 px, from
    // 400 to 390. Code that needs the current surface must therefore ask getSurfaceLevel(), since
    // y stays at the starting line.
    EXPECT_NEAR(water->getSurfaceLevel(), kSurface - 60.0f * 10.0f * scene->getStep(), 0.01f);
    EXPECT_FLOAT_EQ(water->y, kSurface);
}

TEST_F(WaterTest, TouchesUnderTheSurfaceMakeBubblesAndGoOn)
{
    load();
    NX::Touch touch;
    touch.id = 0;
    touch.x = 200.0f;
    touch.y = kSurface - 10.0f;
    // False lets the touch go on to others, and it is returned both above the line, where nothing
    // is made, and below it, where bubbles are.
    EXPECT_FALSE(water->onTouchDown(touch));
    EXPECT_EQ(water->getEffectLayer()->childrenCount(), 0);
    touch.y = kSurface + 100.0f;
    EXPECT_FALSE(water->onTouchDown(touch));
    ASSERT_EQ(water->getEffectLayer()->childrenCount(), 1);
    // The layer's children are placed relative to the water: a touch at 500 px with the line at
    // 400 gives 100.
    EXPECT_FLOAT_EQ(water->getEffectLayer()->getChild(0)->y, 100.0f);
    // the bubbles rise out and their holder goes
    for (int32_t i = 0; i < 240; ++i)
        scene->update(kWaterFrame);
    EXPECT_EQ(water->getEffectLayer()->childrenCount(), 0);
}

TEST_F(WaterTest, AFireballUnderTheSurfaceDrownsWithoutTheFireballBit)
{
    LevelNeighbours::setDesign("fireball", makeDescription({{"shapeType", "circle"},
                                                            {"body_type", "dynamic"},
                                                            {"radius", "13"},
                                                            {"density", "2"},
                                                            {"gravityScale", "1"}}));
    // The game state is shared between tests, so the used elements are cleared to make the last
    // check depend on this level alone.
    GameState::instance()->currentChallenge().usedElements = 0;
    scene->loadLevel(parseLevel("<map><layer name=\"Objects\"><water y=\"200\"/>"
                                "<fireball id=\"f\" x=\"160\" y=\"260\"/></layer></map>"));
    auto* fireball = static_cast<Fireball*>(scene->findObjectById(ZString::createWithCString("f")));
    ASSERT_NE(fireball, nullptr);
    // The fireball starts at 520 px, 120 px under the line, so the very first update already
    // drowns it. No earlier update is needed, unlike for a splash.
    scene->update(kWaterFrame);
    EXPECT_EQ(fireball->getState(), Fireball::DROWNED);
    scene->update(kWaterFrame);
    EXPECT_EQ(fireball->getState(), Fireball::FINISHED) << "without its clips it ends at its next update";
    EXPECT_EQ(GameState::instance()->currentChallenge().usedElements & Fireball::USED_ELEMENT_BIT, 0u);
}

TEST(XShiftTiledImageTest, WrapsByOneTileBothWays)
{
    struct Row {
        const char* name;
        float speed;
        float shift;
        float delta;
        float expected;
    };
    // a 100 px tile whose strip starts at 0: the shift stays in (-100, 0)
    const Row rows[] = {
        {"forwards, still inside", 30.0f, -50.0f, 1.0f, -20.0f},
        {"forwards onto the left edge wraps back", 30.0f, -30.0f, 1.0f, -100.0f},
        {"forwards past the left edge wraps back", 30.0f, -10.0f, 1.0f, -80.0f},
        {"backwards, still inside", -30.0f, -50.0f, 1.0f, -80.0f},
        {"backwards onto a tile behind wraps forward", -30.0f, -70.0f, 1.0f, 0.0f},
        {"backwards past it wraps forward", -30.0f, -90.0f, 1.0f, -20.0f},
    };
    // Each update adds speed * delta and then moves the shift by one tile if it reached an end.
    // From -10, 30 more gives 20, which wraps to -80; from -90, 30 less gives -120, which wraps to
    // -20. Landing exactly on an end wraps too, so 0 becomes -100 going forwards and -100 becomes
    // 0 going backwards.
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        XShiftTiledImage* image = XShiftTiledImage::create(ResourceId(0, 0), row.speed);
        image->tileWidth = 100.0f;
        image->leftEdge = 0.0f;
        image->shift = row.shift;
        image->update(row.delta);
        EXPECT_FLOAT_EQ(image->shift, row.expected);
        // The drawn x drops the fraction while shift keeps it, so slow movement still adds up
        // between frames.
        EXPECT_FLOAT_EQ(image->x, std::trunc(row.expected));
    }
    XShiftTiledImage* image = XShiftTiledImage::create(ResourceId(0, 0), 33.3f);
    image->tileWidth = 100.0f;
    // Each update moves 33.3 * 0.37, about 12.32 px, so the shift is fractional nearly every time,
    // and ten of them cover more than one 100 px tile and so include a wrap.
    for (int32_t i = 0; i < 10; ++i) {
        image->update(0.37f);
        EXPECT_EQ(image->x, std::trunc(image->x)) << "a whole pixel";
    }
}
