#pragma once

#include <map>
#include <string>

namespace NX3 {

/// One field name or value for an application/x-www-form-urlencoded body:
/// letters, digits and "-._~" stay, every other byte becomes %XX, so "&", "="
/// and "+" inside a value can never split or add fields.
std::string formEncode(const std::string& text);

/// The pairs as name=value joined with "&", in the map's order.
std::string formEncodeFields(const std::multimap<std::string, std::string>& fields);

} // namespace NX3
