/*
 * Checks how handles change the retain count of the object they hold, read straight from
 * retainCount, and which ids land in deaths as objects are destroyed. Building a handle from a raw
 * pointer adds a count, while reset takes over the one that alloc gave.
 */
#include "TrackedObject.h"

#include "nxkit/core/Shared.h"

#include <gtest/gtest.h>

#include <utility>
#include <vector>

namespace {

using Handle = utility::shared<TrackedObject>;

class SharedTest : public PoolTest {};

TEST_F(SharedTest, ConstructionRetainsAndDestructionReleases)
{
    TrackedObject* object = TrackedObject::alloc(&deaths, 1);
    {
        Handle handle(object);
        EXPECT_EQ(object->retainCount, 2);
        Handle copy(handle);
        EXPECT_EQ(object->retainCount, 3);
        EXPECT_EQ(copy.get(), object);
        EXPECT_EQ(copy->id, 1);
    }
    EXPECT_EQ(object->retainCount, 1);
    // The count from alloc still belongs to the test, so it is released by hand; that takes 1 to 0
    // and records id 1.
    object->release();
    EXPECT_EQ(deaths, std::vector<int>{1});
}

TEST_F(SharedTest, MoveAssignmentMovesOneCount)
{
    TrackedObject* moved = TrackedObject::alloc(&deaths, 1);
    TrackedObject* replaced = TrackedObject::alloc(&deaths, 2);
    Handle source;
    source.reset(moved);
    Handle target;
    target.reset(replaced);

    target = std::move(source);
    EXPECT_FALSE(source);
    EXPECT_EQ(target.get(), moved);
    EXPECT_EQ(moved->retainCount, 1);
    // The assignment dropped the target's only count on its old object, so id 2 is recorded first.
    EXPECT_EQ(deaths, std::vector<int>{2});

    Handle constructed(std::move(target));
    EXPECT_FALSE(target);
    EXPECT_EQ(moved->retainCount, 1);
    constructed = nullptr;
    EXPECT_EQ(deaths, (std::vector<int>{2, 1}));
}

TEST_F(SharedTest, AssigningTheHeldObjectKeepsItAlive)
{
    struct Case {
        const char* name;
        void (*assign)(Handle& handle);
    };
    const Case cases[] = {
        {"raw pointer", [](Handle& h) { h = h.get(); }},
        {"copy", [](Handle& h) { h = Handle(h); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        deaths.clear();
        Handle handle;
        // The handle owns the sole count, so an assignment that released before retaining would
        // destroy the object.
        handle.reset(TrackedObject::alloc(&deaths, 1));
        c.assign(handle);
        ASSERT_TRUE(handle);
        EXPECT_TRUE(deaths.empty());
        EXPECT_EQ(handle->retainCount, 1);
    }
}

TEST_F(SharedTest, StoredByValueInVectors)
{
    std::vector<Handle> handles;
    TrackedObject* object = TrackedObject::create(&deaths, 1);
    for (int i = 0; i < 20; ++i)
        handles.emplace_back(object);
    // Draining drops the count that create left to the pool, leaving the 20 held by the handles.
    ZAutoreleasePool::drain();
    EXPECT_EQ(object->retainCount, 20);
    handles.clear();
    EXPECT_EQ(deaths, std::vector<int>{1});
}

} // namespace
