#pragma once

#include <cstdint>
#include <memory>

#include "nxkit/core/Shared.h"
#include "nxkit/text/IImage.h"
#include "nxkit/text/ITexture.h"
#include "nxkit/ui/Texture2D.h"

namespace NX2 {

/// The texture of the first-generation drawing side: a retained `Texture2D` and the image
/// whose pixels it shows (none for a prerendered font's own texture).
class FontTextureWrapper : public NX3::ITexture {
public:
    glm::uvec2 getSize() const override { return { width, height }; }
    uint32_t getNativeHandle() const override { return 0; }

    utility::shared<Texture2D> texture;
    std::shared_ptr<NX3::IImage> image;
    uint32_t width = 0;
    uint32_t height = 0;
};

} // namespace NX2
