#pragma once

#include <cstdint>
#include <limits>
#include <vector>

#include <glm/vec4.hpp>

namespace NX3 {

/// Rectangles are (min x, min y, max x, max y); the empty one is inside out, so any point grows it.
inline glm::vec4 emptyTextRect()
{
    const float big = std::numeric_limits<float>::max();
    return { big, big, -big, -big };
}

inline bool isValidTextRect(const glm::vec4& rect) { return rect.z >= rect.x && rect.w >= rect.y; }

/// Grows the rectangle to contain the other one.
inline void growTextRect(glm::vec4& rect, const glm::vec4& other)
{
    rect.x = rect.x < other.x ? rect.x : other.x;
    rect.y = rect.y < other.y ? rect.y : other.y;
    rect.z = rect.z > other.z ? rect.z : other.z;
    rect.w = rect.w > other.w ? rect.w : other.w;
}

/// Where a laid-out glyph sits, and which character of the text it shows.
struct TextGlyphRect {
    glm::vec4 rect = emptyTextRect();
    uint64_t characterIndex = 0;
};

/// Where a laid-out line sits, with its glyphs.
struct TextLineInfo {
    glm::vec4 rect = emptyTextRect();
    std::vector<TextGlyphRect> glyphRects;
};

} // namespace NX3
