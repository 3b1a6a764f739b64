#include "nxkit/core/Clock.h"

#include <chrono>

namespace NX3 {

int64_t steadyNanoseconds()
{
    const auto sinceEpoch = std::chrono::steady_clock::now().time_since_epoch();
    return std::chrono::duration_cast<std::chrono::nanoseconds>(sinceEpoch).count();
}

double systemSeconds()
{
    const auto sinceEpoch = std::chrono::system_clock::now().time_since_epoch();
    const int64_t microseconds = std::chrono::duration_cast<std::chrono::microseconds>(sinceEpoch).count();
    return static_cast<double>(microseconds) / 1000000.0;
}

} // namespace NX3
