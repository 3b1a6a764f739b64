/*
 * Exercises the frog's tongue: a tap sends it out, at full length it becomes a bridge of planks,
 * and another tap or the candy brings it back. The fixture sets the screen size and the candy's
 * design before making the scene; the tests then step it in 1/60 s frames and watch the frog's
 * state. Three scales are mixed: frogs are placed in level units, taps and candies in pixels,
 * static boxes in metres, with 1 m being 100 level units or 200 pixels.
 */
#include "game/elements/Frog.h"

#include "game/effects/Candy.h"
#include "game/progression/achievements/Mok2AchievementDefinitions.h"
#include "game/scene/GameScene.h"
#include "game/scene/GameState.h"
#include "game/scene/LevelChallenge.h"
#include "game/scene/LevelNeighbours.h"
#include "nxbuild_generated/RecordLw.pb.h"
#include "nxkit/ui/ScreenSizeMgr.h"
#include "tests/game/scene/SceneTestSupport.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

namespace {

const float kFrogFrame = 1.0f / 60.0f;

NX::Touch tapAt(float x, float y)
{
    NX::Touch touch;
    touch.id = 0;
    touch.x = x;
    touch.y = y;
    return touch;
}

class FrogTest : public testing::Test {
protected:
    void SetUp() override
    {
        ScreenSizeMgr::setScreenSize(640.0f, 960.0f);
        // The used elements and the pending tip live outside the scene, so making a new scene does
        // not reset them.
        GameState::instance()->currentChallenge().usedElements = 0;
        acTipTongue()->report(); // nothing pending from an earlier test
        LevelNeighbours::setDesign("candy", makeDescription({{"shapeType", "circle"},
                                                             {"body_type", "dynamic"},
                                                             {"radius", "15"},
                                                             {"density", "1"},
                                                             {"friction", "0.5"},
                                                             {"gravityScale", "1"},
                                                             {"filter.category", "2"}}));
        scene = GameScene::create();
    }

    /// A frog at (x, y) level units aiming along path; pixels are twice the level units.
    Frog* addFrog(float x, float y, const std::string& path, bool tongueOut = false)
    {
        std::vector<std::pair<std::string, std::string>> attributes = {{"x", std::to_string(x)},
                                                                       {"y", std::to_string(y)}};
        // An empty path leaves the key out altogether, which is how the inert frog is made.
        if (!path.empty())
            attributes.emplace_back("path", path);
        if (tongueOut)
            attributes.emplace_back("tongueOut", "true");
        Frog* frog = Frog::create(scene, makeDescription(attributes));
        scene->addToList(GameScene::FROGS, frog);
        scene->addChild(frog);
        return frog;
    }

    Candy* addCandy(float x, float y)
    {
        Candy* candy = Candy::create(scene, x, y);
        scene->addToList(GameScene::CANDIES, candy);
        scene->addChild(candy);
        return candy;
    }

    /// A static box of half-extents (hx, hy) m centred at (x, y) m.
    void addStaticBox(float x, float y, float hx, float hy)
    {
        b2BodyDef def;
        def.position.Set(x, y);
        b2PolygonShape box;
        box.SetAsBox(hx, hy);
        scene->getWorld()->CreateBody(&def)->CreateFixture(&box, 0.0f);
    }

    /// Frames until the frog reaches the state, or -1 within the limit.
    int32_t framesUntil(Frog* frog, Frog::State state, int32_t limit)
    {
        // The state is compared only after an update, so one that starts and ends within a single
        // update would be missed, and one the frog is already in does not count as frame 0.
        for (int32_t frame = 1; frame <= limit; ++frame) {
            scene->update(kFrogFrame);
            if (frog->getState() == state)
                return frame;
        }
        return -1;
    }

    GameScene* scene = nullptr;
};

} // namespace

