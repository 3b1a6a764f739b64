#pragma once

#include <cstdint>
#include <memory>
#include <unordered_map>

#include "nxkit/core/Subscription.h"
#include "nxkit/text/IFont.h"

namespace NX3 {

class IFontTextureManager;

/// Base of the concrete fonts: the atlas side (region cache, adding glyphs) implemented once.
/// Fonts must be owned by a shared_ptr, as getGlyph and getPrimaryFont hand out their own.
class AbstractFont : public IFont, public std::enable_shared_from_this<AbstractFont> {
public:
    /// The manager may be empty (composite and dummy fonts have none).
    explicit AbstractFont(std::shared_ptr<IFontTextureManager> textureManager);
    ~AbstractFont() override;
    AbstractFont(const AbstractFont&) = delete;
    AbstractFont& operator=(const AbstractFont&) = delete;

    float getScale() const override { return 1.0f; }
    bool getGlyphPoint(uint32_t glyph, int32_t pointNumber, float& x, float& y) override;
    const uint8_t* getFontTable(uint32_t tag, size_t& length) override;
    bool isShadowLayer(int32_t layer) const override;
    int32_t getGlyphRegionId(uint32_t glyph, int32_t layer) override;
    std::shared_ptr<IFont> getPrimaryFont() override;
    std::shared_ptr<IShaderResource> getShaderResource() override;
    int32_t addGlyphToAtlas(uint32_t glyph, int32_t layer) override;

protected:
    std::shared_ptr<IFont> self();

    std::shared_ptr<IFontTextureManager> textureManager;

private:
    using RegionCache = std::unordered_map<uint64_t, int32_t>;

    Subscription resetSubscription;
    /// (glyph, layer) -> region id, failures too; dropped on every atlas reset.
    std::unique_ptr<RegionCache> regionCache;
};

} // namespace NX3
