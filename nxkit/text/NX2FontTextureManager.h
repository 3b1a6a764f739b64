#pragma once

#include "nxkit/text/FontTextureManager.h"

namespace NX2 {

/// The glyph atlas whose pages are first-generation textures.
class FontTextureManager : public NX3::FontTextureManager {
public:
    using NX3::FontTextureManager::FontTextureManager;
    /// An empty wrapper until the font provider fills it.
    std::shared_ptr<NX3::ITexture> createTexture() override;
};

} // namespace NX2
