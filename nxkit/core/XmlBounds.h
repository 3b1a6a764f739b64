#pragma once

#include <cstdint>

namespace NX3::XmlBounds {

/// An XML document from outside is read only within these: far above the largest file the
/// game ships (a quarter megabyte, a few thousand elements), far below what exhausts a device.
constexpr uint64_t MaxBytes = 16u << 20;
constexpr int MaxElements = 262144;
/// TinyXML's parser recurses once per level.
constexpr int MaxDepth = 256;

} // namespace NX3::XmlBounds
