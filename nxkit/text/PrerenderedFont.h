#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <vector>

#include "nxkit/text/AbstractFont.h"
#include "nxkit/text/ITexture.h"
#include "nxkit/text/KerningTable.h"

class Texture2D;
class ZString;

namespace NX {

/// A bitmap font drawn in advance into one texture, one quad per character. Its glyphs reach
/// the atlas as regions of that texture; its kerning pairs as a "kern" table.
class PrerenderedFont : public NX3::AbstractFont {
public:
    /// Character i is drawn by the texture's quad i.
    PrerenderedFont(const ZString* characters, Texture2D* texture, int32_t characterSpacing, int32_t leading,
        int32_t spaceAdvance);

    /// The first amount given for a pair stays.
    void addKerningPair(uint32_t first, uint32_t second, int16_t amount);

    float getSize() const override { return 1.0f; }
    float getUnitsPerEm() const override { return 1.0f; }
    float getAscender() const override { return ascender; }
    float getDescender() const override { return descender; }
    float getLineGap() const override { return leading; }
    NX3::GlyphRef getGlyph(uint32_t codePoint) override;
    float getGlyphAdvance(uint32_t glyph) override;
    const uint8_t* getFontTable(uint32_t tag, size_t& length) override;
    int32_t getLayerCount() const override { return 1; }
    NX3::GlyphBitmap renderGlyph(uint32_t, int32_t) override { return {}; }
    std::shared_ptr<NX3::IShaderResource> getShaderResource() override { return shaderResource; }
    int32_t addGlyphToAtlas(uint32_t glyph, int32_t layer) override;

private:
    void addSynthetic(std::initializer_list<uint32_t> codePoints, float advance);

    std::shared_ptr<NX3::ITexture> texture;
    std::shared_ptr<NX3::IShaderResource> shaderResource;
    std::map<uint32_t, int32_t> glyphIndexByCharacter;
    std::vector<float> advances;
    std::vector<int32_t> quadIndices;
    KerningTable kerning;
    int32_t spaceGlyph = 0;
    int32_t emptyGlyph = 0;
    float ascender = 0.0f;
    float descender = 0.0f;
    float leading = 0.0f;
    float characterSpacing = 0.0f;
};

} // namespace NX
