#pragma once

#include <cstdint>

namespace NX {

/// printf-style logging into the log: level 0 (trace) to 4 (error); other
/// levels log nothing. Messages are cut to 1023 bytes.
void logPrintf(int32_t level, const char* tag, const char* format, ...) __attribute__((format(printf, 3, 4)));

} // namespace NX
