/*
 * Looks characters up in several fonts in the order they were added, while addFont merges their
 * metrics.
 */
#include "nxkit/text/CompositeFont.h"

#include <algorithm>

#include "nxkit/text/DummyFont.h"

namespace NX3 {

CompositeFont::CompositeFont()
    : AbstractFont(nullptr)
{
}

void CompositeFont::addFont(std::shared_ptr<IFont> font)
{
    if (!font) {
        return;
    }
    ascender = std::max(ascender, font->getAscender());
    descender = std::min(descender, font->getDescender());
    lineGap = std::max(lineGap, font->getLineGap());
    // running halves: one font of size S reports S / 2, keeping size per unit
    size = (size + font->getSize()) * 0.5f;
    // Units of 1000 then 2000 give 500, then 1250, so the order of adding matters.
    unitsPerEm = (unitsPerEm + font->getUnitsPerEm()) * 0.5f;
    fonts.push_back(std::move(font));
}

GlyphRef CompositeFont::getGlyph(uint32_t codePoint)
{
    for (const auto& font : fonts) {
        GlyphRef ref = font->getGlyph(codePoint);
        // An index of -1 means missing, so a nested composite's dummy result also falls through to
        // the next font.
        if (ref.font && ref.index != -1) {
            return ref;
        }
    }
    return { DummyFont::sharedInstance, -1 };
}

std::shared_ptr<IFont> CompositeFont::getPrimaryFont()
{
    return fonts.empty() ? self() : fonts.front();
}

} // namespace NX3
