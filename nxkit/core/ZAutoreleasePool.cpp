#include "nxkit/core/ZAutoreleasePool.h"

#include "nxkit/core/ZObject.h"

#include <atomic>
#include <cstdlib>

namespace {

pthread_key_t g_key;
// Set by the exit handler once the key is gone; later pushes are refused. Detached threads may still be
// draining while the process exits, so atomic.
std::atomic<bool> g_keyDeleted {false};

// Thread exit frees only the cell: a thread that autoreleases drains before it ends.
void freeListCell(void* cell)
{
    delete static_cast<ZAutoreleaseList*>(cell);
}

void drainAtExit()
{
    ZAutoreleasePool::drain(g_key);
    delete static_cast<ZAutoreleaseList*>(pthread_getspecific(g_key));
    pthread_setspecific(g_key, nullptr);
    pthread_key_delete(g_key);
    g_keyDeleted = true;
}

pthread_key_t createKey()
{
    pthread_key_t key;
    pthread_key_create(&key, freeListCell);
    g_key = key;
    std::atexit(drainAtExit);
    return key;
}

} // namespace

pthread_key_t ZAutoreleasePool::shared()
{
    static const pthread_key_t key = createKey();
    return key;
}

ZAutoreleaseList* ZAutoreleasePool::currentList(pthread_key_t key)
{
    if (g_keyDeleted)
        return nullptr;
    auto* list = static_cast<ZAutoreleaseList*>(pthread_getspecific(key));
    if (!list) {
        list = new ZAutoreleaseList();
        pthread_setspecific(key, list);
    }
    return list;
}

ZAutoreleaseEntry* ZAutoreleasePool::addObject(pthread_key_t key, ZObject* object)
{
    ZAutoreleaseList* list = currentList(key);
    if (!list)
        return nullptr;
    auto* entry = new ZAutoreleaseEntry{object, list->head};
    list->head = entry;
    return entry;
}

void ZAutoreleasePool::drainEntries(pthread_key_t key, bool release)
{
    ZAutoreleaseList* list = currentList(key);
    if (!list)
        return;
    // Re-read the head every time: a dealloc may push new entries.
    while (ZAutoreleaseEntry* entry = list->head) {
        list->head = entry->next;
        if (release && entry->object)
            entry->object->release();
        delete entry;
    }
}

void ZAutoreleasePool::drain(pthread_key_t key)
{
    drainEntries(key, true);
}

void ZAutoreleasePool::endThread()
{
    if (g_keyDeleted)
        return;
    const pthread_key_t key = shared();
    drain(key);
    delete static_cast<ZAutoreleaseList*>(pthread_getspecific(key));
    pthread_setspecific(key, nullptr);
}
