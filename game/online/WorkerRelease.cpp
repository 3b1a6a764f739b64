/*
 * Moves the caller's reference into a worker task, which drops it and then drains its own pool;
 * without a thread manager the parameter itself lets go as the call ends.
 */
#include "game/online/WorkerRelease.h"

#include "nxkit/core/IThreadManager.h"
#include "nxkit/core/Services.h"
#include "nxkit/core/ZAutoreleasePool.h"

void releaseOnWorker(std::shared_ptr<void> held)
{
    const std::shared_ptr<NX3::IThreadManager> threads = NX3::Services::instance()->get<NX3::IThreadManager>();
    if (!threads)
        return;
    threads->addTask(NX3::ThreadType::Worker, [held = std::move(held)]() mutable {
        held.reset();
        // what the release autoreleased is in this thread's pool
        ZAutoreleasePool::drain();
    });
}
