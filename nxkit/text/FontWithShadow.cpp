/*
 * Adds a shadow to another font by making one extra glyph layer and passing the others through.
 * Layer 0 is made here from the inner font's last layer; a layer n above it is the inner font's
 * layer n - 1, for bitmaps and atlas regions alike. The kernel that spreads the shadow works in
 * pixels, so the offset in layout units is first divided by the inner font's scale.
 */
#include "nxkit/text/FontWithShadow.h"

#include <algorithm>

#include "nxkit/text/DummyFont.h"
#include "nxkit/text/Image.h"

namespace NX3 {

namespace {

// a missing inner font stands as the dummy font; a scale of 0 gives no spread instead of infinity
std::shared_ptr<IFont> orDummy(std::shared_ptr<IFont> font)
{
    return font ? std::move(font) : DummyFont::sharedInstance;
}

glm::vec2 inPixels(glm::vec2 offset, const IFont& font)
{
    // At scale 0.5 an offset of 3 layout units becomes 6 pixels.
    return font.getScale() > 0.0f ? offset / font.getScale() : glm::vec2 { 0.0f, 0.0f };
}

float shift(float offset)
{
    return offset < 0.0f ? offset : -offset / 2.0f;
}

} // namespace

// Building the kernel reads *inner, so inner must stay declared before kernel in the class.
FontWithShadow::FontWithShadow(std::shared_ptr<IFont> innerFont, glm::vec2 shadowOffset,
    std::shared_ptr<IFontTextureManager> textureManager, float intensity)
    : AbstractFont(std::move(textureManager))
    , inner(orDummy(std::move(innerFont)))
    , kernel(inPixels(shadowOffset, *inner), intensity)
    , shadowOffset(shadowOffset)
{
}

GlyphRef FontWithShadow::getGlyph(uint32_t codePoint)
{
    // all layers of the glyph are asked from this font, also for a missing one
    return { self(), inner->getGlyph(codePoint).index };
}

GlyphBitmap FontWithShadow::renderGlyph(uint32_t glyph, int32_t layer)
{
    if (layer > 0) {
        return inner->renderGlyph(glyph, layer - 1);
    }
    if (layer < 0 || inner->getLayerCount() == 0) {
        return {};
    }
    return makeShadow(inner->renderGlyph(glyph, inner->getLayerCount() - 1));
}

int32_t FontWithShadow::getGlyphRegionId(uint32_t glyph, int32_t layer)
{
    if (layer > 0) {
        return inner->getGlyphRegionId(glyph, layer - 1);
    }
    return AbstractFont::getGlyphRegionId(glyph, layer);
}

GlyphBitmap FontWithShadow::makeShadow(const GlyphBitmap& bitmap)
{
    const auto& source = bitmap.image;
    if (!source) {
        return {};
    }
    const size_t w = source->getWidth();
    const size_t h = source->getHeight();
    if (source->getFormat() != 0 || source->getDataSize() < w * h) {
        return {};
    }
    const size_t outWidth = w + static_cast<size_t>(kernel.getWidth());
    const size_t outHeight = h + static_cast<size_t>(kernel.getHeight());
    auto image = Image::create(outWidth, outHeight, 0);
    image->pixels.assign(outWidth * outHeight, 0);
    const uint8_t* pixels = source->getData();
    for (size_t i = 0; i < h; ++i) {
        for (size_t j = 0; j < w; ++j) {
            const uint8_t v = pixels[i * w + j];
            // A zero pixel could not raise any maximum below, so the kernel loop is skipped.
            if (v == 0) {
                continue;
            }
            for (int32_t y = kernel.top; y <= kernel.bottom; ++y) {
                for (int32_t x = kernel.left; x <= kernel.right; ++x) {
                    // The clamp comes before the cast because converting a float outside 0 to 255
                    // to uint8_t is undefined.
                    const float value = std::clamp(kernel.weight(x, y) * static_cast<float>(v), 0.0f, 255.0f);
                    uint8_t& out = image->pixels[(i + static_cast<size_t>(y - kernel.top)) * outWidth + j
                        + static_cast<size_t>(x - kernel.left)];
                    // Overlapping kernel prints keep the strongest value instead of adding up, so
                    // dense strokes do not saturate the shadow.
                    out = std::max(out, static_cast<uint8_t>(value));
                }
            }
        }
    }
    return { image, bitmap.offset + glm::vec2 { shift(shadowOffset.x), shift(shadowOffset.y) } };
}

} // namespace NX3
