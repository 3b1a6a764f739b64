/*
 * Puts one clover into a scene and lets different bodies overlap it to see which of them collect
 * it, how often it is counted and when it leaves. The clover is a static sensor, so bodies meet it
 * without being stopped, and collecting is driven by the contacts found during scene updates. A
 * collected clover stays in the scene while its leaf particles run and is removed after that. The
 * count lives in the GameState singleton, so the tests compare it with the value from before.
 */
#include "game/elements/Clover.h"

#include "game/effects/Candy.h"
#include "game/effects/CloverLeafParticles.h"
#include "game/elements/GeneralPolygon.h"
#include "game/elements/Gubbo.h"
#include "game/scene/GameScene.h"
#include "game/scene/GameState.h"
#include "game/scene/LevelNeighbours.h"
#include "nxkit/ui/ScreenSizeMgr.h"
#include "tests/game/scene/SceneTestSupport.h"

#include <gtest/gtest.h>

namespace {

const float kCloverFrame = 1.0f / 60.0f;

class CloverTest : public testing::Test {
protected:
    void SetUp() override
    {
        ScreenSizeMgr::setScreenSize(640.0f, 960.0f);
        // The designs must be set before the objects are made: the create calls below pass little
        // more than a position and leave shape and body type to these descriptions.
        LevelNeighbours::setDesign("candy", makeDescription({{"shapeType", "circle"},
                                                             {"body_type", "dynamic"},
                                                             {"radius", "15"},
                                                             {"density", "1"}}));
        LevelNeighbours::setDesign("gubbo", makeDescription({{"shapeType", "rectangle"},
                                                             {"width", "56"},
                                                             {"height", "56"},
                                                             {"density", "4"},
                                                             {"body_type", "dynamic"}}));
        LevelNeighbours::setDesign("clover", makeDescription({{"shapeType", "circle"},
                                                              {"radius", "20"},
                                                              {"body_type", "static"},
                                                              {"isSensor", "true"}}));
        scene = GameScene::create();
        clover = Clover::create(scene, makeDescription({{"x", "160"}, {"y", "200"}}));
        scene->addToList(GameScene::CLOVERS, clover);
        scene->addChild(clover);
        // Read after the clover is made and before anything touches it, as the singleton may carry
        // clovers from earlier tests.
        cloversBefore = GameState::instance()->getClovers();
    }

    template <class T>
    T* add(GameScene::ObjectList list, T* element)
    {
        // The list lets the scene find the object by kind, and the child link makes it part of the
        // element tree; the fixture does both for the clover too.
        scene->addToList(list, element);
        scene->addChild(element);
        return element;
    }

    int32_t cloversCounted() const { return GameState::instance()->getClovers() - cloversBefore; }

    GameScene* scene = nullptr;
    Clover* clover = nullptr;
    int32_t cloversBefore = 0;
};

} // namespace

TEST_F(CloverTest, CandyAndCharacterInOneStepCountItOnce)
{
    // both overlap the clover's sensor from the first step on
    add(GameScene::CANDIES, Candy::create(scene, 320.0f, 390.0f));
    // The clover's centre is at (320, 400), twice its level coordinates. The candy lies 10 px
    // above it and the character 30 px below, so both contacts begin in the same step and the
    // second must find the clover already collected. The next update, with both still close by,
    // must not count again.
    add(GameScene::GUBBOS, Gubbo::create(scene, 320.0f, 430.0f));
    scene->update(kCloverFrame);
    EXPECT_TRUE(clover->isCollected());
    EXPECT_EQ(cloversCounted(), 1);
    scene->update(kCloverFrame);
    EXPECT_EQ(cloversCounted(), 1);
}

TEST_F(CloverTest, LeavesTheSceneWhenItsLeavesHaveFallen)
{
    add(GameScene::CANDIES, Candy::create(scene, 320.0f, 400.0f));
    scene->update(kCloverFrame);
    ASSERT_TRUE(clover->isCollected());
    EXPECT_FALSE(clover->getLeafParticles()->isFinished());
    // The check comes before each update, so the loop stops at the first frame with finished
    // leaves, while the clover can still be asked. The limit of 120 frames is two seconds.
    for (int i = 0; i < 120 && !clover->getLeafParticles()->isFinished(); ++i)
        scene->update(kCloverFrame);
    EXPECT_TRUE(clover->getLeafParticles()->isFinished());
    // Removal takes one more update after the leaves have finished; then just the scene's list is
    // read.
    scene->update(kCloverFrame);
    EXPECT_EQ(scene->getList(GameScene::CLOVERS)->nonNullCount, 0);
}

TEST_F(CloverTest, OtherBodiesPassThrough)
{
    // Given in level units like the clover, so the plank starts exactly on top of it and overlaps
    // it from the first step.
    GeneralPolygon* plank = add(GameScene::DYNAMIC_POLYGONS,
                                GeneralPolygon::create(scene, makeDescription({{"shapeType", "rectangle"},
                                                                               {"x", "160"},
                                                                               {"y", "200"},
                                                                               {"width", "60"},
                                                                               {"height", "10"},
                                                                               {"density", "1"},
                                                                               {"body_type", "dynamic"}})));
    for (int i = 0; i < 5; ++i)
        scene->update(kCloverFrame);
    EXPECT_FALSE(clover->isCollected());
    // Asked directly, without a contact, the clover turns the plank down as well; the answer
    // depends on the two objects.
    EXPECT_FALSE(clover->preSolve(plank, clover, nullptr));
    EXPECT_EQ(cloversCounted(), 0);
}
