/*
 * Checks the particle counts, starting places and ends of the star burst and the eating crumbs.
 * Both systems get a plain sized element as their picture, so no bundle is loaded, and the burst
 * is stepped by hand until its delegate is told of the end.
 */
#include "game/effects/GubboEatingRays.h"
#include "game/effects/ParticlesStarFx.h"

#include "nxkit/core/ZAutoreleasePool.h"
#include "nxkit/ui/ParticleSystemDelegate.h"

#include <gtest/gtest.h>

namespace {

struct Finished : ParticleSystemDelegate {
    int32_t count = 0;
    void particleSystemFinished(ParticlesSystem*) override { ++count; }
};

BaseElement* picture()
{
    return BaseElement::createWithSize(10.0f, 10.0f);
}

} // namespace

// A star's burst is seven sparks at once, nothing after them; the delegate hears the end once.
TEST(LevelParticles, StarBurstOfSeven)
{
    ParticlesStarFx* burst = ParticlesStarFx::create(picture(), 3);
    Finished finished;
    // Set before the burst, so that no end can be missed.
    burst->delegate = &finished;
    burst->burst();
    EXPECT_EQ(burst->particleCount, ParticlesStarFx::BURST);
    EXPECT_FALSE(burst->active) << "one burst only";
    // Stops at the first finish or after 60 steps, which is one second.
    for (int32_t i = 0; i < 60 && finished.count == 0; ++i)
        burst->update(1.0f / 60.0f);
    EXPECT_EQ(burst->particleCount, 0) << "gone within a second";
    EXPECT_EQ(finished.count, 1);
    ZAutoreleasePool::drain();
}

// The crumbs: a count between the bounds, thrown from the given point and upwards at first.
TEST(LevelParticles, EatingRaysCountAndPlace)
{
    struct Row {
        int32_t asked, made;
    };
    // Requests are clamped: 2 is raised to the minimum, 30 is cut to the maximum, and 6 passes
    // unchanged.
    for (const Row row : {Row{2, GubboEatingRays::MIN_COUNT}, Row{6, 6}, Row{30, GubboEatingRays::MAX_COUNT}}) {
        SCOPED_TRACE(row.asked);
        GubboEatingRays* rays = GubboEatingRays::create(picture());
        rays->start(row.asked, 300.0f, 800.0f);
        EXPECT_EQ(rays->particleCount, row.made);
        // No update has run yet, so positions and velocities are still those given at the start.
        for (int32_t i = 0; i < rays->particleCount; ++i) {
            EXPECT_NEAR(rays->particles[static_cast<size_t>(i)].position.x, 300.0f, 1e-3f);
            EXPECT_NEAR(rays->particles[static_cast<size_t>(i)].position.y, 800.0f, 1e-3f);
            // The y axis points down, so a negative speed rises.
            EXPECT_LT(rays->particles[static_cast<size_t>(i)].velocity.y, 0.0f) << "thrown up";
        }
    }
    ZAutoreleasePool::drain();
}
