#include "nxkit/core/TerminationRequest.h"

#include <atomic>

namespace NX3 {

namespace {

// lock-free, so a signal handler may store it
std::atomic<int> requestedBy{0};
static_assert(std::atomic<int>::is_always_lock_free);

} // namespace

void requestTermination(int signal)
{
    requestedBy.store(signal, std::memory_order_relaxed);
}

int terminationSignal()
{
    return requestedBy.load(std::memory_order_relaxed);
}

void clearTerminationRequest()
{
    requestedBy.store(0, std::memory_order_relaxed);
}

} // namespace NX3
