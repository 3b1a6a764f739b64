#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <unordered_map>
#include <vector>

#include "nxkit/core/HasServices.h"
#include "nxkit/core/HasSubscriptions.h"
#include "nxkit/text/IFontTextureManager.h"
#include "nxkit/text/IIncrementalAtlasPacker.h"

namespace NX3 {

/// The glyph atlas: CPU page images, a texture per page and the region table.
/// Rebuilds its page textures when the GL context comes back, keeping every region id.
class FontTextureManager : public IFontTextureManager,
                           public HasServices,
                           public HasSubscriptions<FontTextureManager> {
public:
    explicit FontTextureManager(std::shared_ptr<Services> services);

    std::shared_ptr<Services> getServices() const override { return services; }
    void reset() override;
    Subscription addResetListener(std::function<void()> callback) override;
    int32_t addGlyph(const std::shared_ptr<IShaderResource>& shader, const GlyphBitmap& bitmap, float scale) override;
    int32_t addGlyphFromTexture(const std::shared_ptr<IShaderResource>& shader,
        const std::shared_ptr<ITexture>& texture, glm::vec2 textureSize, glm::vec2 origin,
        glm::vec2 size) override;
    const AtlasRegion* getRegion(int32_t regionId) const override;
    const std::vector<std::shared_ptr<AtlasImage>>& getImages() const override { return images; }

    /// Makes a new texture for every page and points the regions at them.
    void rebuildTextures();

private:
    /// Fonts subscribe from the loader thread and end subscriptions on the main thread: every
    /// access takes the lock. Shared, so a subscription can still end after the manager is gone.
    struct Listeners {
        std::mutex mutex;
        std::unordered_map<uint64_t, std::function<void()>> callbacks;
        uint64_t nextId = 0;
    };

    bool ensurePacker();
    void openPage();
    void fill(const std::shared_ptr<ITexture>& texture, const std::shared_ptr<AtlasImage>& image) const;
    int32_t appendRegion(AtlasRegion region);

    std::vector<std::shared_ptr<ITexture>> textures;
    std::vector<std::shared_ptr<AtlasImage>> images;
    std::shared_ptr<IIncrementalAtlasPacker> packer;
    std::vector<AtlasRegion> regions;
    std::shared_ptr<Listeners> listeners = std::make_shared<Listeners>();
};

} // namespace NX3
