#pragma once

#include <cstdint>
#include <memory>

#include "nxkit/text/TextAttribute.h"

namespace NX3 {

class IFont;

/// Glyph ids of laid-out lines: 0 and above index a glyph of the glyph's font; ElementGlyphBase + i
/// (up to -1) is embedded element i when i is below the element count.
constexpr int32_t ElementGlyphBase = -4096;
/// Draws nothing and advances 0.
constexpr int32_t InvisibleGlyph = -4097;
/// A record not filled yet.
constexpr int32_t NoGlyph = -1;

/// True when the glyph id stands for one of `elementCount` embedded elements.
inline bool isElementGlyph(int32_t glyph, uint64_t elementCount)
{
    return glyph >= ElementGlyphBase && glyph < 0 && static_cast<uint64_t>(glyph - ElementGlyphBase) < elementCount;
}

/// Index of the element an element glyph id stands for.
inline uint64_t elementIndexOfGlyph(int32_t glyph)
{
    return static_cast<uint64_t>(glyph - ElementGlyphBase);
}

/// One glyph or embedded element of a line.
struct PositionedGlyph {
    /// The run's attribute with the layout scale applied; its offset is the glyph's position:
    /// x from the line start, y of the top of the glyph's ascent box from the top of the line.
    TextAttribute attribute;
    /// The font whose metrics placed the glyph.
    std::shared_ptr<IFont> font;
    /// The font that owns the glyph image (DummyFont::sharedInstance for elements).
    std::shared_ptr<IFont> glyphFont;
    int32_t glyph = NoGlyph;
    /// Already scaled.
    float advance = 0.0f;
    /// Index of the source code point in the whole text, counted across runs.
    uint64_t characterIndex = 0;
};

} // namespace NX3
