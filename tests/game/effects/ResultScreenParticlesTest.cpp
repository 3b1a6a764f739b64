/*
 * Checks the two particle effects of the result screen with the confetti pictures of the sample
 * bundle. The stars emit everything at the start and die out, while the confetti keeps emitting
 * until it is stopped. Both are stepped by hand at 60 updates a second, so 60 steps stand for one
 * second.
 */
#include "game/effects/ParticlesResultScreenConfetti.h"
#include "game/effects/ParticlesResultScreenStars.h"
#include "nxbuild_generated/ResourceDefinitions.h"
#include "nxkit/app/ResourceMgr.h"
#include "nxkit/core/ZAutoreleasePool.h"
#include "tests/app/SampleBundleResources.h"

#include <gtest/gtest.h>

namespace {

// The confetti pictures of the sample bundle.
class ResultScreenParticlesTest : public testing::Test {
protected:
    void SetUp() override
    {
        manager = openSampleBundle(NX_BUNDLE_DIR);
        ASSERT_NE(manager->loadResource(IMG_GAME_RESULT_CONFETTI, true), nullptr);
    }

    void TearDown() override
    {
        // Autoreleased objects go first, while the resource manager they were made with is still
        // open.
        ZAutoreleasePool::drain();
        closeSampleBundle(manager);
    }

    ResourceMgr* manager = nullptr;
};

TEST_F(ResultScreenParticlesTest, TheStarsBurstOnceAndAreGoneWithinTwoSeconds)
{
    ParticlesResultScreenStars* stars =
        ParticlesResultScreenStars::create(IMG_GAME_RESULT_CONFETTI_p3_1, IMG_GAME_RESULT_CONFETTI_p3_2);
    // One prototype for each of the two pictures passed in.
    EXPECT_EQ(2, stars->prototypeCount);
    stars->start();
    EXPECT_EQ(ParticlesResultScreenStars::BURST, stars->particleCount);
    EXPECT_FALSE(stars->active) << "one burst only";
    for (int32_t i = 0; i < 120; ++i)
        stars->update(1.0f / 60.0f);
    EXPECT_EQ(0, stars->particleCount);
}

TEST_F(ResultScreenParticlesTest, ConfettiFallsSteadilyUntilStoppedThenLands)
{
    ParticlesResultScreenConfetti* confetti = ParticlesResultScreenConfetti::create();
    // A negative y puts the emitter above the top edge, so the pieces fall into view.
    confetti->setEmitterPosition(320.0f, -20.0f);
    confetti->start();
    EXPECT_EQ(0, confetti->particleCount) << "a fall, not a burst";
    for (int32_t i = 0; i < 60; ++i)
        confetti->update(1.0f / 60.0f);
    // Kept for comparison: after two more seconds the count must have grown, which shows that
    // emission goes on.
    const int32_t afterOneSecond = confetti->particleCount;
    EXPECT_GT(afterOneSecond, 10);
    for (int32_t i = 0; i < afterOneSecond; ++i)
        EXPECT_GT(confetti->particles[static_cast<size_t>(i)].velocity.y, 0.0f) << "falling";
    for (int32_t i = 0; i < 120; ++i)
        confetti->update(1.0f / 60.0f);
    EXPECT_TRUE(confetti->active) << "still falling while started";
    EXPECT_GT(confetti->particleCount, afterOneSecond);

    confetti->stop();
    // Five seconds without new pieces, long enough for the last one emitted to run out.
    for (int32_t i = 0; i < 300; ++i)
        confetti->update(1.0f / 60.0f);
    EXPECT_EQ(0, confetti->particleCount);
}

} // namespace
