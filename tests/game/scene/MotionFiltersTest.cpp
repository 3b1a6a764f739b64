#include "game/scene/AverageSpeedCalculator.h"
#include "game/scene/DeltaCollision.h"
#include "game/scene/GameScene.h"

#include <gtest/gtest.h>

TEST(DeltaCollision, RepeatsNearbyWithinTheLifetimeAreRefused)
{
    GameScene* scene = GameScene::create();
    DeltaCollision* filter = DeltaCollision::create(scene, 1.0f, 50.0f);
    int a = 0, b = 0;
    EXPECT_TRUE(filter->registerCollision(&a, &b, b2Vec2(0, 0)));
    EXPECT_TRUE(filter->registerCollision(&a, &b, b2Vec2(60, 0)));
    EXPECT_FALSE(filter->registerCollision(&a, &b, b2Vec2(40, 0)));
    // the pair is ordered
    EXPECT_TRUE(filter->registerCollision(&b, &a, b2Vec2(0, 0)));
    EXPECT_TRUE(filter->registerCollision(&a, nullptr, b2Vec2(0, 0)));

    for (int i = 0; i < 61; ++i)
        scene->update(GameScene::FIXED_STEP);
    filter->update(0.0f);
    EXPECT_EQ(filter->getRecordCount(), 0);
    EXPECT_TRUE(filter->registerCollision(&a, &b, b2Vec2(0, 0)));
}

TEST(DeltaCollision, PruningStopsAtTheFirstLiveRecord)
{
    GameScene* scene = GameScene::create();
    DeltaCollision* filter = DeltaCollision::create(scene, 0.2f, 15.0f);
    int a = 0, b = 0;
    filter->registerCollision(&a, &b, b2Vec2(0, 0));
    for (int i = 0; i < 10; ++i)
        scene->update(GameScene::FIXED_STEP);
    filter->registerCollision(&a, &b, b2Vec2(100, 0));
    for (int i = 0; i < 3; ++i)
        scene->update(GameScene::FIXED_STEP);
    filter->update(0.0f);
    EXPECT_EQ(filter->getRecordCount(), 1);
}

TEST(AverageSpeedCalculator, WindowsFillWithTheSamples)
{
    b2World world(b2Vec2(0.0f, 0.0f));
    b2BodyDef def;
    def.type = b2_dynamicBody;
    def.linearVelocity.Set(1.0f, 0.0f);
    def.angularVelocity = 2.0f;
    b2Body* body = world.CreateBody(&def);

    AverageSpeedCalculator* only5 = AverageSpeedCalculator::create(body, AverageSpeedCalculator::LINEAR_5);
    AverageSpeedCalculator* all = AverageSpeedCalculator::create(body, 0xFF);
    for (int i = 0; i < 5; ++i) {
        only5->update();
        all->update();
    }
    EXPECT_FLOAT_EQ(only5->getLinear5().x, 1.0f);
    EXPECT_EQ(only5->getLinear14().x, 0.0f);
    EXPECT_EQ(only5->getLinear59().x, 0.0f);
    EXPECT_EQ(only5->getAngular5(), 0.0f);
    EXPECT_FLOAT_EQ(all->getAngular5(), 2.0f);
    EXPECT_LT(all->getLinear59().x, 0.1f);
    for (int i = 5; i < 58; ++i)
        all->update();
    EXPECT_LT(all->getLinear59().x, 1.0f);
    all->update();
    EXPECT_NEAR(all->getLinear59().x, 1.0f, 1e-5f);
    EXPECT_NEAR(all->getAngular59(), 2.0f, 1e-5f);
}

TEST(AverageSpeedCalculator, InFlightNeedsMoreThanTheLimits)
{
    struct Case {
        const char* name;
        float vy;
        bool flying;
    };
    const Case cases[] = {
        {"falling at exactly 2", 2.0f, false}, {"rising at exactly -3", -3.0f, false},
        {"falling fast", 2.5f, true},          {"rising fast", -3.5f, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        b2World world(b2Vec2(0.0f, 0.0f));
        b2BodyDef def;
        def.type = b2_dynamicBody;
        def.linearVelocity.Set(0.0f, c.vy);
        b2Body* body = world.CreateBody(&def);
        AverageSpeedCalculator* calculator = AverageSpeedCalculator::create(
            body, AverageSpeedCalculator::LINEAR_5 | AverageSpeedCalculator::LINEAR_29);
        for (int i = 0; i < 5; ++i)
            calculator->update();
        EXPECT_EQ(calculator->isInFlight(), c.flying);
    }
}
