#pragma once

#include <cstddef>
#include <cstdint>

#include <glm/vec4.hpp>

namespace NX3 {

/// RGBA from hex digits: rgb, rgba, rrggbb or rrggbbaa, after dropping leading "#" while four or
/// more characters remain. Any other length gives opaque black; a bad length or digit clears `valid`.
glm::vec4 parseHexColor(const char32_t* characters, size_t count, bool& valid);

/// The byte two hex digits spell; a character that is no hex digit counts 0 and clears `valid`.
uint8_t hexByte(const char32_t* characters, bool& valid);

/// Bytes R, G, B, A in memory order on a little-endian machine: r | g << 8 | b << 16 | a << 24,
/// each component times 255, rounded half away from zero and limited to 0..255.
uint32_t packColor(glm::vec4 color);

} // namespace NX3
