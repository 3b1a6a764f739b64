/*
 * Follows a bomb from its burning fuse through the spreading blast wave to its removal from the
 * scene. The first two tests update the bomb alone and never step the physics world, so bodies
 * stay where they were put and their velocities show the blast's push directly. The push is
 * checked against 8 * exp(-1.5 * distance in metres), directed away from the bomb. The last test
 * hands the bomb to the scene and lets whole frames run.
 */
#include "game/elements/Bomb.h"

#include "game/scene/Box2dAdaptation.h"
#include "game/scene/GameScene.h"
#include "tests/game/scene/SceneTestSupport.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

const float kBombFrame = 1.0f / 60.0f;
// the bomb sits at (1, 2) m
const float kBombX = 200.0f;
const float kBombY = 400.0f;

b2Body* addBall(GameScene* scene, b2BodyType type, float x, float y)
{
    b2BodyDef def;
    def.type = type;
    def.position.Set(x, y);
    // Without gravity a ball's velocity can come from the blast alone, even if the world were
    // stepped.
    def.gravityScale = 0.0f;
    b2Body* body = scene->getWorld()->CreateBody(&def);
    b2CircleShape shape;
    shape.m_radius = 0.05f;
    body->CreateFixture(&shape, 3.0f);
    return body;
}

/// Updates the bomb alone until its fuse has burnt; the number of updates.
int32_t burnFuse(Bomb* bomb)
{
    int32_t updates = 0;
    // The limit ends the loop even if the bomb never disarms; the callers' checks then fail
    // instead of the test hanging.
    while (bomb->isArmed() && updates < 1000) {
        bomb->update(kBombFrame);
        ++updates;
    }
    return updates;
}

/// A fixed piece of fruit: the blast sets it free.
class LooseningFruit : public SingleBodyObject {
public:
    void knockLoose() override
    {
        ++knocks;
        // Box2D gives a static body no velocity, so the blast can move the fruit only if it is
        // knocked loose before it is pushed.
        body->SetType(b2_dynamicBody);
    }
    int32_t knocks = 0;
};

LooseningFruit* addFruit(GameScene* scene, float x, float y)
{
    auto* fruit = new LooseningFruit();
    fruit->initWith(scene, 0);
    fruit->autorelease();
    fruit->setBody(addBall(scene, b2_staticBody, x, y));
    // The type is what marks the body's owner as fruit; the balls from addBall have no such owner.
    fruit->type = SingleBodyObject::TYPE_FRUIT;
    return fruit;
}

} // namespace

TEST(Bomb, TheWaveReachesABodyOneMetreAwayAtTheSixthUpdateAndPushesItOnce)
{
    GameScene* scene = GameScene::create();
    Bomb* bomb = Bomb::create(scene, kBombX, kBombY);
    b2Body* ball = addBall(scene, b2_dynamicBody, 2.0f, 2.0f);
    // the fuse: 0.65 s, and the update that ends it does not blast yet
    const int32_t fuseUpdates = burnFuse(bomb);
    // 0.65 s are 39 frames of 1/60 s; rounding in the summed floats may cost one more.
    EXPECT_GE(fuseUpdates, 39);
    EXPECT_LE(fuseUpdates, 40);
    EXPECT_EQ(bomb->getBlastRadius(), 0.0f);
    for (int i = 0; i < 5; ++i)
        bomb->update(kBombFrame);
    EXPECT_EQ(ball->GetLinearVelocity().Length(), 0.0f);
    bomb->update(kBombFrame);
    // At a distance of 1 m the formula gives 8 * 0.2231 = 1.785. The ten further updates must
    // leave that value alone, though the wave still covers the ball.
    EXPECT_NEAR(ball->GetLinearVelocity().x, 8.0f * std::exp(-1.5f), 1e-4f);
    EXPECT_NEAR(ball->GetLinearVelocity().x, 1.785f, 1e-3f);
    EXPECT_EQ(ball->GetLinearVelocity().y, 0.0f);
    for (int i = 0; i < 10; ++i)
        bomb->update(kBombFrame);
    EXPECT_NEAR(ball->GetLinearVelocity().x, 1.785f, 1e-3f);
}

TEST(Bomb, OnlyMovableBodiesAndNearFruitAreMoved)
{
    GameScene* scene = GameScene::create();
    Bomb* bomb = Bomb::create(scene, kBombX, kBombY);
    b2Body* wall = addBall(scene, b2_staticBody, 1.3f, 2.0f);
    b2Body* lift = addBall(scene, b2_kinematicBody, 1.0f, 2.3f);
    b2Body* centred = addBall(scene, b2_dynamicBody, 1.0f, 2.0f);
    // At 0.5 m this fruit is near enough to be loosened and gets 8 * exp(-0.75), about 3.78; the
    // one at 1.2 m has to stay fixed.
    LooseningFruit* near = addFruit(scene, 1.5f, 2.0f);
    LooseningFruit* far = addFruit(scene, 2.2f, 2.0f);
    b2Body* late = addBall(scene, b2_dynamicBody, 1.0f, 5.0f);
    burnFuse(bomb);
    for (int i = 0; i < 10; ++i)
        bomb->update(kBombFrame);
    EXPECT_EQ(wall->GetLinearVelocity().Length(), 0.0f);
    EXPECT_EQ(lift->GetLinearVelocity().Length(), 0.0f);
    // handled at once, with no direction to go
    EXPECT_EQ(centred->GetLinearVelocity().Length(), 0.0f);
    EXPECT_EQ(near->knocks, 1);
    EXPECT_EQ(near->body->GetType(), b2_dynamicBody);
    EXPECT_NEAR(near->body->GetLinearVelocity().x, 8.0f * std::exp(-0.75f), 1e-4f);
    EXPECT_EQ(far->knocks, 0);
    EXPECT_EQ(far->body->GetType(), b2_staticBody);
    // a body that comes into the wave later is pushed when the wave first covers it
    EXPECT_EQ(late->GetLinearVelocity().Length(), 0.0f);
    // SetTransform moves the body without giving it speed. It now lies 1.5 m from the bomb, so the
    // next update should push it with about 0.84.
    late->SetTransform(b2Vec2(1.0f, 3.5f), 0.0f);
    bomb->update(kBombFrame);
    EXPECT_NEAR(late->GetLinearVelocity().y, 8.0f * std::exp(-2.25f), 1e-4f);
}

TEST(Bomb, LeavesTheSceneWhenItsBlastIsOver)
{
    GameScene* scene = GameScene::create();
    Bomb* bomb = Bomb::create(scene, kBombX, kBombY);
    scene->addToList(GameScene::BOMBS, bomb);
    scene->addChild(bomb);
    // The cast drops a fraction of a frame; the three extra frames make up for that and for
    // rounding in the timers.
    const int32_t frames = static_cast<int32_t>((Bomb::FUSE + Bomb::UNANIMATED_LIFETIME) * 60.0f) + 3;
    for (int i = 0; i < frames; ++i)
        scene->update(kBombFrame);
    EXPECT_EQ(scene->getList(GameScene::BOMBS)->nonNullCount, 0);
}
