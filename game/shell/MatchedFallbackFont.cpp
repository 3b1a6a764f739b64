#include "game/shell/MatchedFallbackFont.h"

namespace {

/// The bundle's bitmap glyphs were drawn standing on the ascent of the face they came from: 0.79 of their cell
/// below its top, lower than the ascender the bitmap font reports.
constexpr float kCellBaseline = 0.79f;

float layoutUnits(const NX3::IFont& font, float metric)
{
    return font.getUnitsPerEm() > 0.0f ? metric * font.getSize() / font.getUnitsPerEm() : 0.0f;
}

float lineHeight(const NX3::IFont& font)
{
    return layoutUnits(font, font.getAscender() - font.getDescender());
}

} // namespace

std::shared_ptr<MatchedFallbackFont> MatchedFallbackFont::create(
    std::shared_ptr<NX3::IFontTextureManager> textureManager, const std::string& name, float plainSize,
    const NX3::IFont* bitmap)
{
    const float bitmapLine = bitmap ? lineHeight(*bitmap) : 0.0f;
    if (bitmapLine <= 0.0f)
        return std::make_shared<MatchedFallbackFont>(std::move(textureManager), name, plainSize, 0.0f);
    // the system font's line grows with its size: measured once at the plain size, scaled to the bitmap's line
    const NX2::SystemFont probe(textureManager, name, plainSize);
    const float probeLine = lineHeight(probe);
    const float size = probeLine > 0.0f ? plainSize * bitmapLine / probeLine : plainSize;
    const float drop = kCellBaseline * bitmapLine - layoutUnits(*bitmap, bitmap->getAscender());
    return std::make_shared<MatchedFallbackFont>(std::move(textureManager), name, size, drop);
}

MatchedFallbackFont::MatchedFallbackFont(std::shared_ptr<NX3::IFontTextureManager> textureManager,
                                         const std::string& name, float size, float baselineDrop)
    : NX2::SystemFont(std::move(textureManager), name, size)
    , baselineDrop(baselineDrop)
{
}