TEST_F(FrogTest, BridgePlanksFollowTheTongueLength)
{
    struct Row {
        const char* name;
        // level units to the right: the tongue starts 40 px from the centre
        const char* path;
        float length;
        size_t planks;
    };
    // The length is twice the path's length less the 40 px offset: 170 gives 340 - 40 = 300, so 3
    // planks of 100; 220 gives 440 - 40 = 400, so 5 of 80. At 120 px the minimum of three makes
    // planks of 40.
    const Row rows[] = {
        {"300 px: three planks of 100", "170,0", 300.0f, 3},
        {"400 px: five planks of 80", "220,0", 400.0f, 5},
        {"120 px: never fewer than three", "80,0", 120.0f, 3},
        {"diagonal 500 px: six", "0,270", 500.0f, 6},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        Frog* frog = addFrog(100, 200, row.path, true);
        EXPECT_NEAR(frog->getMaxTongueLength(), row.length, 0.01f);
        EXPECT_EQ(frog->getPlanks().size(), row.planks);
        // the planks and the two fixed ends
        EXPECT_EQ(frog->getTongueBodies().size(), row.planks + 2);
        ASSERT_FALSE(frog->getPlanks().empty());
        // This holds only while the planks are made after the two fixed ends.
        EXPECT_EQ(frog->body, frog->getPlanks().back()) << "the body names the tongue body made last";
        EXPECT_EQ(frog->getState(), Frog::REACHED_END);
        // The rows share one scene and one place, so the frog and its tongue are taken out before
        // the next is built.
        scene->removeObject(frog);
    }
}

TEST_F(FrogTest, ATapCloserThan78PixelsShootsTheTongue)
{
    Frog* frog = addFrog(100, 200, "170,0");
    // the frog sits at (200, 400) px
    EXPECT_FALSE(frog->onTouchDown(tapAt(200.0f, 478.0f))) << "78 px away";
    EXPECT_EQ(frog->getState(), Frog::IDLE);
    EXPECT_EQ(GameState::instance()->currentChallenge().usedElements & LevelChallenge::FROG, 0u);
    // The distance is measured from the frog's centre: 478 - 400 = 78 is refused, 477 - 400 = 77
    // is taken. Only the accepted tap may set the FROG bit.
    EXPECT_TRUE(frog->onTouchDown(tapAt(200.0f, 477.0f))) << "77 px away";
    EXPECT_EQ(frog->getState(), Frog::EXTENDING);
    EXPECT_NE(GameState::instance()->currentChallenge().usedElements & LevelChallenge::FROG, 0u);

    // 300 px at 3400 px/s: about 0.088 s out, a sensor along the way
    scene->update(kFrogFrame);
    ASSERT_NE(frog->body, nullptr);
    EXPECT_EQ(frog->body->GetType(), b2_staticBody);
    // A sensor fixture reports overlaps but pushes nothing, so the tongue does not shove things
    // aside on its way out.
    EXPECT_TRUE(frog->body->GetFixtureList()->IsSensor());
    EXPECT_TRUE(frog->onTouchDown(tapAt(200.0f, 400.0f))) << "a tap while it travels is taken";
    EXPECT_EQ(frog->getState(), Frog::EXTENDING) << "and changes nothing";
    // One frame covers 3400 / 60 = 56.7 px, so 300 px need 6 frames; one has already run above,
    // which leaves 5.
    EXPECT_EQ(framesUntil(frog, Frog::REACHED_END, 20), 5);
    EXPECT_EQ(frog->getPlanks().size(), 3u);
    // REACHED_END lasts a single update here, with the planks already built; the tap below is made
    // from EXTENDED.
    scene->update(kFrogFrame);
    EXPECT_EQ(frog->getState(), Frog::EXTENDED);

    // back in at 3000 px/s: 0.1 s
    EXPECT_TRUE(frog->onTouchDown(tapAt(210.0f, 400.0f)));
    EXPECT_EQ(frog->getState(), Frog::RETRACTING);
    // A frame takes in 3000 / 60 = 50 px, so 300 px need 6 frames.
    EXPECT_EQ(framesUntil(frog, Frog::RETRACTED, 20), 6);
    EXPECT_TRUE(frog->getTongueBodies().empty());
    // The pointer is cleared along with the bodies; left as it was, it would refer to a body that
    // no longer exists.
    EXPECT_EQ(frog->body, nullptr);
    scene->update(kFrogFrame);
    EXPECT_EQ(frog->getState(), Frog::IDLE);
}

