#include "nxkit/core/ZObject.h"

#include "nxkit/core/ZAutoreleasePool.h"

#include <cstring>
#include <new>

void* ZObject::operator new(std::size_t size)
{
    // the global allocation cleared here: a malloc and a clear of the same size would be folded into one
    // calloc, which this C library serves without its per-thread cache of freed blocks
    void* p = ::operator new(size);
    std::memset(p, 0, size);
    return p;
}

void ZObject::operator delete(void* p)
{
    ::operator delete(p);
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
