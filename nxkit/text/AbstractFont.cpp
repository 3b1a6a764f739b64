/*
 * Gives fonts their link to the glyph atlas: a glyph is rendered and added on first use, and its
 * region id is then answered from a cache. The ids hold only until the atlas is reset, so a
 * listener drops the whole cache at that moment.
 */
#include "nxkit/text/AbstractFont.h"

#include "nxkit/text/IFontProvider.h"
#include "nxkit/text/IFontTextureManager.h"

namespace NX3 {

AbstractFont::AbstractFont(std::shared_ptr<IFontTextureManager> manager)
    : textureManager(std::move(manager))
{
    if (textureManager) {
        // The listener captures a bare this, so the destructor has to end the subscription.
        resetSubscription = textureManager->addResetListener([this] { regionCache.reset(); });
    }
}

AbstractFont::~AbstractFont()
{
    regionCache.reset();
    resetSubscription.unsubscribe();
}

bool AbstractFont::getGlyphPoint(uint32_t, int32_t, float&, float&)
{
    return false;
}

const uint8_t* AbstractFont::getFontTable(uint32_t, size_t& length)
{
    length = 0;
    return nullptr;
}

bool AbstractFont::isShadowLayer(int32_t) const
{
    return false;
}

int32_t AbstractFont::getGlyphRegionId(uint32_t glyph, int32_t layer)
{
    if (!regionCache) {
        regionCache = std::make_unique<RegionCache>();
        regionCache->max_load_factor(1.0f);
    }
    // The inner cast stops a negative layer from spreading its sign bits over the glyph: glyph
    // 0x41 with layer -1 gives 0x41FFFFFFFF.
    const uint64_t key = static_cast<uint64_t>(glyph) << 32 | static_cast<uint32_t>(layer);
    const auto found = regionCache->find(key);
    if (found != regionCache->end()) {
        return found->second;
    }
    const int32_t regionId = addGlyphToAtlas(glyph, layer);
    // adding may reset the atlas, which drops the cache
    if (regionCache) {
        (*regionCache)[key] = regionId;
    }
    return regionId;
}

std::shared_ptr<IFont> AbstractFont::getPrimaryFont()
{
    return self();
}

std::shared_ptr<IShaderResource> AbstractFont::getShaderResource()
{
    if (!textureManager) {
        return {};
    }
    const auto services = textureManager->getServices();
    const auto provider = services ? services->get<IFontProvider>() : nullptr;
    return provider ? provider->getShaderResource() : nullptr;
}

int32_t AbstractFont::addGlyphToAtlas(uint32_t glyph, int32_t layer)
{
    const GlyphBitmap bitmap = renderGlyph(glyph, layer);
    if (!bitmap.image || !textureManager) {
        return -1;
    }
    return textureManager->addGlyph(getShaderResource(), bitmap, getScale());
}

std::shared_ptr<IFont> AbstractFont::self()
{
    return shared_from_this();
}

} // namespace NX3
