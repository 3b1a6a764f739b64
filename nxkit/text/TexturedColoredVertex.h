#pragma once

#include <cstdint>

namespace NX3 {

/// One glyph quad corner as GL reads it: 20 bytes, no gaps.
struct TexturedColoredVertex {
    /// Layout units, relative to the text element.
    float x = 0.0f;
    float y = 0.0f;
    float u = 0.0f;
    float v = 0.0f;
    /// Bytes R, G, B, A in memory: R is the low byte.
    uint32_t color = 0;
};

static_assert(sizeof(TexturedColoredVertex) == 20, "the vertex layout is fixed by the draw code");

} // namespace NX3
