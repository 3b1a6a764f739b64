#pragma once

#include <cstdint>

namespace NX {

/// Logs "Fatal assertion: ..." and the stack under the tag "Assert", then
/// stops the program.
[[noreturn]] void assertionFailed(const char* assertion, const char* path, int32_t line, const char* function);

} // namespace NX
