/*
 * Writes the failed condition and the calling stack to the log, then traps.
 */
#include "nxkit/core/AssertionFailed.h"

#include "nxkit/core/Backtrace.h"
#include "nxkit/core/Log.h"
#include "nxkit/core/LogPrintf.h"

namespace NX {

void assertionFailed(const char* assertion, const char* path, int32_t line, const char* function)
{
    const std::string stack = backtraceString();
    logPrintf(4, "Assert", "Fatal assertion: %s in file %s (line %d, function %s)", assertion, path, line, function);
    NX3::log(NX3::LogLevel::Error, "Assert", "Backtrace:\n%1", stack);
    // Nothing after the trap runs, so both log calls must come before it.
    __builtin_trap();
}

} // namespace NX
