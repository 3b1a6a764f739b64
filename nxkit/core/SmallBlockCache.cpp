#include "nxkit/core/SmallBlockCache.h"

#include <new>

namespace NX3::SmallBlockCache {
namespace {

constexpr std::size_t kClassBytes = 16;
constexpr std::size_t kClasses = kMaxBlockBytes / kClassBytes;
// 64 of each size, at most 256 KB a thread: a map's load in this cache stays in it
constexpr int kKeptPerClass = 64;

struct FreeBlock {
    FreeBlock* next;
};

// Trivial, so that a block released while the thread's destructors run (or after) finds it still readable.
struct Lists {
    FreeBlock* heads[kClasses];
    int counts[kClasses];
    /// The thread's closer is made.
    bool opened;
    /// The closer ran: releases bypass the lists from here on.
    bool closed;
};

thread_local Lists lists;

// Gives every kept block back when the thread ends.
struct Closer {
    ~Closer()
    {
        lists.closed = true;
        for (FreeBlock*& head : lists.heads) {
            while (head) {
                FreeBlock* block = head;
                head = block->next;
                ::operator delete(block);
            }
        }
    }
};

thread_local Closer closer;

// The first use of the lists on a thread makes its closer (an odr-use constructs it and registers its destructor).
void open()
{
    lists.opened = true;
    static_cast<void>(&closer);
}

// The size class of a block, kClasses for one the cache does not keep.
std::size_t classOf(std::size_t size)
{
    if (!kKeepsBlocks || size == 0 || size > kMaxBlockBytes)
        return kClasses;
    return (size - 1) / kClassBytes;
}

} // namespace

void* allocate(std::size_t size)
{
    const std::size_t sizeClass = classOf(size);
    if (sizeClass == kClasses)
        return ::operator new(size);
    if (FreeBlock* block = lists.heads[sizeClass]) {
        lists.heads[sizeClass] = block->next;
        --lists.counts[sizeClass];
        return block;
    }
    return ::operator new((sizeClass + 1) * kClassBytes);
}

void release(void* block, std::size_t size) noexcept
{
    const std::size_t sizeClass = classOf(size);
    if (sizeClass == kClasses || lists.closed || lists.counts[sizeClass] >= kKeptPerClass) {
        ::operator delete(block);
        return;
    }
    if (!lists.opened)
        open();
    auto* freed = static_cast<FreeBlock*>(block);
    freed->next = lists.heads[sizeClass];
    lists.heads[sizeClass] = freed;
    ++lists.counts[sizeClass];
}

} // namespace NX3::SmallBlockCache
