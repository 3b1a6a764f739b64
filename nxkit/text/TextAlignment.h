#pragma once

#include <cstdint>

namespace NX3 {

/// Horizontal alignment of laid-out lines; in a right-to-left paragraph Left and Right swap sides.
/// Other values may come through (a provider's default); the renderer treats them as no offset.
enum class TextAlignment : int32_t {
    Left = 0,
    Right = 1,
    Center = 2,
};

} // namespace NX3
