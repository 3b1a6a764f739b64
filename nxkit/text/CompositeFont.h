#pragma once

#include <memory>
#include <vector>

#include "nxkit/text/AbstractFont.h"

namespace NX3 {

/// Fonts in fallback order: a character is drawn by the first member that has it.
/// Draws nothing itself; its metrics cover its members.
class CompositeFont : public AbstractFont {
public:
    CompositeFont();

    /// Appends the font and folds its metrics in.
    void addFont(std::shared_ptr<IFont> font);

    float getSize() const override { return size; }
    float getUnitsPerEm() const override { return unitsPerEm; }
    float getAscender() const override { return ascender; }
    float getDescender() const override { return descender; }
    float getLineGap() const override { return lineGap; }
    GlyphRef getGlyph(uint32_t codePoint) override;
    /// Glyphs are measured on the member getGlyph returned.
    float getGlyphAdvance(uint32_t) override { return 0.0f; }
    int32_t getLayerCount() const override { return 0; }
    GlyphBitmap renderGlyph(uint32_t, int32_t) override { return {}; }
    std::shared_ptr<IFont> getPrimaryFont() override;

private:
    std::vector<std::shared_ptr<IFont>> fonts;
    float size = 0.0f;
    float unitsPerEm = 0.0f;
    float ascender = 0.0f;
    float descender = 0.0f;
    float lineGap = 0.0f;
};

} // namespace NX3
