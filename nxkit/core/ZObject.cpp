#include "nxkit/core/ZObject.h"

#include "nxkit/core/SmallBlockCache.h"
#include "nxkit/core/ZAutoreleasePool.h"

#include <cstring>
#include <new>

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

void ZObject::autorelease()
{
    ZAutoreleasePool::addObject(ZAutoreleasePool::shared(), this);
}
