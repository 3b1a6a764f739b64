#pragma once

#include <memory>

#include <glm/vec2.hpp>

#include "nxkit/text/AbstractFont.h"
#include "nxkit/text/ShadowKernel.h"

namespace NX3 {

/// Wraps a font and gives every glyph a first draw layer: its shadow, spread by a kernel.
/// The inner layers follow and share their atlas regions with the inner font.
class FontWithShadow : public AbstractFont {
public:
    /// shadowOffset in layout units; intensity is the kernel's weight.
    FontWithShadow(std::shared_ptr<IFont> inner, glm::vec2 shadowOffset,
        std::shared_ptr<IFontTextureManager> textureManager, float intensity);

    float getSize() const override { return inner->getSize(); }
    float getUnitsPerEm() const override { return inner->getUnitsPerEm(); }
    float getScale() const override { return inner->getScale(); }
    float getAscender() const override { return inner->getAscender(); }
    float getDescender() const override { return inner->getDescender(); }
    float getLineGap() const override { return inner->getLineGap(); }
    GlyphRef getGlyph(uint32_t codePoint) override;
    float getGlyphAdvance(uint32_t glyph) override { return inner->getGlyphAdvance(glyph); }
    int32_t getLayerCount() const override { return inner->getLayerCount() + 1; }
    bool isShadowLayer(int32_t layer) const override { return layer == 0; }
    GlyphBitmap renderGlyph(uint32_t glyph, int32_t layer) override;
    int32_t getGlyphRegionId(uint32_t glyph, int32_t layer) override;
    std::shared_ptr<IFont> getPrimaryFont() override { return inner; }

    /// The shadow of one glyph bitmap; empty for an empty bitmap.
    virtual GlyphBitmap makeShadow(const GlyphBitmap& bitmap);

private:
    std::shared_ptr<IFont> inner;
    ShadowKernel kernel;
    glm::vec2 shadowOffset;
};

} // namespace NX3
