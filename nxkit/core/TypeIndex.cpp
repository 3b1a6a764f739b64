#include "nxkit/core/TypeIndex.h"

#include <atomic>

namespace NX3 {

namespace {
    // first use of a type may happen on any thread, so the counters are atomic
    std::atomic<uint32_t> serviceCounter { 0 };
    std::atomic<uint32_t> eventCounter { 0 };
} // namespace

uint32_t nextServiceTypeIndex() { return serviceCounter.fetch_add(1); }

uint32_t nextEventTypeIndex() { return eventCounter.fetch_add(1); }

} // namespace NX3
