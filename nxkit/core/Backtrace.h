#pragma once

#include <string>

namespace NX {

/// The calling thread's stack, one demangled function name per line,
/// innermost first.
std::string backtraceString();

} // namespace NX
