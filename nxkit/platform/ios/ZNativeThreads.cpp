#include "nxkit/platform/ios/ZNativeThreads.h"

#include "nxkit/core/ZAutoreleasePool.h"

#include <thread>

namespace ZNative {

void runDetached(void (*function)(void*), void* argument)
{
    std::thread(function, argument).detach();
}

AutoreleasePoolScope::~AutoreleasePoolScope()
{
    ZAutoreleasePool::drain();
}

} // namespace ZNative
