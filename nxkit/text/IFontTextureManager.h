#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include <glm/vec2.hpp>

#include "nxkit/core/Services.h"
#include "nxkit/core/Subscription.h"
#include "nxkit/text/AtlasImage.h"
#include "nxkit/text/AtlasRegion.h"
#include "nxkit/text/IFont.h"

namespace NX3 {

/// The shared glyph atlas: pages of glyph bitmaps and the regions fonts draw from.
class IFontTextureManager {
public:
    virtual ~IFontTextureManager() = default;
    virtual std::shared_ptr<Services> getServices() const = 0;
    /// Drops every page and region and tells the reset listeners.
    virtual void reset() = 0;
    /// The callback runs on every later reset until the subscription ends.
    virtual Subscription addResetListener(std::function<void()> callback) = 0;
    /// Packs the bitmap into a page; region id or -1.
    virtual int32_t addGlyph(const std::shared_ptr<IShaderResource>& shader, const GlyphBitmap& bitmap, float scale) = 0;
    /// A region showing part of an existing texture (pixels); its id.
    virtual int32_t addGlyphFromTexture(const std::shared_ptr<IShaderResource>& shader,
        const std::shared_ptr<ITexture>& texture, glm::vec2 textureSize, glm::vec2 origin, glm::vec2 size)
        = 0;
    /// Null for an id out of range.
    virtual const AtlasRegion* getRegion(int32_t regionId) const = 0;
    virtual const std::vector<std::shared_ptr<AtlasImage>>& getImages() const = 0;
    /// A new, empty texture for a new page.
    virtual std::shared_ptr<ITexture> createTexture() = 0;
};

} // namespace NX3
