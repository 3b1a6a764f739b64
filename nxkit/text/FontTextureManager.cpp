/*
 * Packs glyph bitmaps into atlas pages and describes each as a region, which callers look up by
 * index. A page number from the packer indexes both the images and the textures, so the two lists
 * grow together. The images keep the pixels, which lets rebuildTextures replace textures without
 * rendering glyphs again or changing region indexes. A reset empties everything, so earlier
 * indexes no longer hold and the listeners are told.
 */
#include "nxkit/text/FontTextureManager.h"

#include <array>

#include "nxkit/core/EventBus.h"
#include "nxkit/text/ApplicationRebindingStarted.h"
#include "nxkit/text/IFontProvider.h"

namespace NX3 {

namespace {

std::array<glm::vec2, 4> corners(glm::vec2 leftTop, glm::vec2 rightBottom)
{
    // Order: left top, right top, left bottom, right bottom.
    return { glm::vec2 { leftTop.x, leftTop.y }, glm::vec2 { rightBottom.x, leftTop.y },
        glm::vec2 { leftTop.x, rightBottom.y }, glm::vec2 { rightBottom.x, rightBottom.y } };
}

} // namespace

FontTextureManager::FontTextureManager(std::shared_ptr<Services> services)
    : HasServices(std::move(services))
{
    // The parameter of the same name has been moved from, so the member must be read through this.
    if (const auto bus = this->services ? this->services->get<EventBus>() : nullptr) {
        addSubscription(bus->subscribeVoid<Events::ApplicationRebindingStarted>(
            [this](const Events::ApplicationRebindingStarted&) { rebuildTextures(); }));
    }
}

void FontTextureManager::reset()
{
    // Everything is emptied before the listeners run, so one that adds glyphs at once starts on a
    // new packer with index 0.
    textures.clear();
    images.clear();
    packer.reset();
    regions.clear();
    // a copy, called without the lock: a listener may end its own subscription while being called
    std::unordered_map<uint64_t, std::function<void()>> current;
    {
        std::lock_guard<std::mutex> lock(listeners->mutex);
        current = listeners->callbacks;
    }
    for (const auto& entry : current) {
        entry.second();
    }
}

Subscription FontTextureManager::addResetListener(std::function<void()> callback)
{
    std::lock_guard<std::mutex> lock(listeners->mutex);
    const uint64_t id = listeners->nextId++;
    listeners->callbacks[id] = std::move(callback);
    // Captures the listeners pointer instead of this, so ending the subscription does not go
    // through the manager.
    return Subscription([shared = listeners, id] {
        std::lock_guard<std::mutex> unsubscribeLock(shared->mutex);
        shared->callbacks.erase(id);
    });
}

bool FontTextureManager::ensurePacker()
{
    // Made on demand and tried again on each call, so a factory registered later, or a reset,
    // needs no extra step.
    if (!packer) {
        const auto factory = services ? services->get<IIncrementalAtlasPackerFactory>() : nullptr;
        if (factory) {
            packer = factory->create();
        }
    }
    return packer != nullptr;
}

void FontTextureManager::openPage()
{
    // Needs the packer, whose size the page takes.
    images.push_back(std::make_shared<AtlasImage>(packer->getWidth(), packer->getHeight(), 0, 1));
    textures.push_back(createTexture());
}

void FontTextureManager::fill(const std::shared_ptr<ITexture>& texture, const std::shared_ptr<AtlasImage>& image) const
{
    if (const auto provider = services ? services->get<IFontProvider>() : nullptr) {
        provider->fillTexture(texture, image);
    }
}

int32_t FontTextureManager::appendRegion(AtlasRegion region)
{
    regions.push_back(std::move(region));
    return static_cast<int32_t>(regions.size() - 1);
}

int32_t FontTextureManager::addGlyph(const std::shared_ptr<IShaderResource>& shader, const GlyphBitmap& bitmap, float scale)
{
    if (!bitmap.image || !ensurePacker()) {
        return -1;
    }
    const int32_t w = static_cast<int32_t>(bitmap.image->getWidth());
    // On a 256 by 256 page, a 10 by 6 bitmap reserves 12 by 8. Placed at (64, 32), it is copied to
    // (65, 33), and its texture coordinates run from (0.25, 0.125) to (0.296875, 0.15625), border
    // included.
    const int32_t h = static_cast<int32_t>(bitmap.image->getHeight());
    // a transparent pixel of border on every side, every rectangle on an even pixel
    const AtlasPlacement placement = packer->insert({ w + 2, h + 2, 2 });
    if (placement.page == -1) {
        return -1;
    }
    const auto page = static_cast<size_t>(placement.page);
    // the packer reports pages in order, so this opens at most the one new page
    while (page >= images.size() || page >= textures.size()) {
        openPage();
    }
    const auto& image = images[page];
    const auto& texture = textures[page];
    image->blit(bitmap.image, { placement.x + 1, placement.y + 1, placement.rotation, placement.page });
    // Must follow the copy, since this hands the page's pixels to the texture. Earlier regions of
    // the page share the same texture object.
    fill(texture, image);

    const glm::vec2 pageSize { static_cast<float>(image->getWidth()), static_cast<float>(image->getHeight()) };
    const glm::vec2 paddedSize { static_cast<float>(w + 2), static_cast<float>(h + 2) };
    const glm::vec2 leftTop = glm::vec2 { static_cast<float>(placement.x), static_cast<float>(placement.y) } / pageSize;
    AtlasRegion region;
    region.shader = shader;
    region.texture = texture;
    // The quad includes the border, so it starts one scaled pixel earlier: at scale 0.5 the offset
    // drops by 0.5 and 12 by 8 becomes 6 by 4.
    region.offset = bitmap.offset - glm::vec2 { scale, scale };
    region.size = paddedSize * scale;
    region.texCoords = corners(leftTop, leftTop + paddedSize / pageSize);
    return appendRegion(std::move(region));
}

int32_t FontTextureManager::addGlyphFromTexture(const std::shared_ptr<IShaderResource>& shader,
    const std::shared_ptr<ITexture>& texture, glm::vec2 textureSize, glm::vec2 origin, glm::vec2 size)
{
    // No border or packing here: origin and size are pixels of the given texture, whose size must
    // not be zero. Origin (16, 0) with size 8 by 8 in a 64 by 32 texture gives (0.25, 0) to
    // (0.375, 0.25).
    const glm::vec2 leftTop = origin / textureSize;
    AtlasRegion region;
    region.shader = shader;
    region.texture = texture;
    region.size = size;
    region.texCoords = corners(leftTop, leftTop + size / textureSize);
    return appendRegion(std::move(region));
}

const AtlasRegion* FontTextureManager::getRegion(int32_t regionId) const
{
    if (regionId < 0 || static_cast<size_t>(regionId) >= regions.size()) {
        return nullptr;
    }
    // Points into the vector, so use it before another region is added or the manager is reset or
    // rebuilt.
    return &regions[static_cast<size_t>(regionId)];
}

void FontTextureManager::rebuildTextures()
{
    std::vector<std::shared_ptr<ITexture>> rebuilt;
    for (const auto& image : images) {
        rebuilt.push_back(createTexture());
        fill(rebuilt.back(), image);
    }
    std::vector<AtlasRegion> moved = regions;
    for (auto& region : moved) {
        for (size_t k = 0; k < textures.size() && k < rebuilt.size(); ++k) {
            // Matches against the old list, which is therefore replaced only after the loop.
            // Regions with a texture from outside the atlas match no page and keep it.
            if (textures[k] == region.texture) {
                region.texture = rebuilt[k];
                break;
            }
        }
    }
    textures = std::move(rebuilt);
    regions = std::move(moved);
}

} // namespace NX3
