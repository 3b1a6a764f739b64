#pragma once

#include <memory>

#include "nxkit/text/IFontProvider.h"

namespace NX2 {

/// The font provider over the first-generation element tree: glyph quads draw with
/// `NX::FontShader`, atlas pages become luminance `FontTexture`s.
class FontProvider : public NX3::IFontProvider {
public:
    FontProvider();

    /// A new resource around the shared dummy font on every call.
    std::shared_ptr<NX3::IFontResource> getDefaultFont() override;
    /// Knows no font by name.
    std::shared_ptr<NX3::IFontResource> getFontByName(const std::string& name) override;
    std::shared_ptr<NX3::IShaderResource> getShaderResource() override { return shaderResource; }
    int32_t getDefaultAlignment() override { return 0; }
    /// The texture must be a `FontTextureWrapper`; it gets a new font texture over the image.
    void fillTexture(const std::shared_ptr<NX3::ITexture>& texture, const std::shared_ptr<NX3::IImage>& image) override;

private:
    std::shared_ptr<NX3::IShaderResource> shaderResource;
};

} // namespace NX2
