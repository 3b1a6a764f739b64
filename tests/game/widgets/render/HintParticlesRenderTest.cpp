/*
 * Follows one burst of hint specks from the moment it is emitted until the last speck is gone,
 * then emits another. The fixture fixes the random source and supplies a white atlas before it
 * creates the particles, because the first burst is emitted during their set-up. Each test then
 * steps time by hand and judges the frame by its red channel.
 */
#include "game/widgets/HintParticles.h"

#include "nxbuild_generated/PsdLayerTable.h"
#include "nxbuild_generated/ResourceDefinitions.h"
#include "tests/game/widgets/render/WidgetsRenderFixture.h"

namespace {

// The firefly art as a white atlas: the trace, then the three 4 × 4 specks.
class HintParticlesRenderTest : public WidgetsRenderTest {
protected:
    void SetUp() override
    {
        WidgetsRenderTest::SetUp();
        // the same spread on every run
        ParticlesSystem::randomSource = [state = 12345u]() mutable { return state = state * 1664525u + 1013904223u; };
        // Quad 0 is the trace; the specks may use only quads 1 to 3, which the first test checks.
        addWhiteAtlas(IMG_FIREFLY, {Rect{0, 0, 8, 8}, Rect{8, 0, 4, 4}, Rect{12, 0, 4, 4}, Rect{8, 4, 4, 4}});
        HintParticles* dust = HintParticles::alloc();
        dust->autorelease();
        particles = dust->initAt(32.0f, 32.0f);
        root->addChild(particles);
    }

    void TearDown() override
    {
        // The source is static, so the seeded one must not stay for later tests.
        ParticlesSystem::randomSource = nullptr;
        WidgetsRenderTest::TearDown();
    }

    /// Pixels lit anywhere on the frame.
    static int32_t litPixels()
    {
        // Counts pixels with red above 40, so a speck that has nearly faded no longer counts.
        int32_t lit = 0;
        for (int32_t y = 0; y < kRenderSize; ++y)
            for (int32_t x = 0; x < kRenderSize; ++x)
                if (readPixel(x, y).r > 40)
                    ++lit;
        return lit;
    }

    HintParticles* particles = nullptr;
};

} // namespace

TEST_F(HintParticlesRenderTest, TheSpecksComeFromTheFireflyArt)
{
    EXPECT_EQ(PsdLayerTable.at("hint_firefly.psd/dusticle_01"), ResourceId(IMG_FIREFLY, 1));
    EXPECT_EQ(PsdLayerTable.at("hint_firefly.psd/dusticle_03"), ResourceId(IMG_FIREFLY, 3));
    ASSERT_NE(particles, nullptr);
    EXPECT_EQ(particles->firstQuad, 1);
    EXPECT_EQ(particles->lastQuad, 3);
}

TEST_F(HintParticlesRenderTest, ABurstSpreadsFadesAndEndsWithoutGravity)
{
    EXPECT_EQ(particles->particleCount, HintParticles::kBurst) << "the first burst at once";
    EXPECT_FALSE(particles->active) << "bursts only";
    EXPECT_EQ(particles->gravity.y, 0.0f);
    EXPECT_FLOAT_EQ(particles->life, 0.8f);
    EXPECT_FLOAT_EQ(particles->lifeVariance, 0.3f);
    EXPECT_FLOAT_EQ(particles->speed, 60.0f);
    EXPECT_FLOAT_EQ(particles->speedVariance, 30.0f);
    EXPECT_FLOAT_EQ(particles->angleVariance, 180.0f) << "any direction";
    EXPECT_FLOAT_EQ(particles->endColor.a, 0.0f);
    drawFrame();
    const int32_t atStart = litPixels();
    EXPECT_GT(atStart, 0);
    EXPECT_GT(readPixel(32, 32).r, 40) << "close around the emitter";
    // At a speed of 60 ± 30, 0.3 s carries a speck 9 to 27 pixels from the emitter.
    particles->update(0.3f);
    drawFrame();
    EXPECT_LT(readPixel(32, 32).r, 200) << "moved off and fading";
    // The shortest life is 0.8 − 0.3 = 0.5 s, so at 0.3 s the whole burst is still alive and the
    // system is full.
    particles->emitParticles(5);
    EXPECT_EQ(particles->particleCount, HintParticles::kBurst) << "no room beyond one burst";
    particles->update(0.8f);
    particles->update(0.01f); // a speck leaves on the frame after its life ran out
    EXPECT_EQ(particles->particleCount, 0) << "every speck lives at most 1.1 s";
    drawFrame();
    EXPECT_EQ(litPixels(), 0);
    // The dead specks have freed their places, so a whole burst fits again.
    particles->emitParticles(HintParticles::kBurst);
    EXPECT_EQ(particles->particleCount, HintParticles::kBurst) << "the next burst";
}
