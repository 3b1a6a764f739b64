#pragma once

#include "nxkit/core/PropertyValue.h"

#include <string>

namespace NX3 {

/// Byte form of the property store's file: the magic "NXPS", a format byte, the
/// payload's length and CRC-32 (little-endian 32-bit), then the payload, the root
/// dictionary in a tagged binary encoding. The length and checksum make a
/// truncated or damaged file show as such instead of loading half of it.
class PropertyCodec {
public:
    /// False only when the payload would not fit the 32-bit length field.
    static bool encode(const PropertyValue::Dictionary& root, std::string& bytes);
    /// False, leaving root empty, unless bytes are one complete and intact file.
    static bool decode(const std::string& bytes, PropertyValue::Dictionary& root);
};

} // namespace NX3
