#include "nxkit/text/FontProvider.h"

#include "nxkit/core/Log.h"
#include "nxkit/text/DummyFont.h"
#include "nxkit/text/FontShader.h"
#include "nxkit/text/FontTexture.h"
#include "nxkit/text/FontTextureWrapper.h"
#include "nxkit/text/NX2FontResource.h"
#include "nxkit/text/NX2FontShaderResource.h"
#include "nxkit/ui/TexturePixelFormat.h"

namespace NX2 {

FontProvider::FontProvider()
    : shaderResource(
          std::make_shared<NX::NX2FontShaderResource>([]() -> Shader* { return NX::FontShader::getInstance(); }))
{
}

std::shared_ptr<NX3::IFontResource> FontProvider::getDefaultFont()
{
    return std::make_shared<NX2FontResource>(NX3::DummyFont::sharedInstance);
}

std::shared_ptr<NX3::IFontResource> FontProvider::getFontByName(const std::string&)
{
    return {};
}

void FontProvider::fillTexture(const std::shared_ptr<NX3::ITexture>& texture, const std::shared_ptr<NX3::IImage>& image)
{
    auto* wrapper = dynamic_cast<FontTextureWrapper*>(texture.get());
    // the texture shows the image's memory in place, so odd sizes (padded by the upload) would
    // make it read past the image
    if (!wrapper || !image || image->getFormat() != 0 || image->getWidth() % 2 != 0 || image->getHeight() % 2 != 0) {
        NX3::log(NX3::LogLevel::Error, "Text", "Unable to fill a font texture: not a page texture or image.");
        return;
    }
    auto* fontTexture = new FontTexture();
    fontTexture->pixelData = image->getData();
    fontTexture->pixelWidth = image->getWidth();
    fontTexture->pixelHeight = image->getHeight();
    fontTexture->initWithPixels(image->getData(), PIXEL_FORMAT_L8, static_cast<uint32_t>(image->getWidth()),
        static_cast<uint32_t>(image->getHeight()), false, false);
    Texture2D::setLinearFilterDefault();
    // the wrapper takes the creation count; the previous texture goes with its last owner
    wrapper->texture.reset(fontTexture);
    wrapper->image = image;
    wrapper->width = static_cast<uint32_t>(image->getWidth());
    wrapper->height = static_cast<uint32_t>(image->getHeight());
}

} // namespace NX2
