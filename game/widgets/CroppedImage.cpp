#include "game/widgets/CroppedImage.h"

#include "nxkit/ui/ImageResources.h"
#include "nxkit/ui/Texture2D.h"

#include <algorithm>

namespace {

int32_t quadIndexOf(ResourceId quad)
{
    return quad.value == -1 ? -1 : static_cast<int32_t>(quad.value & 0xFFFF);
}

} // namespace

CroppedImage* CroppedImage::createWithQuad(ResourceId quad, Mode mode)
{
    auto* image = new CroppedImage();
    image->initWithTexture(ImageResources::findTexture(quad.getResource()));
    image->setDrawQuad(quad);
    image->mode = mode;
    image->autorelease();
    return image;
}

CroppedImage* CroppedImage::createWithResource(int64_t resource, Mode mode)
{
    auto* image = new CroppedImage();
    image->initWithTexture(ImageResources::findTexture(resource));
    image->mode = mode;
    image->autorelease();
    return image;
}

void CroppedImage::setFraction(float value)
{
    fraction = std::clamp(value, 0.0f, 1.0f);
}

void CroppedImage::draw()
{
    preDraw();
    if (texture && color.a != 0.0f && fraction > 0.0f) {
        const int32_t n = quadIndexOf(drawnQuad);
        const float w = n == -1 ? texture->contentWidth : texture->getQuadSize(n).x;
        const float h = n == -1 ? texture->contentHeight : texture->getQuadSize(n).y;
        if (mode == Mode::Vertical) {
            const float hidden = h * (1.0f - fraction);
            texture->drawQuadPart(n, useMaskShader, 0.0f, hidden, w, h - hidden, drawX, drawY + hidden);
        } else {
            texture->drawQuadPart(n, useMaskShader, 0.0f, 0.0f, w * fraction, h, drawX, drawY);
        }
    }
    postDraw();
}
