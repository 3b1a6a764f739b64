#pragma once

#include <cstdint>
#include <memory>
#include <string>

namespace NX3 {

class IFontResource;
class IImage;
class IShaderResource;
class ITexture;

/// How the text code reaches the drawing side: glyph shader, default font, page uploads.
class IFontProvider {
public:
    virtual ~IFontProvider() = default;
    virtual std::shared_ptr<IFontResource> getDefaultFont() = 0;
    /// Empty when the provider knows no font by that name.
    virtual std::shared_ptr<IFontResource> getFontByName(const std::string& name) = 0;
    virtual std::shared_ptr<IShaderResource> getShaderResource() = 0;
    virtual int32_t getDefaultAlignment() = 0;
    /// Makes the texture show the image's pixels.
    virtual void fillTexture(const std::shared_ptr<ITexture>& texture, const std::shared_ptr<IImage>& image) = 0;
};

} // namespace NX3
