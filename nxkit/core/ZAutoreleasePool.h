#pragma once

#include <pthread.h>

class ZObject;

/// One pushed object of a thread's pool.
struct ZAutoreleaseEntry {
    ZObject* object = nullptr;
    ZAutoreleaseEntry* next = nullptr;
};

/// A thread's pool: the head of its last-in first-out list.
struct ZAutoreleaseList {
    ZAutoreleaseEntry* head = nullptr;
};

/// Per-thread autorelease pools kept in thread-specific storage. A drain
/// releases the most recently autoreleased object first, and keeps going
/// while deallocations autorelease further objects.
class ZAutoreleasePool {
public:
    /// The process-wide key, created on the first call.
    static pthread_key_t shared();
    /// The calling thread's list; created empty on first use. Null once the
    /// process has started to exit.
    static ZAutoreleaseList* currentList(pthread_key_t key);
    /// Pushes the object at the head of the calling thread's list. Returns
    /// null (and the pool takes no count) when no list can be had.
    static ZAutoreleaseEntry* addObject(pthread_key_t key, ZObject* object);
    /// Empties the calling thread's list; with release set each object is
    /// released, otherwise the objects keep the pool's count for good.
    static void drainEntries(pthread_key_t key, bool release);
    static void drain(pthread_key_t key = shared());
    /// Drains the calling thread's list and frees it, for a thread about to end: what waits for the
    /// thread then finds nothing of it left.
    static void endThread();
};
