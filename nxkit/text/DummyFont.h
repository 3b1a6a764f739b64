#pragma once

#include <memory>

#include "nxkit/text/AbstractFont.h"

namespace NX3 {

/// The font of characters no font draws: glyph 0 for everything, neutral metrics, no pixels.
class DummyFont : public AbstractFont {
public:
    /// The one instance fonts hand out for missing characters.
    static const std::shared_ptr<DummyFont> sharedInstance;

    DummyFont();

    float getSize() const override { return 1.0f; }
    float getUnitsPerEm() const override { return 1.0f; }
    float getAscender() const override { return 0.0f; }
    float getDescender() const override { return 0.0f; }
    float getLineGap() const override { return 0.0f; }
    GlyphRef getGlyph(uint32_t codePoint) override;
    float getGlyphAdvance(uint32_t) override { return 0.0f; }
    int32_t getLayerCount() const override { return 0; }
    GlyphBitmap renderGlyph(uint32_t, int32_t) override { return {}; }
};

} // namespace NX3
