#include "nxkit/platform/ios/ZNativeThreads.h"

#include "nxkit/core/BackgroundWork.h"
#include "nxkit/core/WorkCount.h"
#include "nxkit/core/ZAutoreleasePool.h"

#include <memory>
#include <thread>

namespace ZNative {

namespace {

NX3::WorkCount& detachedThreads()
{
    // never destroyed: a thread may still end while the process's statics go
    static auto* threads = new NX3::WorkCount();
    return *threads;
}

} // namespace

void runDetached(void (*function)(void*), void* argument)
{
    detachedThreads().begin();
    try {
        // held from here, so a headless frame cannot start before the thread does
        std::thread([function, argument, work = std::make_unique<NX3::BackgroundWork>()] {
            function(argument);
            ZAutoreleasePool::endThread();
            detachedThreads().end();
        }).detach();
    } catch (...) {
        detachedThreads().end();
        throw;
    }
}

void waitForDetachedThreads()
{
    detachedThreads().waitForNone();
}

AutoreleasePoolScope::~AutoreleasePoolScope()
{
    ZAutoreleasePool::drain();
}

} // namespace ZNative
