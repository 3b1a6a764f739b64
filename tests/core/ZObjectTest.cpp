/*
 * Covers the lifetime rules of ZObject: the reference count, dealloc when it reaches zero,
 * counting from two threads, default identity and the raw slot helpers. Objects from alloc or new
 * start with a count of 1 that the test itself must release. TrackedObject is given the deaths
 * list and a number, and that number turns up in the list when the object dies, so the tests can
 * check both the moment and the order of deaths.
 */
#include "RecordingLogObserver.h"
#include "TrackedObject.h"

#include "nxkit/core/ZObject.h"

#include <gtest/gtest.h>

#include <cstring>
#include <thread>

namespace {

// Fields left unset by the constructor: the allocation must have zeroed them.
class RawObject : public ZObject {
public:
    RawObject() {}
    int32_t number = 0;
    void* pointer = nullptr;
    bool flag = false;
    double real = 0.0;
};

class ZObjectTest : public PoolTest {};

TEST_F(ZObjectTest, AllocationStartsZeroFilledEvenOnReusedMemory)
{
    // Dirty a block of the same size and give it back, so the next object
    // most likely reuses it.
    for (int round = 0; round < 3; ++round) {
        auto* dirty = new RawObject();
        dirty->number = 0x5A5A5A5A;
        dirty->pointer = dirty;
        dirty->flag = true;
        dirty->real = 3.5;
        dirty->release();

        auto* fresh = new RawObject();
        EXPECT_EQ(fresh->retainCount, 1);
        EXPECT_EQ(fresh->number, 0);
        EXPECT_EQ(fresh->pointer, nullptr);
        EXPECT_FALSE(fresh->flag);
        EXPECT_EQ(fresh->real, 0.0);
        fresh->release();
    }
}

TEST_F(ZObjectTest, ReleaseDeallocatesAtZeroAndRetainKeepsAlive)
{
    TrackedObject* object = TrackedObject::alloc(&deaths, 1);
    object->retain();
    EXPECT_EQ(object->retainCount, 2);
    object->release();
    EXPECT_TRUE(deaths.empty());
    object->release();
    EXPECT_EQ(deaths, std::vector<int>{1});
}

// Its dealloc records and keeps the bytes, so a release after the last one reads a live object.
class KeptObject : public ZObject {
public:
    void dealloc() override { ++deallocs; }
    int deallocs = 0;
};

TEST_F(ZObjectTest, AReleaseAtACountOfZeroIsLoggedOnceAndDeallocsNothing)
{
    RecordingLogObserver log;
    auto* object = new KeptObject();
    object->release();
    ASSERT_EQ(object->deallocs, 1);
    EXPECT_EQ(log.faults(), "");

    // The count is already 0 here. This release is the one that gets logged; the retain after it
    // must not revive the object, so the two further releases neither run dealloc again nor add a
    // message, and the count stays below 0.
    object->release();
    object->retain();
    object->release();
    object->release();
    EXPECT_EQ(object->deallocs, 1);
    EXPECT_LT(object->retainCount, 0);
    EXPECT_EQ(log.count("released at a count of 0; ignored"), 1u) << log.faults();
    EXPECT_EQ(log.messages.size(), 1u) << log.faults();
    // The overridden dealloc frees nothing, so the memory has to be given back here.
    delete object;
}

// the resource loader's thread releases objects the main thread retains and releases too
TEST_F(ZObjectTest, CountsTakenOnTwoThreadsAtOnceAllCount)
{
    TrackedObject* object = TrackedObject::alloc(&deaths, 1);
    constexpr int kRounds = 20000;
    // Each thread adds at most 2 to the starting count of 1, so the count moves between 1 and 5
    // and must not reach 0 during the run. A lost update would leave a final count other than 1 or
    // kill the object early.
    auto churn = [object] {
        for (int i = 0; i < kRounds; ++i) {
            object->retain();
            object->retain();
            object->release();
            object->release();
        }
    };
    std::thread worker(churn);
    churn();
    // The join comes before the count is read, so no update is still under way.
    worker.join();
    EXPECT_EQ(object->retainCount, 1);
    EXPECT_TRUE(deaths.empty());
    object->release();
    EXPECT_EQ(deaths, std::vector<int>{1});
}

TEST_F(ZObjectTest, DefaultEqualityIsIdentityAndHashIsAddress)
{
    TrackedObject* a = TrackedObject::create(&deaths, 7);
    TrackedObject* b = TrackedObject::create(&deaths, 7);
    EXPECT_TRUE(a->isEqual(a));
    EXPECT_FALSE(a->isEqual(b));
    EXPECT_FALSE(a->isEqual(nullptr));
    EXPECT_EQ(a->hash(), reinterpret_cast<uintptr_t>(a));
    EXPECT_NE(a->hash(), b->hash());
    EXPECT_STREQ(a->className(), "ZObject");
    EXPECT_EQ(a->init(), a);
}

TEST_F(ZObjectTest, RawSlotHelpers)
{
    TrackedObject* held = TrackedObject::alloc(&deaths, 1);
    held->retain();
    // The helper drops one reference, from 2 to 1, but leaves the pointer in the slot.
    zReleaseHeld(held);
    EXPECT_EQ(held->retainCount, 1);

    TrackedObject* replacement = TrackedObject::alloc(&deaths, 2);
    // The old object loses its last reference and dies. The new one is stored without a retain,
    // its count staying 1, so the slot takes over the caller's reference.
    zReleaseAndSet(held, replacement);
    EXPECT_EQ(held, replacement);
    EXPECT_EQ(deaths, std::vector<int>{1});
    EXPECT_EQ(replacement->retainCount, 1);

    zReleaseAndSet(held, static_cast<TrackedObject*>(nullptr));
    EXPECT_EQ(held, nullptr);
    EXPECT_EQ(deaths, (std::vector<int>{1, 2}));
    // A null slot is accepted and nothing happens.
    zReleaseHeld(held);
}

} // namespace
