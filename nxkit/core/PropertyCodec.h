#pragma once

#include "nxkit/core/PropertyValue.h"

#include <cstddef>
#include <string>

namespace NX3 {

/// How much one decoded file may hold: each value (also a key's value, an
/// array item and a container) counts once, and containers nest at most
/// maxDepth deep. A null costs one byte in the file but a value's size in
/// memory, so the count, not the file size, bounds the memory.
struct PropertyLimits {
    size_t maxValues = size_t{1} << 18;
    int maxDepth = 64;
};

/// Byte form of the property store's file: the magic "NXPS", a format byte, the
/// payload's length and CRC-32 (little-endian 32-bit), then the payload, the root
/// dictionary in a tagged binary encoding. The length and checksum make a
/// truncated or damaged file show as such instead of loading half of it.
class PropertyCodec {
public:
    using Limits = PropertyLimits;

    /// False only when the payload would not fit the 32-bit length field.
    static bool encode(const PropertyValue::Dictionary& root, std::string& bytes);
    /// False, leaving root empty, unless bytes are one complete and intact file
    /// within the limits; reason then says what was wrong.
    static bool decode(const std::string& bytes, PropertyValue::Dictionary& root, std::string& reason,
                       const Limits& limits = Limits());
    static bool decode(const std::string& bytes, PropertyValue::Dictionary& root);
};

} // namespace NX3