TEST_F(FrogTest, TheBridgeCarriesTheCandy)
{
    // a 400 px bridge at y 400 from x 140 to 540
    Frog* frog = addFrog(50, 200, "220,0", true);
    ASSERT_EQ(frog->getPlanks().size(), 5u);
    Candy* candy = addCandy(340.0f, 300.0f);
    for (int32_t frame = 0; frame < 180; ++frame)
        scene->update(kFrogFrame);
    ASSERT_NE(candy->body, nullptr);
    // it sagged a little under the candy but held it
    EXPECT_LT(candy->y, 440.0f);
    // Here y grows downwards. The candy starts at 300, so a value above 340 shows that it fell,
    // and one below 440 that the planks at 400 kept it from dropping through.
    EXPECT_GT(candy->y, 340.0f);
    EXPECT_NEAR(candy->x, 340.0f, 40.0f);
    EXPECT_EQ(frog->getState(), Frog::EXTENDED) << "resting on the bridge does not snap it back";
}

TEST_F(FrogTest, TheTravellingTongueSnapsBackOnTheCandy)
{
    Frog* frog = addFrog(50, 200, "220,0");
    // the candy rests on a static ledge in the tongue's way, 240 px from the mouth
    addStaticBox(1.9f, 2.14f, 0.2f, 0.05f);
    // The ledge's top is at 2.14 - 0.05 = 2.09 m, or 418 px, below the tongue's line at 400, so
    // the candy is what stands in the way. Its centre is 280 px from the frog's, less 40 to the
    // mouth.
    addCandy(380.0f, 405.0f);
    ASSERT_TRUE(frog->onTouchDown(tapAt(100.0f, 400.0f)));
    EXPECT_GT(framesUntil(frog, Frog::RETRACTING, 10), 0);
    // A tongue shorter than its maximum proves that the candy turned it back and not the end of
    // the path.
    EXPECT_LT(frog->getTongueLength(), frog->getMaxTongueLength());
    EXPECT_TRUE(acTipTongue()->isPending()) << "acTipTongue";
    EXPECT_GT(framesUntil(frog, Frog::RETRACTED, 20), 0);
    EXPECT_TRUE(frog->getPlanks().empty()) << "no bridge was built";
}

TEST_F(FrogTest, StaticShapesDoNotStopTheTongue)
{
    Frog* frog = addFrog(50, 200, "220,0");
    // a post across the tongue's line: static bodies never touch the static tongue
    addStaticBox(1.5f, 2.0f, 0.05f, 0.3f);
    // The post covers y 340 to 460 px at x 300, right across the line at 400. The 400 px take 8
    // frames at 56.7 px each and EXTENDED follows one later, well within the limit of 20.
    ASSERT_TRUE(frog->onTouchDown(tapAt(100.0f, 400.0f)));
    EXPECT_GT(framesUntil(frog, Frog::EXTENDED, 20), 0);
}

