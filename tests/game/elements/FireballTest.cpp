/*
 * Drives fireballs in a real GameScene to pin down what they set alight, what stops them and what
 * is left afterwards. The helpers build shapes and balls from string descriptions, put them in the
 * scene's lists and child tree, and step the scene until the ball's state changes. Some cases let
 * the physics step bring ball and plank together; others call preSolve directly with a null
 * contact to see one decision alone. The used-element bits sit in the shared GameState, so the
 * fixture clears them before a test runs.
 */
#include "game/elements/Fireball.h"

#include "game/elements/GeneralPolygon.h"
#include "game/elements/Rope.h"
#include "game/scene/GameScene.h"
#include "game/scene/GameState.h"
#include "game/scene/LevelChallenge.h"
#include "tests/game/elements/RopePointDesign.h"
#include "tests/game/scene/SceneTestSupport.h"

#include <gtest/gtest.h>

#include <string>

namespace {

const float kFireballFrame = 1.0f / 60.0f;

/// Without a "gravityScale" the world's gravity does not pull it.
GeneralPolygon* addShape(GameScene* scene, const std::string& bodyType, float x, float y, float width)
{
    // Positions and sizes are level units, 100 to a metre, so x 130 is 1.3 m. The height is fixed
    // at 10: a plank at y 285 covers y 280 to 290.
    GeneralPolygon* shape = GeneralPolygon::create(scene, makeDescription({{"shapeType", "rectangle"},
                                                                           {"x", std::to_string(x)},
                                                                           {"y", std::to_string(y)},
                                                                           {"width", std::to_string(width)},
                                                                           {"height", "10"},
                                                                           {"density", "1"},
                                                                           {"body_type", bodyType}}));
    // The list follows what the shape itself reports, not the bodyType string; the burning test
    // later counts the survivors in DYNAMIC_POLYGONS.
    scene->addToList(shape->isStatic() ? GameScene::STATIC_POLYGONS : GameScene::DYNAMIC_POLYGONS, shape);
    scene->addChild(shape);
    return shape;
}

Fireball* addFireball(GameScene* scene, float x, float y)
{
    Fireball* fireball = Fireball::create(scene, makeDescription({{"shapeType", "circle"},
                                                                  {"x", std::to_string(x)},
                                                                  {"y", std::to_string(y)},
                                                                  {"radius", "13"},
                                                                  {"density", "2"},
                                                                  {"gravityScale", "1"},
                                                                  {"body_type", "dynamic"}}));
    scene->addToList(GameScene::FIREBALLS, fireball);
    scene->addChild(fireball);
    return fireball;
}

/// Steps until the fireball leaves the active state; the number of frames it took, or -1.
/// Without the fireball's clips loaded, a spent fireball finishes in that same frame.
int32_t stepUntilSpent(GameScene* scene, Fireball* fireball, int32_t limit)
{
    // The state is read after an update, so the count starts at 1 and a result above 0 always
    // means the ball was spent.
    for (int32_t frame = 1; frame <= limit; ++frame) {
        scene->update(kFireballFrame);
        if (fireball->getState() != Fireball::ACTIVE)
            return frame;
    }
    return -1;
}

uint32_t usedElements()
{
    return GameState::instance()->currentChallenge().usedElements;
}

class FireballTest : public testing::Test {
protected:
    void SetUp() override
    {
        // The challenge belongs to the GameState instance and outlives a test, so bits left by an
        // earlier fireball would spoil the checks for 0.
        GameState::instance()->currentChallenge().usedElements = 0;
        defineFallingRopePoints();
    }
};

} // namespace

