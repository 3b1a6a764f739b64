#pragma once

#include <string>

namespace NX3 {

/// Percent-encodes every byte of the UTF-8 text but RFC 3986's unreserved
/// characters (letters, digits, "-", ".", "_", "~"), so a value can neither add
/// parameters nor leave its path segment.
std::string percentEncode(const std::string& text);

} // namespace NX3