// A "path" of one value read a second value past its end; a target just beyond the mouth made planks
// without area, which Box2D aborts on.
TEST_F(FrogTest, BadPathsBuildNoBrokenTongue)
{
    struct Row {
        const char* name;
        const char* path;
        float length;
        bool bridge;
        float endX;
        float endY;
    };
    // The end is the frog's centre plus twice the path: 20.3 gives 200 + 40.6 = 240.6, which
    // leaves 0.6 px beyond the mouth. The end must come out right even where no bridge is built,
    // and the 1.2 px row shows that a length above 1 is not yet enough for planks.
    const Row rows[] = {
        {"one value: dy reads 0", "70", 100.0f, true, 340.0f, 400.0f},
        {"a trailing comma", "70,", 100.0f, true, 340.0f, 400.0f},
        {"words read 0", "x,70", 100.0f, true, 200.0f, 540.0f},
        {"just past the mouth: under 1 px", "20.3,0", 0.6f, false, 240.6f, 400.0f},
        {"1.2 px: planks Box2D would refuse", "20.6,0", 1.2f, false, 241.2f, 400.0f},
        {"on the mouth", "20,0", 0.0f, false, 240.0f, 400.0f},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        Frog* frog = addFrog(100, 200, row.path, true);
        EXPECT_NEAR(frog->getMaxTongueLength(), row.length, 0.01f);
        EXPECT_EQ(!frog->getPlanks().empty(), row.bridge);
        EXPECT_NEAR(frog->getTongueEnd().x, row.endX, 0.01f);
        EXPECT_NEAR(frog->getTongueEnd().y, row.endY, 0.01f);
        for (int32_t frame = 0; frame < 10; ++frame)
            scene->update(kFrogFrame);
        // The tap's result is not checked. Stepping, tapping and stepping again take these tongues
        // through the physics, where a bad shape would abort the whole run.
        frog->onTouchDown(tapAt(200.0f, 400.0f));
        for (int32_t frame = 0; frame < 10; ++frame)
            scene->update(kFrogFrame);
        scene->removeObject(frog);
    }
}

TEST_F(FrogTest, AFrogWithoutAPathIsInert)
{
    Frog* frog = addFrog(100, 200, "");
    EXPECT_EQ(frog->type, SingleBodyObject::TYPE_NONE);
    EXPECT_FALSE(frog->onTouchDown(tapAt(0.0f, 0.0f)));
    scene->update(kFrogFrame);
    EXPECT_TRUE(frog->getTongueBodies().empty());
}

TEST_F(FrogTest, AFrogLookingLeftTurnsItsStripOver)
{
    Frog* left = addFrog(300, 200, "-170,0");
    Frog* right = addFrog(100, 200, "170,0");
    // Pointing left flips the strip in y, while the frog's own picture is mirrored in x and keeps
    // rotation 0 instead of being turned by half a circle.
    EXPECT_FLOAT_EQ(left->getTongueContainer()->scaleY, -1.0f);
    EXPECT_FLOAT_EQ(left->view->scaleX, -1.0f);
    EXPECT_FLOAT_EQ(left->view->rotation, 0.0f);
    EXPECT_FLOAT_EQ(right->getTongueContainer()->scaleY, 1.0f);
    EXPECT_FLOAT_EQ(right->view->scaleX, 1.0f);
}

TEST_F(FrogTest, ASnapshotCarriesEveryTongueBody)
{
    Frog* frog = addFrog(100, 200, "170,0", true);
    ASSERT_EQ(frog->getTongueBodies().size(), 5u);
    b2Body* plank = frog->getPlanks()[1];
    RecordLw::ObjectState state;
    frog->saveState(&state, 1);
    ASSERT_EQ(state.parts_size(), 5);
    // The two fixed ends come first among the parts, so plank 1 is part 2 + 1 = 3. Saving and
    // loading must agree on this order, or planks would take each other's places.
    EXPECT_FLOAT_EQ(state.parts(3).x(), plank->GetPosition().x);

    // Position and angle are both disturbed so that the load has to restore both; the bridge is
    // level, hence the angle 0.
    plank->SetTransform(plank->GetPosition() + b2Vec2(0.5f, 0.0f), 0.3f);
    frog->loadState(state);
    EXPECT_FLOAT_EQ(plank->GetPosition().x, state.parts(3).x());
    EXPECT_FLOAT_EQ(plank->GetAngle(), 0.0f);
}
