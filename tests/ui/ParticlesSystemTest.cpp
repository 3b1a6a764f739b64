/*
 * Drives particle systems by hand, with chosen time steps, and checks emission, ageing, removal
 * and the report to the delegate. The fixture replaces the shared random source, so variances add
 * nothing and results can be computed on paper. An update emits first and then walks the
 * particles, removing those whose time had already run out and ageing the others. Several tests
 * therefore need one more update after a life has expired. The last three cover systems that draw
 * elements, and their ties to an AnimationsPool.
 */
#include "nxkit/ui/ParticlesSystem.h"

#include "UiTestSupport.h"
#include "WidgetTestSupport.h"
#include "nxkit/ui/AnimationsPool.h"
#include "nxkit/ui/ParticleSystemDelegate.h"
#include "nxkit/ui/ParticlesBaseElement.h"

#include <cmath>
#include <limits>
#include <vector>

namespace {

/// Records the subclass hooks a system calls.
class CountingParticles : public ParticlesSystem {
public:
    // The system is handed to the autorelease pool, so tests use the pointer without releasing it.
    static CountingParticles* make(int32_t total)
    {
        auto* system = new CountingParticles();
        system->initWithTotalParticles(total);
        system->autorelease();
        return system;
    }
    // Neither override calls its base version; they just note the index, in call order, which lets
    // a test tell placement from removal.
    void updateParticleLocation(Particle& particle, int32_t index) override
    {
        (void)particle;
        located.push_back(index);
    }
    void particleRemoved(Particle& particle, int32_t index) override
    {
        (void)particle;
        removed.push_back(index);
    }
    std::vector<int32_t> located;
    std::vector<int32_t> removed;
};

// A count rather than a flag, so that repeated reports show up.
struct FinishCounter : ParticleSystemDelegate {
    void particleSystemFinished(ParticlesSystem*) override { ++finished; }
    int finished = 0;
};

class ParticlesSystemTest : public UiTest {
protected:
    void SetUp() override
    {
        // The base fixture is set up first and torn down last, around the change to the static
        // source.
        UiTest::SetUp();
        // r = 0 for every variance: the plain values.
        ParticlesSystem::randomSource = [] { return 0x80000000u; };
    }
    void TearDown() override
    {
        // The source is static and would otherwise stay replaced for tests outside this fixture.
        ParticlesSystem::randomSource = nullptr;
        UiTest::TearDown();
    }
};

TEST_F(ParticlesSystemTest, EmitsAtTheRateAndKeepsTheRemainder)
{
    CountingParticles* system = CountingParticles::make(10);
    // 10 per second is one particle per 0.1 s: 0.35 s yields three and leaves 0.05 s in the
    // counter. A life of 5 s keeps deaths out of the count.
    system->emissionRate = 10;
    system->life = 5;
    system->duration = ParticlesSystem::kEmitForever;
    system->startSystem(0);
    system->update(0.35f);
    EXPECT_EQ(system->particleCount, 3);
    EXPECT_NEAR(system->emitCounter, 0.05f, 1e-5f);
}

struct DurationCase {
    const char* name = nullptr;
    float duration;
    // Time steps passed to update in turn; their sum is what counts against duration: 1 + 0.9 =
    // 1.9 stays below 2, 1 + 1.1 = 2.1 does not.
    std::vector<float> frames;
    bool activeAfter;
};

TEST_F(ParticlesSystemTest, DurationStopsEmission)
{
    const DurationCase cases[] = {
        {"0 stops after the first active frame", 0, {0.016f}, false},
        {"-1 never stops", ParticlesSystem::kEmitForever, {10, 10, 10}, true},
        {"2 seconds run for 2 seconds", 2, {1, 0.9f}, true},
        {"2 seconds stop after them", 2, {1, 1.1f}, false},
    };
    for (const DurationCase& c : cases) {
        SCOPED_TRACE(c.name);
        CountingParticles* system = CountingParticles::make(4);
        system->duration = c.duration;
        system->startSystem(0);
        for (float dt : c.frames)
            system->update(dt);
        EXPECT_EQ(system->active, c.activeAfter);
    }
}

TEST_F(ParticlesSystemTest, StartStopsAtThePoolSize)
{
    CountingParticles* system = CountingParticles::make(3);
    system->life = 1;
    // Asking for 50 with room for 3 fills the pool and drops the rest, without ending the system.
    system->startSystem(50);
    EXPECT_EQ(system->particleCount, 3);
    EXPECT_TRUE(system->active);
    EXPECT_TRUE(system->isFull());
}

TEST_F(ParticlesSystemTest, ParticleWithoutLifeIsRemovedInTheSameUpdate)
{
    CountingParticles* system = CountingParticles::make(3);
    // With no life the particle is already expired when the first update reaches it, so that
    // update removes it without calling updateParticleLocation again.
    system->life = 0;
    system->startSystem(1);
    EXPECT_EQ(system->located, (std::vector<int32_t>{0}));
    system->update(0.016f);
    EXPECT_EQ(system->particleCount, 0);
    EXPECT_EQ(system->removed, (std::vector<int32_t>{0}));
    EXPECT_EQ(system->located.size(), 1u) << "placed once, by addParticle";
}

TEST_F(ParticlesSystemTest, ParticlesMoveGrowAndFade)
{
    // With a life of 4 s, a size going from 2 to 4 grows 0.5 per second and one from 2 to 6 grows
    // 1 per second, hence 2.5 and 3 after one second.
    struct MoveCase {
        const char* name = nullptr;
        Vector endSize;
        Vector sizeAfterOneSecond;
    };
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const MoveCase cases[] = {
        {"end size NaN keeps the start size", {nan, nan}, {2, 2}},
        {"end size grows linearly", {4, 6}, {2.5f, 3}},
    };
    for (const MoveCase& c : cases) {
        SCOPED_TRACE(c.name);
        CountingParticles* system = CountingParticles::make(2);
        system->setPosition(100, 50);
        system->speed = 10;
        // 90 degrees points along positive y, which is down: the speed of 10 moves y from 50 to 60
        // and leaves x at 100.
        system->angle = 90;
        system->life = 4;
        system->startSize = Vector{2, 2};
        system->endSize = c.endSize;
        system->startColor = RGBAColor{1, 1, 1, 1};
        system->endColor = RGBAColor{1, 1, 1, 0};
        system->startSystem(1);
        system->update(1.0f);
        const Particle& p = system->particles[0];
        EXPECT_NEAR(p.position.x, 100, 1e-4);
        EXPECT_NEAR(p.position.y, 60, 1e-4) << "down at 10 units per second";
        EXPECT_FLOAT_EQ(p.size.x, c.sizeAfterOneSecond.x);
        EXPECT_FLOAT_EQ(p.size.y, c.sizeAfterOneSecond.y);
        // Alpha falls from 1 to 0 over 4 s, so a quarter is gone after one.
        EXPECT_FLOAT_EQ(p.color.a, 0.75f);
        EXPECT_FLOAT_EQ(p.timeToLive, 3);
    }
}

TEST_F(ParticlesSystemTest, FullPoolPausesEmissionThenBursts)
{
    CountingParticles* system = CountingParticles::make(2);
    system->emissionRate = 10;
    // Both particles last 0.25 s and the pool holds two, so emission is blocked until they are
    // removed.
    system->life = 0.25f;
    system->duration = ParticlesSystem::kEmitForever;
    system->startSystem(2);
    system->update(0.2f);
    EXPECT_EQ(system->particleCount, 2);
    EXPECT_NEAR(system->emitCounter, 0.2f, 1e-5f) << "the counter grows while full";
    // The counter is now 0.3 and the remaining life 0.05 - 0.1, below zero, but removal waits for
    // the next update.
    system->update(0.1f);
    EXPECT_EQ(system->particleCount, 2) << "life runs out during this frame";
    system->update(0.01f);
    EXPECT_EQ(system->particleCount, 0) << "emission comes before the dead are removed";
    // 0.2 + 0.1 + 0.01 + 0.01 = 0.32 s have gathered. Two particles cost 0.2 and fill the pool
    // again, which leaves 0.12.
    system->update(0.01f);
    EXPECT_EQ(system->particleCount, 2) << "the accumulated time comes out as a burst";
    EXPECT_NEAR(system->emitCounter, 0.12f, 1e-4f);
}

TEST_F(ParticlesSystemTest, FinishedSystemIsReportedEveryFrame)
{
    FinishCounter counter;
    CountingParticles* system = CountingParticles::make(2);
    system->life = 0.1f;
    system->delegate = &counter;
    system->startSystem(1);
    system->update(0.016f);
    EXPECT_FALSE(system->active) << "duration 0";
    EXPECT_EQ(counter.finished, 0) << "a particle still lives";
    // The first of these updates uses up the life, the second removes the particle. Neither
    // reports, since the system was not yet empty when they began.
    system->update(0.2f);
    system->update(0.016f);
    EXPECT_EQ(system->particleCount, 0);
    EXPECT_EQ(counter.finished, 0);
    // From here on the system is inactive and empty, and each update reports again. A delegate
    // must cope with repeated calls.
    system->update(0.016f);
    system->update(0.016f);
    EXPECT_EQ(counter.finished, 2);
}

TEST_F(ParticlesSystemTest, ElementParticlesComeFromTheSparePool)
{
    BaseElement* prototype = box(8, 6);
    ParticlesBaseElement* system = ParticlesBaseElement::alloc();
    system->initWithTotalParticlesAndElement(prototype, 3);
    system->autorelease();
    // One spare element per possible particle is made up front; starting two particles takes two
    // out and adds them as children.
    EXPECT_EQ(system->pool.size(), 3u);
    system->life = 1;
    system->startSize = Vector{2, 3};
    system->setPosition(20, 30);
    system->startSystem(2);
    EXPECT_EQ(system->pool.size(), 1u);
    ASSERT_EQ(system->childrenCount(), 2);
    BaseElement* first = system->getChild(0);
    // The child is a separate element, not the prototype itself.
    EXPECT_NE(first, prototype);
    EXPECT_EQ(first->parent, system);
    EXPECT_EQ(first->x, 20.0f);
    EXPECT_EQ(first->scaleY, 3.0f);
    // frameSize is the element's unscaled width; startSize went into its scale instead.
    EXPECT_EQ(system->particles[0].frameSize.x, 8.0f);
    // 2 s outlasts the life of 1 s; the short update after it does the removal.
    system->update(2.0f);
    system->update(0.01f);
    EXPECT_EQ(system->particleCount, 0);
    EXPECT_EQ(system->childrenCount(), 0) << "dead particles take their elements along";
}

TEST_F(ParticlesSystemTest, AnimationsPoolRemovesAFinishedSystem)
{
    AnimationsPool* pool = AnimationsPool::create();
    pool->autorelease();
    pool->init();
    ParticlesBaseElement* system = ParticlesBaseElement::alloc();
    system->initWithTotalParticlesAndElement(box(4, 4), 2);
    system->autorelease();
    system->life = 0.05f;
    // The pool is both parent and delegate: it updates the system and is told when it has
    // finished.
    system->delegate = pool;
    pool->addChild(system);
    system->startSystem(1);
    // The life runs out in frame 1, the particle goes in frame 2 and the finish is reported in
    // frame 3. After the fourth the pool must have dropped its child.
    for (int frame = 0; frame < 4; ++frame)
        pool->update(0.1f);
    EXPECT_EQ(pool->getChild(0), nullptr);
}

TEST_F(ParticlesSystemTest, SurvivingSystemForgetsAGonePool)
{
    // Not autoreleased: the test's own reference keeps the system alive when the pool goes.
    ParticlesBaseElement* system = ParticlesBaseElement::alloc();
    system->initWithTotalParticlesAndElement(box(4, 4), 1);
    AnimationsPool* pool = AnimationsPool::create();
    pool->init();
    system->delegate = pool;
    pool->addChild(system);
    pool->release();
    // The dying pool has to clear the delegate of its child, or the update below would go through
    // a dangling pointer.
    EXPECT_EQ(system->delegate, nullptr);
    system->update(0.1f);
    system->release();
}

} // namespace
