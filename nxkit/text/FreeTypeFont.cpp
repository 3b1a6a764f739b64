/*
 * Presents a FreeType face as a font in layout units. The face is opened at the description's size
 * divided by the scale, and advances and bitmap offsets are multiplied by the scale on the way
 * out; design-unit metrics pass through with the description's adjustments added. Code points are
 * filtered before the face is asked, and advances and outline points are cached per glyph,
 * failures included.
 */
#include "nxkit/text/FreeTypeFont.h"

#include <cstring>

#include "nxkit/core/Log.h"
#include "nxkit/text/DummyFont.h"
#include "nxkit/text/Image.h"

namespace NX3 {

FreeTypeFont::FreeTypeFont(std::shared_ptr<IFontTextureManager> textureManager,
    const std::shared_ptr<IInputStream>& stream, const FreeTypeFontDescription& description, float scale)
    : AbstractFont(std::move(textureManager))
    , lineGapAdjust(description.lineGapAdjust)
    , scale(scale)
    , ascenderAdjust(description.ascenderAdjust)
    , descenderAdjust(description.descenderAdjust)
    , face(std::make_unique<FreeTypeFace>(stream, description.faceIndex, description.size / scale))
    , excludedSet(expand(description.excluded))
    , allowedSet(expand(description.allowed))
{
}

std::unique_ptr<FreeTypeFont::CodepointSet> FreeTypeFont::expand(const std::vector<CodepointRange>& ranges)
{
    if (ranges.empty()) {
        // Null means no restriction. A list holding only reversed ranges gives an empty set
        // instead, which as the allowed set refuses every code point.
        return nullptr;
    }
    auto set = std::make_unique<CodepointSet>();
    for (const auto& range : ranges) {
        // counted with a wider type so a range ending at 0xFFFFFFFF stops
        for (uint64_t c = range.first; c <= range.last; ++c) {
            set->insert(static_cast<uint32_t>(c));
        }
    }
    return set;
}

float FreeTypeFont::getSize() const
{
    // A description size of 20 at scale 0.5 opens the face at 40 pixels, and this gives 20 again.
    return face->getPixelSize() * scale;
}

float FreeTypeFont::getUnitsPerEm() const
{
    return face->getUnitsPerEm();
}

float FreeTypeFont::getAscender() const
{
    return face->getAscender() + ascenderAdjust;
}

float FreeTypeFont::getDescender() const
{
    return face->getDescender() + descenderAdjust;
}

float FreeTypeFont::getLineGap() const
{
    // The descender is negative, so height 2400, ascender 1900 and descender -450 leave a gap of
    // 50. The face's own values are used, so the ascender and descender adjustments do not alter
    // the gap.
    return face->getHeight() - face->getAscender() + face->getDescender() + lineGapAdjust;
}

GlyphRef FreeTypeFont::getGlyph(uint32_t codePoint)
{
    // Exclusion wins when a code point is in both sets.
    if ((allowedSet && allowedSet->count(codePoint) == 0) || (excludedSet && excludedSet->count(codePoint) != 0)) {
        return { DummyFont::sharedInstance, -1 };
    }
    const uint32_t glyph = face->getCharIndex(codePoint);
    // FreeType returns index 0 for a character the font does not map.
    if (glyph == 0) {
        return { DummyFont::sharedInstance, -1 };
    }
    return { self(), static_cast<int32_t>(glyph) };
}

float FreeTypeFont::getGlyphAdvance(uint32_t glyph)
{
    const auto found = advanceCache.find(glyph);
    if (found != advanceCache.end()) {
        return found->second;
    }
    float value = 0.0f;
    if (face->loadGlyph(glyph)) {
        value = face->advance * scale;
    } else {
        log(LogLevel::Error, "Text", "Unable to load glyph with index %1.", glyph);
    }
    // A failed glyph is stored as 0, so its error is logged once and not on every measurement.
    advanceCache[glyph] = value;
    return value;
}

bool FreeTypeFont::getGlyphPoint(uint32_t glyph, int32_t pointNumber, float& x, float& y)
{
    auto& points = pointCache[glyph];
    const uint32_t key = static_cast<uint32_t>(pointNumber);
    auto found = points.find(key);
    if (found == points.end()) {
        // Stays empty for a failed load or a point out of range, and is cached that way. A
        // negative number wraps to a large key but never reaches the face.
        std::optional<glm::vec2> point;
        if (!face->loadGlyph(glyph)) {
            log(LogLevel::Debug, "Text", "Unable to load glyph with index %1.", glyph);
        } else if (float px = 0, py = 0; pointNumber >= 0 && face->getGlyphPoint(key, px, py)) {
            point = glm::vec2 { px, py };
        }
        found = points.emplace(key, point).first;
    }
    if (!found->second) {
        return false;
    }
    x = found->second->x;
    y = found->second->y;
    return true;
}

const uint8_t* FreeTypeFont::getFontTable(uint32_t tag, size_t& length)
{
    return face->getTable(tag, length);
}

GlyphBitmap FreeTypeFont::renderGlyph(uint32_t glyph, int32_t layer)
{
    // A glyph without pixels, such as a space, gives an empty bitmap.
    if (layer != 0 || !face->loadGlyph(glyph) || face->bitmapWidth == 0 || face->bitmapRows == 0) {
        return {};
    }
    const size_t width = face->bitmapWidth;
    const size_t rows = face->bitmapRows;
    auto image = Image::create(width, rows, 0);
    image->pixels.resize(width * rows);
    for (uint32_t row = 0; row < rows; ++row) {
        // Copied row by row because the face's pitch can be longer than the width or negative,
        // while the image is tightly packed. The copy also outlives the next loadGlyph.
        std::memcpy(&image->pixels[row * width], face->bitmapRow(row), width);
    }
    // The y offset runs down from the ascender line: with a pixel ascender of 30, bitmapTop 22 and
    // scale 0.5 it is 4 layout units.
    const glm::vec2 offset { scale * static_cast<float>(face->bitmapLeft),
        scale * (face->getPixelAscender() - static_cast<float>(face->bitmapTop)) };
    return { image, offset };
}

} // namespace NX3
