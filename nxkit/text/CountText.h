#pragma once

#include <cstdint>
#include <string>

namespace NX3 {

/// A text that names a count. A pattern with ICU's plural message form
/// ("{0,plural,one{# star}other{# stars}}") takes the form the locale's plural rules pick for the
/// count; any other pattern takes the count for its "%1". A message ICU refuses is logged and
/// shows as the plain pattern. `locale` is an ICU locale ("en", "pt_BR").
std::string formatCount(const std::string& pattern, int64_t count, const std::string& locale);

} // namespace NX3
