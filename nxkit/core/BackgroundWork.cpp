#include "nxkit/core/BackgroundWork.h"

#include <chrono>
#include <condition_variable>
#include <mutex>

namespace NX3 {

namespace {

struct HeldWork {
    std::mutex mutex;
    std::condition_variable idle;
    int held = 0;
};

HeldWork& heldWork()
{
    // never destroyed: a detached thread may end its work while the process's statics go
    static auto* work = new HeldWork();
    return *work;
}

} // namespace

BackgroundWork::BackgroundWork()
{
    HeldWork& work = heldWork();
    std::lock_guard<std::mutex> lock(work.mutex);
    ++work.held;
}

BackgroundWork::~BackgroundWork()
{
    HeldWork& work = heldWork();
    std::lock_guard<std::mutex> lock(work.mutex);
    if (--work.held == 0)
        work.idle.notify_all();
}

bool BackgroundWork::waitUntilIdle(double seconds)
{
    HeldWork& work = heldWork();
    std::unique_lock<std::mutex> lock(work.mutex);
    return work.idle.wait_for(lock, std::chrono::duration<double>(seconds), [&work] { return work.held == 0; });
}

} // namespace NX3
