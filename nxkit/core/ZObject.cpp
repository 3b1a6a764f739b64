#include "nxkit/core/ZObject.h"

#include "nxkit/core/Log.h"
#include "nxkit/core/SmallBlockCache.h"
#include "nxkit/core/ZAutoreleasePool.h"

#include <climits>
#include <cstdio>
#include <cstring>
#include <new>
#include <string>

void* ZObject::operator new(std::size_t size)
{
    // cleared here, not by calloc: the C library serves calloc without its per-thread cache of freed blocks
    void* p = NX3::SmallBlockCache::allocate(size);
    std::memset(p, 0, size);
    return p;
}

void ZObject::operator delete(void* p, std::size_t size)
{
    NX3::SmallBlockCache::release(p, size);
}

ZObject* ZObject::init()
{
    return this;
}

void ZObject::dealloc()
{
    delete this;
}

bool ZObject::isEqual(const ZObject* other) const
{
    return other == this;
}

uint64_t ZObject::hash() const
{
    return reinterpret_cast<uintptr_t>(this);
}

const char* ZObject::className() const
{
    return "ZObject";
}

void ZObject::releasedAtZero()
{
    // far below 0, so retains that follow an over-release never bring the count back to a live value
    int32_t zero = 0;
    if (!retainCount.compare_exchange_strong(zero, INT32_MIN / 2, std::memory_order_relaxed))
        return;
    // the address only: a virtual call could land in memory already given back
    char address[32];
    std::snprintf(address, sizeof address, "%p", static_cast<void*>(this));
    NX3::log(NX3::LogLevel::Error, NX3::LogTags::Memory, "Object %1 released at a count of 0; ignored",
             std::string(address));
}

void ZObject::autorelease()
{
    ZAutoreleasePool::addObject(ZAutoreleasePool::shared(), this);
}
