#pragma once

#include <cstdint>

namespace NX3 {

/// True when the bytes are an ICU common data package this ICU can use: a valid header of the
/// host's byte order, format "CmnD", and entries named for this ICU's data version.
bool isMatchingIcuData(const uint8_t* data, uint64_t size);

} // namespace NX3
