#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <unordered_map>
#include <unordered_set>

#include <glm/vec2.hpp>

#include "nxkit/core/IInputStream.h"
#include "nxkit/text/AbstractFont.h"
#include "nxkit/text/FreeTypeFace.h"
#include "nxkit/text/FreeTypeFontDescription.h"

namespace NX3 {

/// A font from a font file that FreeType reads: glyph mapping (optionally restricted),
/// metrics, advances, outline points, sfnt tables and glyph bitmaps.
class FreeTypeFont : public AbstractFont {
public:
    /// Reads the stream completely and opens the face at description size / scale pixels per em.
    FreeTypeFont(std::shared_ptr<IFontTextureManager> textureManager, const std::shared_ptr<IInputStream>& stream,
        const FreeTypeFontDescription& description, float scale);

    float getSize() const override;
    float getUnitsPerEm() const override;
    float getScale() const override { return scale; }
    float getAscender() const override;
    float getDescender() const override;
    float getLineGap() const override;
    GlyphRef getGlyph(uint32_t codePoint) override;
    float getGlyphAdvance(uint32_t glyph) override;
    bool getGlyphPoint(uint32_t glyph, int32_t pointNumber, float& x, float& y) override;
    const uint8_t* getFontTable(uint32_t tag, size_t& length) override;
    int32_t getLayerCount() const override { return 1; }
    GlyphBitmap renderGlyph(uint32_t glyph, int32_t layer) override;

    /// Design units; set by the resource manager after construction.
    float lineGapAdjust = 0.0f;

private:
    using CodepointSet = std::unordered_set<uint32_t>;
    static std::unique_ptr<CodepointSet> expand(const std::vector<CodepointRange>& ranges);

    float scale = 1.0f;
    float ascenderAdjust = 0.0f;
    float descenderAdjust = 0.0f;
    std::unique_ptr<FreeTypeFace> face;
    std::unique_ptr<CodepointSet> excludedSet;
    std::unique_ptr<CodepointSet> allowedSet;
    std::unordered_map<uint32_t, float> advanceCache;
    std::unordered_map<uint32_t, std::unordered_map<uint32_t, std::optional<glm::vec2>>> pointCache;
};

} // namespace NX3
