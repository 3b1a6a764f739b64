/*
 * Formats printf-style arguments into a fixed stack buffer and hands the text to the log.
 */
#include "nxkit/core/LogPrintf.h"

#include "nxkit/core/Log.h"

#include <cstdarg>
#include <cstdio>

namespace NX {

void logPrintf(int32_t level, const char* tag, const char* format, ...)
{
    char buffer[1024];
    va_list args;
    va_start(args, format);
    std::vsnprintf(buffer, sizeof buffer, format, args);
    va_end(args);
    // Tested before the cast below, so only values that name a LogLevel pass.
    if (level < 0 || level > 4)
        return;
    NX3::log(static_cast<NX3::LogLevel>(level), tag, buffer);
}

} // namespace NX
