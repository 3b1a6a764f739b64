#include "game/widgets/CroppedImage.h"

#include "game/widgets/BaseElementHelper.h"
#include "nxkit/core/MathHelpers.h"
#include "nxkit/ui/GLDrawing.h"
#include "nxkit/ui/ImageResources.h"
#include "nxkit/ui/Texture2D.h"
#include "nxkit/ui/TransformStack.h"

CroppedImage* CroppedImage::alloc()
{
    return new CroppedImage();
}

CroppedImage* CroppedImage::createWithQuad(ResourceId quad)
{
    CroppedImage* image = alloc();
    image->initWithTexture(ImageResources::findTexture(quad.getResource()));
    image->autorelease();
    image->setDrawQuad(quad);
    return image;
}

CroppedImage* CroppedImage::createWithResource(int64_t resource)
{
    CroppedImage* image = alloc();
    image->initWithTexture(ImageResources::findTexture(resource));
    image->autorelease();
    return image;
}

Image* CroppedImage::initWithTexture(Texture2D* newTexture)
{
    Image::initWithTexture(newTexture);
    return this;
}

Rect CroppedImage::cropRect()
{
    const Vector scale = BaseElementHelper::getAccumulatedScale(this);
    const Vector origin = TransformStack::instance.topMatrix().transformPoint(Vector{drawX, drawY});
    const float w = scale.x * width;
    const float h = scale.y * height;
    // a fraction outside 0..1 would make a negative scissor box, which GL refuses
    const float fraction = clampToUnit(this->fraction);
    switch (cropMode) {
    case CROP_VERTICAL:
        return Rect{origin.x, origin.y + scale.y * (1.0f - fraction) * height, w, h * fraction};
    case CROP_HORIZONTAL:
        // one unit below the top edge, as the gauges were laid out with it
        return Rect{origin.x, origin.y + 1.0f, w * fraction, h};
    default:
        return Rect{origin.x, origin.y + 1.0f, w, h};
    }
}

void CroppedImage::draw()
{
    preDraw();
    const Rect r = cropRect();
    pushScissorRect(r.x, r.y, r.width, r.height);
    // a texture without quads has no current quad: the whole texture is the picture
    if (texture) {
        if (drawnQuad.value != -1)
            drawQuad(drawnQuad);
        else
            texture->drawAtPoint(useMaskShader, drawX, drawY);
    }
    postDraw();
    popScissorRect();
}