TEST_F(FireballTest, BurnsAJointedPlankPairAndLetsItsRopeGoNextFrame)
{
    GameScene* scene = GameScene::create();
    addShape(scene, "static", 160, 300, 300);
    // The planks span x 100 to 160 and 160 to 220, 5 units above the floor's top at 295. The ball,
    // 13 in radius at x 130, falls over the left one, so the right one has to catch fire through
    // the joint.
    GeneralPolygon* left = addShape(scene, "dynamic", 130, 285, 60);
    GeneralPolygon* right = addShape(scene, "dynamic", 190, 285, 60);
    b2RevoluteJointDef pin;
    // The anchor is in metres: x 160 and y 285 level units, the middle of the edge the two planks
    // share.
    pin.Initialize(left->body, right->body, b2Vec2(1.6f, 2.85f));
    scene->getWorld()->CreateJoint(&pin);
    b2Body* hook = addShape(scene, "static", 130, 100, 10)->body;
    Fireball* fireball = addFireball(scene, 130, 200);
    // The length is in pixels, two to a level unit: ball and hook are 100 units apart, hence 200
    // for a rope without slack.
    Rope* rope = Rope::create(scene, fireball->body, hook, 200.0f, b2Vec2(0.0f, 0.0f), b2Vec2(0.0f, 0.0f));
    fireball->attachRope(rope);
    scene->addToList(GameScene::ROPES, rope);
    scene->addChild(rope);
    ASSERT_EQ(fireball->getRopeCount(), 1u);
    // cut near the hook; the piece on the ball falls with it
    ASSERT_TRUE(rope->testSwipe(200.0f, 220.0f, 320.0f, 220.0f));
    ASSERT_NE(rope->getLink(0), nullptr);
    // Taken after the cut, so the difference of one found at the end comes from the ball's going
    // and not from the swipe.
    const int32_t points = rope->getBodyCount();
    // the step burns, the update after it lets the body and the rope go
    ASSERT_GT(stepUntilSpent(scene, fireball, 120), 0);
    EXPECT_TRUE(left->isBurning());
    EXPECT_TRUE(right->isBurning());
    EXPECT_EQ(usedElements() & Fireball::USED_ELEMENT_BIT, Fireball::USED_ELEMENT_BIT);
    EXPECT_EQ(fireball->body, nullptr);
    EXPECT_EQ(fireball->getRopeCount(), 0u);
    // the rope's end on the ball is gone with the ball; its falling piece stays until it fades
    EXPECT_EQ(rope->getBodyCount(), points - 1);
    // the planks fade in 0.1 s
    for (int i = 0; i < 10; ++i)
        scene->update(kFireballFrame);
    // Ten frames are about 0.167 s, longer than the fade, so both planks must have left the list
    // by now, not merely be burning.
    EXPECT_EQ(scene->getList(GameScene::DYNAMIC_POLYGONS)->nonNullCount, 0);
    EXPECT_EQ(scene->getList(GameScene::FIREBALLS)->nonNullCount, 0);
}

TEST_F(FireballTest, SpentFireballPassesThroughTheNextPlank)
{
    GameScene* scene = GameScene::create();
    GeneralPolygon* first = addShape(scene, "dynamic", 160, 200, 100);
    GeneralPolygon* second = addShape(scene, "dynamic", 160, 300, 100);
    Fireball* fireball = addFireball(scene, 160, 100);
    // A speed is given first so that the zero speed below proves the ball was halted; the scene is
    // not stepped in this test, so no physics could have slowed it.
    fireball->body->SetLinearVelocity(b2Vec2(0.0f, 3.0f));
    EXPECT_TRUE(fireball->preSolve(first, fireball, nullptr));
    EXPECT_EQ(fireball->getState(), Fireball::BURNT);
    EXPECT_TRUE(first->isBurning());
    EXPECT_TRUE(fireball->body->GetFixtureList()->IsSensor());
    EXPECT_EQ(fireball->body->GetLinearVelocity().Length(), 0.0f);
    // The state decides: a BURNT ball refuses the next plank even though that plank could burn.
    EXPECT_FALSE(fireball->preSolve(second, fireball, nullptr));
    EXPECT_FALSE(second->isBurning());
    // only a shape handed first, as the listener orders them, counts
    Fireball* other = addFireball(scene, 60, 100);
    EXPECT_FALSE(other->preSolve(other, second, nullptr));
    EXPECT_FALSE(second->isBurning());
}

TEST_F(FireballTest, ShapesThatCannotMoveDoNotCatchFire)
{
    for (const char* bodyType : {"static", "kinematic"}) {
        SCOPED_TRACE(bodyType);
        GameScene* scene = GameScene::create();
        GeneralPolygon* ledge = addShape(scene, bodyType, 160, 200, 200);
        Fireball* fireball = addFireball(scene, 160, 150);
        // The ball's underside starts at 150 + 13 = 163 and the ledge's top is at 195, so it has
        // 32 units to fall and a second to do it. The result -1 means it was still active at the
        // end.
        EXPECT_EQ(stepUntilSpent(scene, fireball, 60), -1);
        EXPECT_FALSE(ledge->isBurning());
        // Asked directly as well, so the refusal does not hinge on the ball having landed.
        EXPECT_FALSE(fireball->preSolve(ledge, fireball, nullptr));
    }
    EXPECT_EQ(usedElements(), 0u);
}

TEST_F(FireballTest, WaterDrownsItWithoutTheFireballBit)
{
    GameScene* scene = GameScene::create();
    GeneralPolygon* plank = addShape(scene, "dynamic", 160, 200, 200);
    Fireball* fireball = addFireball(scene, 160, 100);
    fireball->enterWater();
    EXPECT_EQ(fireball->getState(), Fireball::DROWNED);
    // Drowning ends the active state at once, before an update, so a plank offered in the same
    // frame stays unburnt.
    EXPECT_FALSE(fireball->preSolve(plank, fireball, nullptr));
    fireball->enterWater();
    EXPECT_EQ(fireball->getState(), Fireball::DROWNED);
    for (int i = 0; i < 3; ++i)
        scene->update(kFireballFrame);
    EXPECT_FALSE(plank->isBurning());
    EXPECT_EQ(usedElements(), 0u);
    EXPECT_EQ(scene->getList(GameScene::FIREBALLS)->nonNullCount, 0);
}
