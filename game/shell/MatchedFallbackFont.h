#pragma once

#include "nxkit/text/SystemFont.h"

#include <memory>
#include <string>

/// The system font that draws what a bitmap font lacks, made to sit beside it: its line as tall as the bitmap
/// font's, so both show at one size, and its glyphs lowered to where the bitmap glyphs stand on their cells.
class MatchedFallbackFont : public NX2::SystemFont {
public:
    /// The named system font matched to `bitmap`; at `plainSize` and unmoved without a bitmap line to match.
    static std::shared_ptr<MatchedFallbackFont> create(std::shared_ptr<NX3::IFontTextureManager> textureManager,
                                                       const std::string& name, float plainSize,
                                                       const NX3::IFont* bitmap);

    MatchedFallbackFont(std::shared_ptr<NX3::IFontTextureManager> textureManager, const std::string& name, float size,
                        float baselineDrop);

    float getAscender() const override { return NX2::SystemFont::getAscender() - baselineDrop; }
    float getDescender() const override { return NX2::SystemFont::getDescender() - baselineDrop; }

private:
    /// How far below the layout's baseline the bitmap glyphs stand, in layout units.
    float baselineDrop = 0.0f;
};
