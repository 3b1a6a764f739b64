#include "nxkit/platform/ios/ZNativeThreads.h"

#include "nxkit/core/BackgroundWork.h"
#include "nxkit/core/ZAutoreleasePool.h"

#include <condition_variable>
#include <memory>
#include <mutex>
#include <thread>

namespace ZNative {

namespace {

struct DetachedThreads {
    std::mutex mutex;
    std::condition_variable finished;
    int running = 0;
};

DetachedThreads& detachedThreads()
{
    // never destroyed: a thread may still end while the process's statics go
    static auto* threads = new DetachedThreads();
    return *threads;
}

void endDetached()
{
    DetachedThreads& threads = detachedThreads();
    std::lock_guard<std::mutex> lock(threads.mutex);
    --threads.running;
    threads.finished.notify_all();
}

} // namespace

void runDetached(void (*function)(void*), void* argument)
{
    DetachedThreads& threads = detachedThreads();
    {
        std::lock_guard<std::mutex> lock(threads.mutex);
        ++threads.running;
    }
    try {
        // held from here, so a headless frame cannot start before the thread does
        std::thread([function, argument, work = std::make_unique<NX3::BackgroundWork>()] {
            function(argument);
            endDetached();
        }).detach();
    } catch (...) {
        endDetached();
        throw;
    }
}

void waitForDetachedThreads()
{
    DetachedThreads& threads = detachedThreads();
    std::unique_lock<std::mutex> lock(threads.mutex);
    threads.finished.wait(lock, [&threads] { return threads.running == 0; });
}

AutoreleasePoolScope::~AutoreleasePoolScope()
{
    ZAutoreleasePool::drain();
}

} // namespace ZNative
