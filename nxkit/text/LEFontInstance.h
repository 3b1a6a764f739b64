#pragma once

#include <cstddef>
#include <cstdint>

namespace NX3 {

/// A glyph id as the paragraph layout carries it: font glyph indices, and the negative ids of
/// embedded elements and invisible characters (see PositionedGlyph.h).
using LEGlyphID = int32_t;

struct LEPoint {
    float fX = 0.0f;
    float fY = 0.0f;
};

/// One font as the paragraph layout shapes with it: its tables, character mapping, advances,
/// outline points and line metrics. Sizes are in layout units.
class LEFontInstance {
public:
    virtual ~LEFontInstance() = default;

    /// Raw table bytes, alive as long as the font; null when the font has no such table.
    virtual const void* getFontTable(uint32_t tag, size_t& length) const = 0;
    virtual int32_t getUnitsPerEM() const = 0;
    /// 0 when the font has no glyph for the character.
    virtual LEGlyphID mapCharToGlyph(uint32_t ch) const = 0;
    virtual void getGlyphAdvance(LEGlyphID glyph, LEPoint& advance) const = 0;
    virtual bool getGlyphPoint(LEGlyphID glyph, int32_t pointNumber, LEPoint& point) const = 0;
    virtual float getXPixelsPerEm() const = 0;
    virtual float getYPixelsPerEm() const = 0;
    /// Factors on the table metrics (kerning, anchors) on top of the pixels per em.
    virtual float getScaleFactorX() const = 0;
    virtual float getScaleFactorY() const = 0;
    virtual int32_t getAscent() const = 0;
    virtual int32_t getDescent() const = 0;
    virtual int32_t getLeading() const = 0;
};

} // namespace NX3
