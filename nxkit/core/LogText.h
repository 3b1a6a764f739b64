#pragma once

#include <cstddef>
#include <string>

namespace NX3 {

/// The log hands every observer its tag and message through escapeLogText, the message first cut to
/// kMaxLogMessageBytes (at a character's start, marked with the count cut), so that no caller can
/// write a second line or a terminal command.
inline constexpr size_t kMaxLogMessageBytes = 16384;

/// The text as one line of printable characters: control characters (C0, DEL, C1) and bytes that
/// are no valid UTF-8 become \xNN per byte; the rest stays as it is.
std::string escapeLogText(const std::string& text);

} // namespace NX3
