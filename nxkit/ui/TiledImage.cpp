/*
 * Draws an image as a repeated tile, with the base class's preDraw and postDraw around the tiling.
 * An optional batch encloses all three steps.
 */
#include "nxkit/ui/TiledImage.h"

#include "nxkit/ui/DrawBatch.h"
#include "nxkit/ui/ImageResources.h"
#include "nxkit/ui/Texture2D.h"

TiledImage* TiledImage::createWithQuad(ResourceId quad, bool batchDraw)
{
    Texture2D* texture = ImageResources::findLoadedTexture(quad.getResource());
    auto* image = new TiledImage();
    image->initWithTexture(texture, batchDraw);
    image->autorelease();
    image->setDrawQuad(quad);
    return image;
}

Image* TiledImage::initWithTexture(Texture2D* newTexture)
{
    return initWithTexture(newTexture, false);
}

TiledImage* TiledImage::initWithTexture(Texture2D* newTexture, bool batch)
{
    Image::initWithTexture(newTexture);
    batchDraw = batch;
    return this;
}

void TiledImage::draw()
{
    if (batchDraw)
        beginDrawBatch();
    preDraw();
    if (texture) {
        // The quad index is the low 16 bits of the id: 0x00050002 gives 2. The value -1 is kept
        // apart, as masking would turn it into 65535.
        const int32_t n = drawnQuad.value == -1 ? -1 : static_cast<int32_t>(drawnQuad.value & 0xFFFF);
        drawTextureTiled(texture, n, drawX, drawY, width, height, tileOffsetX, tileOffsetY);
    }
    postDraw();
    if (batchDraw)
        flushDrawBatch();
}
