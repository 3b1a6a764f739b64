#include "nxkit/core/ZObject.h"

#include "nxkit/core/ZAutoreleasePool.h"

#include <cstdlib>
#include <cstring>
#include <new>

void* ZObject::operator new(std::size_t size)
{
    void* p = std::malloc(size);
    if (!p)
        throw std::bad_alloc();
    std::memset(p, 0, size);
    return p;
}

void ZObject::operator delete(void* p)
{
    std::free(p);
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
