/*
 * Pins down how the array counts, grows and owns its items. Tracked objects write their id into
 * the deaths list when they die, so ownership can be read from that list. An object from create is
 * also held by the pool until a drain, while one from alloc belongs to the test until the test
 * releases it.
 */
#include "TrackedObject.h"

#include "nxkit/core/ZArray.h"

#include <gtest/gtest.h>

namespace {

using Array = ZArray<TrackedObject>;

class ZArrayTest : public PoolTest {
protected:
    // An owned array (count 1), released by each test.
    static Array* newArray() { return (new Array())->init(); }
};

TEST_F(ZArrayTest, NewArrayIsEmpty)
{
    Array* array = newArray();
    EXPECT_EQ(array->count(), 0);
    EXPECT_EQ(array->lastIndex, -1);
    EXPECT_EQ(array->capacity, 10u);
    EXPECT_EQ(array->growthStep, 10);
    EXPECT_EQ(array->nonNullCount, 0);
    EXPECT_FALSE(array->autoreleaseOnRemove);
    EXPECT_STREQ(array->className(), "ZArray<T>");
    array->release();
}

// Growth happens only when the index does not fit, and then makes index + 1 + growthStep slots.
// With the default step of 10, index 10 gives 10 + 1 + 10 = 21 and index 25 gives 36, while index
// 9 still fits in the first 10.
TEST_F(ZArrayTest, StoringBeyondCapacityGrowsToIndexPlusEleven)
{
    struct Case {
        const char* name;
        int32_t index;
        uint64_t capacity;
    };
    const Case cases[] = {
        {"last slot", 9, 10},
        {"first slot past", 10, 21},
        {"far", 25, 36},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Array* array = newArray();
        array->setObjectAtIndex(TrackedObject::create(&deaths, 1), c.index);
        EXPECT_EQ(array->capacity, c.capacity);
        EXPECT_EQ(array->count(), c.index + 1);
        EXPECT_EQ(array->nonNullCount, 1);
        for (int32_t i = 0; i < c.index; ++i)
            EXPECT_EQ(array->objectAtIndex(i), nullptr) << i;
        for (uint64_t i = c.index + 1; i < array->capacity; ++i)
            EXPECT_EQ(array->items[i], nullptr) << "new slots are zeroed " << i;
        array->release();
    }
}

TEST_F(ZArrayTest, AddAppendsAtCountAndHolesStay)
{
    Array* array = newArray();
    for (int id = 0; id < 3; ++id)
        array->addObject(TrackedObject::create(&deaths, id));
    ZAutoreleasePool::drain();
    EXPECT_TRUE(deaths.empty()) << "the array retains what it stores";

    array->setObjectAtIndex(nullptr, 1);
    // The drain already took the pool's reference, so clearing the slot drops the last one and
    // object 1 dies at once.
    EXPECT_EQ(deaths, std::vector<int>{1});
    EXPECT_EQ(array->count(), 3);
    EXPECT_EQ(array->nonNullCount, 2);
    EXPECT_EQ(array->objectAtIndex(1), nullptr);

    array->setObjectAtIndex(nullptr, 2);
    EXPECT_EQ(array->count(), 3) << "storing null never lowers count";
    // Slot 2 is empty but count is still 3, so the new object goes to index 3. Objects 0 and 3 are
    // then the two non-null ones.
    array->addObject(TrackedObject::create(&deaths, 3));
    EXPECT_EQ(array->objectAtIndex(3)->id, 3);
    EXPECT_EQ(array->nonNullCount, 2);
    array->release();
    ZAutoreleasePool::drain();
    // Object 3 comes last because the pool still holds it after the array is gone; object 0 was
    // held by the array alone.
    EXPECT_EQ(deaths, (std::vector<int>{1, 2, 0, 3}));
}

TEST_F(ZArrayTest, StoringTheOccupantAgainKeepsItAlive)
{
    Array* array = newArray();
    TrackedObject* object = TrackedObject::alloc(&deaths, 1);
    array->setObjectAtIndex(object, 0);
    object->release();
    // The array now has the only reference, so releasing the occupant before retaining the
    // incoming object would destroy it here.
    array->setObjectAtIndex(object, 0);
    EXPECT_TRUE(deaths.empty());
    EXPECT_EQ(object->retainCount, 1);
    EXPECT_EQ(array->nonNullCount, 1);
    array->release();
    EXPECT_EQ(deaths, std::vector<int>{1});
}

TEST_F(ZArrayTest, AutoreleaseOnRemoveDefersDeathsToTheDrain)
{
    Array* array = newArray();
    array->autoreleaseOnRemove = true;
    for (int id = 0; id < 3; ++id) {
        TrackedObject* object = TrackedObject::alloc(&deaths, id);
        array->addObject(object);
        object->release();
    }
    array->setObjectAtIndex(nullptr, 0);
    EXPECT_TRUE(deaths.empty());
    array->release();
    EXPECT_TRUE(deaths.empty()) << "items outlive the array until the drain";
    ZAutoreleasePool::drain();
    // The pool got 0 first, then 1 and 2 as the array died, and it releases the newest first.
    EXPECT_EQ(deaths, (std::vector<int>{2, 1, 0}));
}

TEST_F(ZArrayTest, OutOfRangeIndices)
{
    Array* array = newArray();
    // A negative index is ignored: nothing is stored and the array does not grow.
    array->setObjectAtIndex(TrackedObject::create(&deaths, 1), -1);
    EXPECT_EQ(array->count(), 0);
    EXPECT_EQ(array->capacity, 10u);
    EXPECT_EQ(array->objectAtIndex(-1), nullptr);
    EXPECT_EQ(array->objectAtIndex(10), nullptr);
    array->release();
}

TEST_F(ZArrayTest, ExplicitCapacityHasNoGrowthStep)
{
    auto* array = (new Array())->initWithCapacity(2);
    EXPECT_EQ(array->growthStep, 0);
    array->setObjectAtIndex(TrackedObject::create(&deaths, 1), 4);
    // With step 0 growth is exact: index 4 needs 4 + 1 + 0 = 5 slots.
    EXPECT_EQ(array->capacity, 5u);
    array->release();
}

// Arrays of capacity 0 and 1 keep their slot inline: growing out of it must keep the first item, clear the new
// slots, and release everything at the end.
TEST_F(ZArrayTest, SmallCapacitiesGrowOutOfTheirInlineSlot)
{
    struct Case {
        uint64_t capacity;
        int64_t growthStep;
        int objects;
    };
    // With step 0 each add past the end grows the array by a single slot. {1, 10, 25} grows three
    // times instead: to 12 slots at index 1, 23 at index 12 and 34 at index 23.
    const Case cases[] = {{0, 0, 1}, {0, 0, 3}, {0, 10, 12}, {1, 0, 1}, {1, 0, 2}, {1, 10, 25}, {2, 0, 5}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "capacity " << c.capacity << ", step " << c.growthStep << ", " << c.objects);
        deaths.clear();
        auto* array = (new Array())->initWithCapacity(c.capacity);
        array->growthStep = c.growthStep;
        for (int i = 0; i < c.objects; ++i)
            array->addObject(TrackedObject::create(&deaths, i));
        // After this drain the array holds the only references, so its release alone must account
        // for every death counted below.
        ZAutoreleasePool::drain();
        ASSERT_EQ(array->count(), c.objects);
        EXPECT_EQ(array->nonNullCount, c.objects);
        for (int i = 0; i < c.objects; ++i)
            EXPECT_EQ(array->objectAtIndex(i)->id, i);
        for (uint64_t i = static_cast<uint64_t>(c.objects); i < array->capacity; ++i)
            EXPECT_EQ(array->items[i], nullptr) << "slot " << i;
        array->release();
        EXPECT_EQ(static_cast<int>(deaths.size()), c.objects);
    }
}

} // namespace
