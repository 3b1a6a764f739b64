#pragma once

#include "nxkit/core/ZObject.h"

#include <cstdint>
#include <cstdlib>
#include <cstring>

/// Reports an index no array can hold; the store is skipped.
void zArrayRejectIndex(int32_t index);

/// Indexed array of retained objects. Removing stores null and leaves a hole,
/// so indices handed out earlier stay valid; `count` is the highest stored
/// index + 1, holes included.
template <class T>
class ZArray : public ZObject {
public:
    /// Autoreleased empty array: capacity 10, growth step 10.
    static ZArray* create()
    {
        ZArray* array = (new ZArray())->init();
        array->autorelease();
        return array;
    }

    ZArray* init() override
    {
        initWithCapacity(10);
        growthStep = 10;
        return this;
    }

    ZArray* initWithCapacity(uint64_t n)
    {
        ZObject::init();
        releaseSlots();
        // most arrays of a parsed document hold one child or none: their slot lives in the array itself
        items = n <= 1 ? &firstSlot : static_cast<T**>(std::calloc(n, sizeof(T*)));
        firstSlot = nullptr;
        capacity = n;
        lastIndex = -1;
        nonNullCount = 0;
        growthStep = 0;
        autoreleaseOnRemove = false;
        return this;
    }

    void dealloc() override
    {
        for (int32_t i = 0; i <= lastIndex; ++i) {
            T* item = items[i];
            if (!item)
                continue;
            items[i] = nullptr;
            dropItem(item);
        }
        releaseSlots();
        ZObject::dealloc();
    }

    const char* className() const override { return "ZArray<T>"; }

    /// Stores object (or null, which removes) at index, growing the array to
    /// index + growthStep + 1 slots when the index is beyond it; index 0 of an
    /// array without slots uses the inline one.
    void setObjectAtIndex(T* object, int32_t index)
    {
        if (index < 0) {
            zArrayRejectIndex(index);
            return;
        }
        // most element lists hold one item or none
        if (index == 0 && items == &firstSlot)
            capacity = 1;
        else if (static_cast<uint64_t>(index) >= capacity)
            grow(static_cast<uint64_t>(index) + growthStep + 1);
        // Retain first: storing the occupant again keeps it alive.
        if (object)
            object->retain();
        if (T* old = items[index]) {
            --nonNullCount;
            dropItem(old);
        }
        if (index > lastIndex)
            lastIndex = index;
        items[index] = object;
        if (!object)
            return;
        ++nonNullCount;
        if (storeWatch)
            *storeWatch = true;
    }

    void addObject(T* object) { setObjectAtIndex(object, count()); }

    /// The item at index, or null beyond the slots.
    T* objectAtIndex(int32_t index) const
    {
        if (index < 0 || static_cast<uint64_t>(index) >= capacity)
            return nullptr;
        return items[index];
    }

    int32_t count() const { return lastIndex + 1; }

    /// Highest index ever stored, -1 when empty. First, so it fills the room the header leaves.
    int32_t lastIndex = -1;

private:
    /// The slots of an array of capacity 0 or 1, next to the count, so a walk over one item reads one line.
    T* firstSlot = nullptr;

public:
    T** items = nullptr;
    uint64_t capacity = 0;
    int64_t nonNullCount = 0;
    int64_t growthStep = 0;
    /// Not owned; set true on every store of an object, so an owner that skips an empty array learns it may
    /// not be empty any more.
    bool* storeWatch = nullptr;
    /// When set, leaving objects are autoreleased instead of released.
    bool autoreleaseOnRemove = false;

private:
    void dropItem(T* item)
    {
        if (autoreleaseOnRemove)
            item->autorelease();
        else
            item->release();
    }

    void grow(uint64_t newCapacity)
    {
        if (items == &firstSlot) {
            items = static_cast<T**>(std::malloc(newCapacity * sizeof(T*)));
            items[0] = firstSlot;
        } else {
            items = static_cast<T**>(std::realloc(items, newCapacity * sizeof(T*)));
        }
        // the inline slot counts as one even at capacity 0
        const uint64_t kept = capacity > 0 ? capacity : 1;
        std::memset(items + kept, 0, (newCapacity - kept) * sizeof(T*));
        capacity = newCapacity;
    }

    void releaseSlots()
    {
        if (items != &firstSlot)
            std::free(items);
        items = nullptr;
    }
};
