/*
 * Checks a pool element that holds effects and drops them once they report that they have
 * finished. A finished timeline or particle system puts its element into finishedElements, and the
 * pool's next update takes the listed elements out of its children and empties the list. The
 * fixture keeps its own count on the pool, while the other objects are autoreleased. Tests about
 * lifetime therefore drain the autorelease pool themselves before they look.
 */
#include "nxkit/ui/AnimationsPool.h"

#include "TimelineTestSupport.h"
#include "UiTestSupport.h"

namespace {

/// Counts its deallocations in a flag the test owns.
class DeallocSpy : public BaseElement {
public:
    static DeallocSpy* create(bool* gone)
    {
        auto* spy = new DeallocSpy();
        spy->init();
        spy->gone = gone;
        // Hands the count from new to the autorelease pool, so after a drain only an owner such as
        // a parent keeps the spy alive.
        spy->autorelease();
        return spy;
    }
    void dealloc() override
    {
        *gone = true;
        BaseElement::dealloc();
    }
    // Points at a flag that must outlive the spy, because dealloc writes through it.
    bool* gone = nullptr;
};

class AnimationsPoolTest : public UiTest {
protected:
    void SetUp() override
    {
        UiTest::SetUp();
        pool = makePool();
    }
    void TearDown() override
    {
        // Gives up the count that makePool added, so a test that releases the pool itself has to
        // put a new one here.
        pool->release();
        UiTest::TearDown();
    }

    /// The caller's part of making a pool: autorelease, init; the test keeps a count.
    static AnimationsPool* makePool()
    {
        AnimationsPool* made = AnimationsPool::create();
        made->autorelease();
        made->init();
        return retained(made);
    }

    /// An effect child whose timeline reports to the pool after `seconds`.
    BaseElement* addEffect(float seconds, BaseElement* effect = nullptr)
    {
        if (!effect)
            effect = BaseElement::create();
        Timeline* timeline = makeMoveTimeline(0, 10, seconds);
        // Makes the pool hear of the timeline's end. It finds the effect through the timeline it
        // is given.
        timeline->delegate = pool;
        effect->addTimelineAndPlay(timeline);
        // As a child the effect is advanced by the pool's own update, and a finished one has a
        // place to be removed from.
        pool->addChild(effect);
        return effect;
    }

    AnimationsPool* pool = nullptr;
};

TEST_F(AnimationsPoolTest, StartsEmpty)
{
    EXPECT_STREQ(pool->className(), "AnimationsPool");
    ASSERT_NE(pool->finishedElements, nullptr);
    EXPECT_EQ(pool->finishedElements->count(), 0);
    EXPECT_EQ(pool->childrenCount(), 0);
}

TEST_F(AnimationsPoolTest, FinishedEffectsLeaveAtTheNextUpdate)
{
    BaseElement* first = addEffect(0.5f);
    BaseElement* second = addEffect(0.5f);
    BaseElement* third = addEffect(5);
    BaseElement* fourth = addEffect(5);

    // 0.6 seconds passes the end of the first two effects but not of the 5 second ones. The two
    // are only listed in this update.
    pool->update(0.6f);
    // Drawn once more with the last keyframe applied.
    EXPECT_EQ(pool->childrenCount(), 4);
    EXPECT_FLOAT_EQ(first->x, 10);
    EXPECT_EQ(pool->finishedElements->count(), 2);

    pool->update(0.1f);
    EXPECT_EQ(pool->childrenCount(), 2);
    EXPECT_EQ(pool->getChild(0), third);
    EXPECT_EQ(pool->getChild(1), fourth);
    EXPECT_EQ(pool->finishedElements->count(), 0);
    (void)second;
}

TEST_F(AnimationsPoolTest, FinishedEffectIsReleased)
{
    bool gone = false;
    addEffect(0.5f, DeallocSpy::create(&gone));
    // Takes away the autorelease pool's count, so that the pool is the spy's last owner. Without
    // the drain the spy would outlive its removal.
    ZAutoreleasePool::drain();
    pool->update(1);
    EXPECT_FALSE(gone);
    pool->update(0.1f);
    EXPECT_TRUE(gone);
}

TEST_F(AnimationsPoolTest, RepeatedOrForeignReportsAreSkipped)
{
    struct Case {
        const char* name;
        bool reportTwice;
        bool removeFirst;
    };
    const Case cases[] = {{"reported twice", true, false}, {"removed by other means", false, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Clears what the previous case left, since positions and counts of children are checked
        // below.
        pool->removeAllChildren();
        BaseElement* effect = addEffect(5);
        BaseElement* other = addEffect(5);
        BaseElement* later = addEffect(5);
        Timeline* timeline = effect->getTimeline(0);
        // Reports the end directly, although the 5 second timeline has not run out, so the case
        // controls the order of the reports.
        pool->timelineFinished(timeline);
        if (c.reportTwice)
            pool->timelineFinished(timeline);
        if (c.removeFirst)
            pool->removeChild(effect);
        // reported after the one that is skipped: still removed
        pool->timelineFinished(later->getTimeline(0));
        // No time passes, but the update still works through the list.
        pool->update(0);
        // The removed elements can still be read, because the autorelease pool has not been
        // drained since they were made.
        EXPECT_EQ(effect->parent, nullptr);
        EXPECT_EQ(later->parent, nullptr);
        // An element taken out with removeChild leaves its slot behind, so in the second case the
        // other one stays at index 1 and the count is 2. Elements the pool removes leave no slot,
        // so in the first case it moves to index 0 and the count is 1.
        EXPECT_EQ(pool->getChild(c.removeFirst ? 1 : 0), other);
        EXPECT_EQ(pool->childrenCount(), c.removeFirst ? 2 : 1);
        EXPECT_EQ(pool->finishedElements->count(), 0);
    }
}

TEST_F(AnimationsPoolTest, FinishedParticleSystemIsRemoved)
{
    BaseElement* effect = BaseElement::create();
    BaseElement* other = BaseElement::create();
    pool->addChild(effect);
    pool->addChild(other);
    pool->particleSystemFinished(effect);
    pool->update(0);
    EXPECT_EQ(pool->childrenCount(), 1);
    EXPECT_EQ(pool->getChild(0), other);
}

TEST_F(AnimationsPoolTest, SurvivingEffectsForgetAGonePool)
{
    // The extra count keeps the effect alive when the pool that holds it goes.
    BaseElement* effect = retained(addEffect(5));
    Timeline* timeline = effect->getTimeline(0);
    pool->release();
    // The pool also has a count from its autorelease, so it is gone only after the release and the
    // drain.
    ZAutoreleasePool::drain();
    EXPECT_EQ(timeline->delegate, nullptr);
    // Runs the timeline past its end, where it would report to its delegate. A pointer to the gone
    // pool would be used here.
    effect->update(10);
    effect->release();
    // TearDown releases the pool, so it needs a live one.
    pool = makePool();
}

} // namespace
