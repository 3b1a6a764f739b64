#pragma once

#include "nxkit/core/ZArray.h"

#include <cstdint>

// Array operations the element tree needs beyond storing at an index.

/// Gives up the array's count on an item that has left it.
template <class T>
void zArrayDropItem(ZArray<T>* array, T* item)
{
    if (array->autoreleaseOnRemove)
        item->autorelease();
    else
        item->release();
}

/// The first index holding object, -1 when absent or object is null.
template <class T>
int32_t zArrayIndexOf(const ZArray<T>* array, const T* object)
{
    if (!object)
        return -1;
    for (int32_t i = 0; i <= array->lastIndex; ++i) {
        if (array->items[i] == object)
            return i;
    }
    return -1;
}

/// The first null slot among the allocated ones, or the capacity when every
/// slot is taken: where an add refills a hole.
template <class T>
int32_t zArrayFirstHole(const ZArray<T>* array)
{
    for (uint64_t i = 0; i < array->capacity; ++i) {
        if (!array->items[i])
            return static_cast<int32_t>(i);
    }
    return static_cast<int32_t>(array->capacity);
}

/// Removes the item at index and moves the later items down one slot, so
/// `count` drops by one (storing null instead would leave a hole).
template <class T>
void zArrayRemoveShifting(ZArray<T>* array, int32_t index)
{
    if (index < 0 || index > array->lastIndex)
        return;
    T* item = array->items[index];
    for (int32_t i = index; i < array->lastIndex; ++i)
        array->items[i] = array->items[i + 1];
    array->items[array->lastIndex] = nullptr;
    --array->lastIndex;
    if (!item)
        return;
    --array->nonNullCount;
    // Last, so a dealloc it triggers sees a consistent array.
    zArrayDropItem(array, item);
}

/// Drops every item; `count` returns to 0.
template <class T>
void zArrayRemoveAll(ZArray<T>* array)
{
    const int32_t last = array->lastIndex;
    array->lastIndex = -1;
    array->nonNullCount = 0;
    for (int32_t i = 0; i <= last; ++i) {
        T* item = array->items[i];
        array->items[i] = nullptr;
        if (item)
            zArrayDropItem(array, item);
    }
}
