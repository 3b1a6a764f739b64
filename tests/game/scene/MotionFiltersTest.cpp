/*
 * Checks two helpers that judge motion over time. DeltaCollision refuses a contact too close to a
 * recent one of the same pair, with ages taken from the scene's clock. AverageSpeedCalculator
 * samples a body's velocity at each update and gives means over the last 5, 14, 29 and 59 samples.
 * The bodies' worlds are not stepped, so a velocity stays as the test set it.
 */
#include "game/scene/AverageSpeedCalculator.h"
#include "game/scene/DeltaCollision.h"
#include "game/scene/GameScene.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

TEST(DeltaCollision, RepeatsNearbyWithinTheLifetimeAreRefused)
{
    GameScene* scene = GameScene::create();
    DeltaCollision* filter = DeltaCollision::create(scene, 1.0f, 50.0f);
    int a = 0, b = 0;
    EXPECT_TRUE(filter->registerCollision(&a, &b, b2Vec2(0, 0)));
    // 60 from the first contact, outside the radius of 50, so it passes and is recorded as well;
    // the next one, at 40, lies within 50 of both.
    EXPECT_TRUE(filter->registerCollision(&a, &b, b2Vec2(60, 0)));
    EXPECT_FALSE(filter->registerCollision(&a, &b, b2Vec2(40, 0)));
    // the pair is ordered
    EXPECT_TRUE(filter->registerCollision(&b, &a, b2Vec2(0, 0)));
    // A null partner makes a pair of its own, so the contact with b at the same spot does not
    // block it.
    EXPECT_TRUE(filter->registerCollision(&a, nullptr, b2Vec2(0, 0)));

    for (int i = 0; i < 61; ++i)
        scene->update(GameScene::FIXED_STEP);
    // The 0 passed here adds no time: the records have aged through the 61 scene steps, past the
    // lifetime of 1 second.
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
    // 100 away from the first, so it is recorded too. At the pruning the records are 13 and 3
    // steps old, on either side of the 0.2 second lifetime, and just the older one goes.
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
    // The sum is divided by the full window from the start: 5 samples of 1 give 5 / 59, about
    // 0.085.
    EXPECT_LT(all->getLinear59().x, 0.1f);
    for (int i = 5; i < 58; ++i)
        all->update();
    // After 58 samples the mean is 58 / 59, about 0.983; the 59th brings it to 1.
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
        // Five updates fill the short window only. At vy 2.5 the 29-sample mean is by then 5 * 2.5
        // / 29, about 0.43, so the verdict expected here cannot wait for the longer window to
        // fill.
        for (int i = 0; i < 5; ++i)
            calculator->update();
        EXPECT_EQ(calculator->isInFlight(), c.flying);
    }
}

// Each window's mean as a re-sum of its samples, newest first, every frame: the values the
// character's moods and the candy's swoosh were tuned on, to the last bit.
struct WindowMeans {
    // Index 0 is the window of 59, then 29, 14 and 5; the getter tables and the numbers in each
    // Read use the same order.
    b2Vec2 linear[4];
    float angular[4];
};

WindowMeans resummed(const std::vector<b2Vec2>& linear, const std::vector<float>& angular)
{
    const int windows[4] = {59, 29, 14, 5};
    WindowMeans means{};
    for (int w = 0; w < 4; ++w) {
        b2Vec2 sum(0.0f, 0.0f);
        float angularSum = 0.0f;
        for (int k = 1; k <= windows[w] && k <= static_cast<int>(linear.size()); ++k) {
            sum += linear[linear.size() - k];
            angularSum += angular[angular.size() - k];
        }
        // The linear sum is multiplied by a reciprocal and the angular one divided. The two forms
        // can round differently, so changing either could break the exact comparison.
        means.linear[w] = (1.0f / static_cast<float>(windows[w])) * sum;
        means.angular[w] = angularSum / static_cast<float>(windows[w]);
    }
    return means;
}

TEST(AverageSpeedCalculator, MeansEqualTheResumOfTheirWindowsWhateverIsRead)
{
    // which getters a frame reads, in that order: the sums are taken as far as the widest read
    using Read = std::vector<int>;
    struct Case {
        const char* name;
        std::vector<Read> frames;
    };
    const Case cases[] = {
        {"every window, narrow first", {{3, 2, 1, 0}}},
        {"every window, widest first", {{0, 1, 2, 3}}},
        {"the idle character's", {{2, 3, 1}, {}, {3}}},
        {"widest alone, then narrower", {{0, 3}, {1}, {2, 0}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        b2World world(b2Vec2(0.0f, 0.0f));
        b2BodyDef def;
        def.type = b2_dynamicBody;
        b2Body* body = world.CreateBody(&def);
        AverageSpeedCalculator* calculator = AverageSpeedCalculator::create(body, 0xFF);
        std::vector<b2Vec2> linear;
        std::vector<float> angular;
        // speeds of very different sizes, so that an order of adding other than newest first rounds apart
        uint32_t seed = 12345;
        for (int frame = 0; frame < 200; ++frame) {
            seed = seed * 1664525u + 1013904223u;
            const float scale = (seed >> 28) % 3 == 0 ? 1000.0f : ((seed >> 28) % 3 == 1 ? 1.0f : 0.001f);
            // The upper 24 bits of the seed over 2^24 give a fraction from 0 to just under 1, so v
            // runs from -scale / 2 to scale / 2, such as -500 to 500 at scale 1000.
            const float v = scale * static_cast<float>(seed >> 8) / 16777216.0f - 0.5f * scale;
            body->SetLinearVelocity(b2Vec2(v, 0.37f * v + 0.1f));
            body->SetAngularVelocity(-0.73f * v);
            calculator->update();
            linear.push_back(body->GetLinearVelocity());
            angular.push_back(body->GetAngularVelocity());
            const WindowMeans want = resummed(linear, angular);
            using Linear = b2Vec2 (AverageSpeedCalculator::*)() const;
            using Angular = float (AverageSpeedCalculator::*)() const;
            const Linear linearOf[4] = {&AverageSpeedCalculator::getLinear59, &AverageSpeedCalculator::getLinear29,
                                        &AverageSpeedCalculator::getLinear14, &AverageSpeedCalculator::getLinear5};
            const Angular angularOf[4] = {&AverageSpeedCalculator::getAngular59, &AverageSpeedCalculator::getAngular29,
                                          &AverageSpeedCalculator::getAngular14, &AverageSpeedCalculator::getAngular5};
            // The read lists repeat in turn. A frame with an empty list has still been sampled, so
            // the next read must take in the sample nobody asked for.
            for (int w : c.frames[frame % c.frames.size()]) {
                SCOPED_TRACE("frame " + std::to_string(frame) + ", window " + std::to_string(w));
                const b2Vec2 got = (calculator->*linearOf[w])();
                ASSERT_EQ(got.x, want.linear[w].x);
                ASSERT_EQ(got.y, want.linear[w].y);
                ASSERT_EQ((calculator->*angularOf[w])(), want.angular[w]);
            }
        }
    }
}
