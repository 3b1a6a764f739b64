#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>

#include <glm/vec2.hpp>

#include "nxkit/text/IImage.h"

namespace NX3 {

class IFont;
class IShaderResource;

/// Which font draws a code point, and with which glyph (-1 when none can).
struct GlyphRef {
    std::shared_ptr<IFont> font;
    int32_t index = -1;
};

/// One rendered glyph layer: a format 0 coverage image (or none) and its top-left corner
/// relative to the pen position on the line's ascent line, in layout units.
struct GlyphBitmap {
    std::shared_ptr<IImage> image;
    glm::vec2 offset { 0.0f, 0.0f };
};

/// A font: maps code points to glyphs, reports metrics and puts glyph bitmaps into the atlas.
class IFont {
public:
    virtual ~IFont() = default;
    /// Em size in layout units.
    virtual float getSize() const = 0;
    virtual float getUnitsPerEm() const = 0;
    /// Pixels to layout units.
    virtual float getScale() const = 0;
    /// Design units.
    virtual float getAscender() const = 0;
    /// Design units, negative below the baseline.
    virtual float getDescender() const = 0;
    virtual float getLineGap() const = 0;
    virtual GlyphRef getGlyph(uint32_t codePoint) = 0;
    /// Layout units.
    virtual float getGlyphAdvance(uint32_t glyph) = 0;
    virtual bool getGlyphPoint(uint32_t glyph, int32_t pointNumber, float& x, float& y) = 0;
    /// Raw table bytes; null and length 0 when the font has no such table.
    virtual const uint8_t* getFontTable(uint32_t tag, size_t& length) = 0;
    virtual int32_t getLayerCount() const = 0;
    virtual bool isShadowLayer(int32_t layer) const = 0;
    virtual GlyphBitmap renderGlyph(uint32_t glyph, int32_t layer) = 0;
    /// Atlas region of the glyph layer, -1 when none.
    virtual int32_t getGlyphRegionId(uint32_t glyph, int32_t layer) = 0;
    virtual std::shared_ptr<IFont> getPrimaryFont() = 0;
    virtual std::shared_ptr<IShaderResource> getShaderResource() = 0;
    /// Renders one glyph layer into the atlas; region id or -1.
    virtual int32_t addGlyphToAtlas(uint32_t glyph, int32_t layer) = 0;
};

} // namespace NX3
