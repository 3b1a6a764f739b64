/*
 * Presents one attribute and its font as the font instance that text is shaped with, scaled by the
 * attribute. The constructor works out whole-number line metrics once; the other methods ask the
 * font on demand. Elements and invisible characters travel as special glyph ids, which
 * `mapCharToGlyph` hands out and `getGlyphAdvance` must recognise.
 */
#include "nxkit/text/IcuFontAdapter.h"

#include <cmath>

#include "nxkit/text/IEmbeddedBaseElementsList.h"
#include "nxkit/text/IFont.h"
#include "nxkit/text/PositionedGlyph.h"

namespace NX3 {

namespace {

/// Truncated toward zero; 0 for what no int32 holds (a font without units per em gives NaN).
int32_t truncated(float value)
{
    // The test is negated because NaN fails every comparison and so lands here too. The limit is
    // the largest float below 2^31.
    if (!(std::fabs(value) < 2147483520.0f)) {
        return 0;
    }
    return static_cast<int32_t>(value);
}

} // namespace

IcuTextLayoutEngine::IcuFontAdapter::IcuFontAdapter(
    const TextAttribute& runAttribute, std::shared_ptr<IFont> runFont, IEmbeddedBaseElementsList* runElements,
    float scale)
    : attribute(runAttribute)
    , font(std::move(runFont))
    , elements(runElements)
{
    attribute.scale *= scale;
    const float perUnit = font->getSize() / font->getUnitsPerEm();
    const float scaleY = attribute.scale.y;
    // With size 16, 1024 units per em and scale 1.5, an ascender of 800 gives 18.75, kept as 18; a
    // descender of -200 gives a positive descent of 4.
    ascent = truncated(font->getAscender() * perUnit * scaleY);
    descent = truncated(-(font->getDescender() * perUnit * scaleY));
    leading = truncated(font->getLineGap() * perUnit * scaleY);
}

const void* IcuTextLayoutEngine::IcuFontAdapter::getFontTable(uint32_t tag, size_t& length) const
{
    return font->getFontTable(tag, length);
}

int32_t IcuTextLayoutEngine::IcuFontAdapter::getUnitsPerEM() const
{
    return truncated(font->getUnitsPerEm());
}

LEGlyphID IcuTextLayoutEngine::IcuFontAdapter::mapCharToGlyph(uint32_t ch) const
{
    // Signed, so characters below U+E000 turn negative instead of wrapping. U+E002 is element 2 if
    // there are at least three elements, otherwise an ordinary character.
    const int64_t element = static_cast<int64_t>(ch) - EmbeddedElementFirstCodePoint;
    if (element >= 0 && element < EmbeddedElementCodePointCount
        && static_cast<uint64_t>(element) < elements->getCount()) {
        return static_cast<LEGlyphID>(element) + ElementGlyphBase;
    }
    if (isInvisible(ch)) {
        return InvisibleGlyph;
    }
    const GlyphRef glyph = font->getGlyph(ch);
    // A glyph found in another font counts as missing, since its index means nothing in this one.
    return glyph.font == font && glyph.index != -1 ? glyph.index : 0;
}

void IcuTextLayoutEngine::IcuFontAdapter::getGlyphAdvance(LEGlyphID glyph, LEPoint& advance) const
{
    advance.fY = 0.0f;
    // Element ids are negative as well, so they must be tested before the branch that gives
    // negative glyphs no advance.
    if (isElementGlyph(glyph, elements->getCount())) {
        advance.fX = elements->getWidth(elementIndexOfGlyph(glyph)) * attribute.scale.x;
    } else if (glyph < 0) {
        advance.fX = 0.0f;
    } else {
        advance.fX = font->getGlyphAdvance(static_cast<uint32_t>(glyph)) * attribute.scale.x;
    }
}

bool IcuTextLayoutEngine::IcuFontAdapter::getGlyphPoint(LEGlyphID glyph, int32_t pointNumber, LEPoint& point) const
{
    float x = 0.0f;
    float y = 0.0f;
    if (glyph < 0 || pointNumber < 0 || !font->getGlyphPoint(static_cast<uint32_t>(glyph), pointNumber, x, y)) {
        return false;
    }
    point.fX = x * attribute.scale.x;
    point.fY = y * attribute.scale.y;
    return true;
}

float IcuTextLayoutEngine::IcuFontAdapter::getXPixelsPerEm() const
{
    // Left unscaled: HarfBuzzShaper multiplies this by the instance's scale factor.
    return font->getSize();
}

float IcuTextLayoutEngine::IcuFontAdapter::getYPixelsPerEm() const
{
    return font->getSize();
}

} // namespace NX3
