#pragma once

#include <cstdint>

namespace NX3 {

/// Where a task runs; one bit each, a task has exactly one. Workers serve
/// `Worker`; the main thread serves the three main-thread types in turn.
enum class ThreadType : int32_t {
    Worker = 1,
    Main = 2,
    Main2 = 4,
    Main3 = 8,
};

/// The bit set a worker thread serves.
inline constexpr int32_t kWorkerThreadTypes = 1;
/// The bit set the main thread serves (2 | 4 | 8).
inline constexpr int32_t kMainThreadTypes = 14;

} // namespace NX3
