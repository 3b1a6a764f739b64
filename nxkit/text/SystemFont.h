#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <unordered_map>

#include "nxkit/text/AbstractFont.h"
#include "nxkit/text/FreeTypeFace.h"

namespace NX2 {

/// The font of the operating system, last in a font set so that any character can be shown.
/// Glyph indices are the code points. The platform font is made at twice the asked size and
/// glyphs are drawn at twice that again; getScale (0.5) brings regions back to the platform
/// font's size. On Linux the platform font is a FreeType face that fontconfig finds.
class SystemFont : public NX3::AbstractFont {
public:
    /// Finds the font file of a family name; installed by the platform layer.
    static std::function<std::string(const std::string& family)> fontFileLookup;
    /// The family that stands for a platform font name on Linux.
    static std::string familyFor(const std::string& name);

    SystemFont(std::shared_ptr<NX3::IFontTextureManager> textureManager, const std::string& name, float size);

    float getSize() const override { return pointSize; }
    float getUnitsPerEm() const override { return pointSize; }
    float getScale() const override { return 1.0f / renderScale; }
    float getAscender() const override { return ascender; }
    float getDescender() const override { return descender; }
    float getLineGap() const override { return leading; }
    NX3::GlyphRef getGlyph(uint32_t codePoint) override;
    float getGlyphAdvance(uint32_t glyph) override;
    int32_t getLayerCount() const override { return 1; }
    NX3::GlyphBitmap renderGlyph(uint32_t glyph, int32_t layer) override;

    /// How often the platform was asked for an advance.
    int32_t measureCount() const { return measures; }

private:
    float measure(uint32_t codePoint);

    /// The platform font, at renderScale × pointSize.
    std::unique_ptr<NX3::FreeTypeFace> platformFont;
    /// The same face at renderScale × renderScale × pointSize, for drawing.
    std::unique_ptr<NX3::FreeTypeFace> drawingFace;
    float renderScale = 2.0f;
    float ascender = 0.0f;
    float descender = 0.0f;
    float leading = 0.0f;
    float pointSize = 0.0f;
    std::unordered_map<uint32_t, float> advanceCache;
    int32_t measures = 0;
};

} // namespace NX2
