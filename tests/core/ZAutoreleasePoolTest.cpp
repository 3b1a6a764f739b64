/*
 * Checks when and in which order the autorelease pool gives up its references. Each thread has its
 * own list of entries, a new entry goes to the head, and a drain works from the head until nothing
 * is left, including what is added while it runs. The recorded deaths show the order in which the
 * objects went.
 */
#include "TrackedObject.h"

#include "nxkit/core/ZAutoreleasePool.h"

#include <gtest/gtest.h>

#include <thread>

namespace {

// Autoreleases its children when it dies, like a container with
// autoreleaseOnRemove.
class Parent : public TrackedObject {
public:
    // Takes over the caller's reference to each child without retaining it. The parent itself is
    // autoreleased, so a caller must retain it to keep it beyond the next drain.
    static Parent* create(std::vector<int>* deaths, int id, std::vector<TrackedObject*> children)
    {
        auto* parent = new Parent();
        parent->deaths = deaths;
        parent->id = id;
        parent->children = std::move(children);
        parent->autorelease();
        return parent;
    }
    // Each child's reference passes to the pool instead of being dropped, so a child outlives its
    // parent until the drain reaches it.
    void dealloc() override
    {
        for (TrackedObject* child : children)
            child->autorelease();
        TrackedObject::dealloc();
    }
    std::vector<TrackedObject*> children;
};

class ZAutoreleasePoolTest : public PoolTest {};

TEST_F(ZAutoreleasePoolTest, DrainReleasesNewestFirst)
{
    for (int id = 1; id <= 4; ++id)
        TrackedObject::create(&deaths, id);
    EXPECT_TRUE(deaths.empty());
    ZAutoreleasePool::drain();
    EXPECT_EQ(deaths, (std::vector<int>{4, 3, 2, 1}));
}

TEST_F(ZAutoreleasePoolTest, RetainedObjectSurvivesDrain)
{
    TrackedObject* kept = TrackedObject::create(&deaths, 1);
    kept->retain();
    ZAutoreleasePool::drain();
    EXPECT_TRUE(deaths.empty());
    EXPECT_EQ(kept->retainCount, 1);
    kept->release();
    EXPECT_EQ(deaths, std::vector<int>{1});
}

TEST_F(ZAutoreleasePoolTest, AutoreleasedTwiceIsReleasedTwice)
{
    TrackedObject* object = TrackedObject::create(&deaths, 1);
    object->retain();
    // The object now has two references and two entries in the pool; one drain must use up both,
    // yet the death is recorded once.
    object->autorelease();
    ZAutoreleasePool::drain();
    EXPECT_EQ(deaths, std::vector<int>{1});
}

TEST_F(ZAutoreleasePoolTest, DeallocAutoreleasingChildrenCascadesInOneDrain)
{
    TrackedObject* a = TrackedObject::alloc(&deaths, 10);
    TrackedObject* b = TrackedObject::alloc(&deaths, 11);
    Parent* inner = Parent::create(&deaths, 2, {b});
    // The extra reference lets inner survive the next drain with count 1, and the outer parent
    // then takes that reference over.
    inner->retain();
    ZAutoreleasePool::drain();
    EXPECT_TRUE(deaths.empty());
    // The pool now holds only the outer parent; its death autoreleases inner
    // and a, and inner's death autoreleases b: one drain takes them all.
    Parent::create(&deaths, 1, {inner, a});
    ZAutoreleasePool::drain();
    // Parent 1 adds inner and then a, so a (10) goes before inner (2), and only inner's death adds
    // b (11).
    EXPECT_EQ(deaths, (std::vector<int>{1, 10, 2, 11}));
}

TEST_F(ZAutoreleasePoolTest, DrainWithoutReleaseKeepsCountsForGood)
{
    TrackedObject* object = TrackedObject::create(&deaths, 1);
    // Passing false drops the entries without releasing their objects, so the next drain finds
    // nothing and the reference is left for the test to release.
    ZAutoreleasePool::drainEntries(ZAutoreleasePool::shared(), false);
    ZAutoreleasePool::drain();
    EXPECT_TRUE(deaths.empty());
    EXPECT_EQ(object->retainCount, 1);
    object->release();
    EXPECT_EQ(deaths, std::vector<int>{1});
}

TEST_F(ZAutoreleasePoolTest, EmptyDrainAndListCellPerThread)
{
    ZAutoreleasePool::drain();
    ZAutoreleaseList* mainList = ZAutoreleasePool::currentList(ZAutoreleasePool::shared());
    ASSERT_NE(mainList, nullptr);
    EXPECT_EQ(mainList->head, nullptr);

    TrackedObject* survivor = TrackedObject::create(&deaths, 1);
    std::vector<int> threadDeaths;
    ZAutoreleaseList* workerList = nullptr;
    std::thread worker([&] {
        // A thread that never used the pool drains without touching the main one.
        ZAutoreleasePool::drain();
        workerList = ZAutoreleasePool::currentList(ZAutoreleasePool::shared());
        TrackedObject::create(&threadDeaths, 2);
        ZAutoreleasePool::drain();
    });
    worker.join();
    // The worker's list is only compared by address, never followed, because its thread has ended.
    // The join puts the worker's writes before these reads.
    EXPECT_NE(workerList, mainList);
    EXPECT_EQ(threadDeaths, std::vector<int>{2});
    EXPECT_TRUE(deaths.empty());
    EXPECT_EQ(mainList->head->object, survivor);
}

TEST_F(ZAutoreleasePoolTest, AddObjectPushesAtHead)
{
    const pthread_key_t key = ZAutoreleasePool::shared();
    TrackedObject* first = TrackedObject::alloc(&deaths, 1);
    TrackedObject* second = TrackedObject::alloc(&deaths, 2);
    ZAutoreleaseEntry* e1 = ZAutoreleasePool::addObject(key, first);
    ZAutoreleaseEntry* e2 = ZAutoreleasePool::addObject(key, second);
    ZAutoreleasePool::addObject(key, nullptr);
    ASSERT_NE(e1, nullptr);
    EXPECT_EQ(e2->next, e1);
    // The null got an entry of its own at the head, with e2 behind it. The drain has to step over
    // that null object.
    EXPECT_EQ(ZAutoreleasePool::currentList(key)->head->next, e2);
    ZAutoreleasePool::drain(key);
    EXPECT_EQ(deaths, (std::vector<int>{2, 1}));
}

} // namespace
