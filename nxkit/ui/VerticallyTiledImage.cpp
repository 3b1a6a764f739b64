/*
 * Draws a vertical strip of two caps and a repeated middle, taken from quads of one texture or
 * from three separate textures. The init methods only store the sources; setQuads or
 * layoutTextures must follow to set the width and the offsets that centre the parts. Both hand
 * their result to takeLayout, and draw later combines it with the current height. Whether
 * topTexture is set decides which of the two forms is drawn.
 */
#include "nxkit/ui/VerticallyTiledImage.h"

#include "nxkit/ui/DrawBatch.h"
#include "nxkit/ui/ImageResources.h"
#include "nxkit/ui/Texture2D.h"

VerticallyTiledImage* VerticallyTiledImage::createWithTexture(Texture2D* texture, bool batchDraw)
{
    auto* image = new VerticallyTiledImage();
    image->initWithTexture(texture, batchDraw);
    image->autorelease();
    return image;
}

VerticallyTiledImage* VerticallyTiledImage::createWithQuad(ResourceId top, ResourceId middle, ResourceId bottom,
                                                           bool batchDraw)
{
    const int64_t resource = top.getResource();
    Texture2D* texture = ImageResources::findLoadedTexture(resource);
    VerticallyTiledImage* image = createWithTexture(texture, batchDraw);
    image->setQuads(top, middle, bottom);
    return image;
}

VerticallyTiledImage* VerticallyTiledImage::createWithTextures(Texture2D* top, Texture2D* middle, Texture2D* bottom,
                                                               bool batchDraw)
{
    auto* image = new VerticallyTiledImage();
    image->initWithTextures(top, middle, bottom, batchDraw);
    image->layoutTextures(top, middle, bottom);
    return image;
}

VerticallyTiledImage* VerticallyTiledImage::createWithResource(int64_t resource, bool batchDraw)
{
    Texture2D* texture = ImageResources::findLoadedTexture(resource);
    // The quads are still -1 on return; the caller picks them with setQuads.
    return createWithTexture(texture, batchDraw);
}

Image* VerticallyTiledImage::initWithTexture(Texture2D* newTexture)
{
    return initWithTexture(newTexture, false);
}

VerticallyTiledImage* VerticallyTiledImage::initWithTexture(Texture2D* newTexture, bool batch)
{
    if (!Image::initWithTexture(newTexture))
        return nullptr;
    // Clears the quad choice of an earlier init, so setQuads has to run again after it.
    topQuad = middleQuad = bottomQuad = -1;
    batchDraw = batch;
    return this;
}

VerticallyTiledImage* VerticallyTiledImage::initWithTextures(Texture2D* top, Texture2D* middle, Texture2D* bottom,
                                                             bool batch)
{
    if (!BaseElement::init())
        return nullptr;
    topQuad = middleQuad = bottomQuad = -1;
    batchDraw = batch;
    topTexture = top;
    middleTexture = middle;
    bottomTexture = bottom;
    // the middle tile is shortened by one unit in draw, never in the shared texture
    return this;
}

void VerticallyTiledImage::setQuads(ResourceId top, ResourceId middle, ResourceId bottom)
{
    // The low 16 bits are the quad's index within its resource: 0x20003 & 0xFFFF gives 3.
    topQuad = static_cast<int32_t>(top.value & 0xFFFF);
    middleQuad = static_cast<int32_t>(middle.value & 0xFFFF);
    bottomQuad = static_cast<int32_t>(bottom.value & 0xFFFF);
    StripPart parts[3] = {{texture, topQuad}, {texture, middleQuad}, {texture, bottomQuad}};
    const Vector a = stripPartSize(parts[0]);
    const Vector b = stripPartSize(parts[1]);
    const Vector c = stripPartSize(parts[2]);
    // layoutStripAcross writes the offsets into parts and returns the strip's width. `texture` is
    // read above, so initWithTexture has to come first.
    takeLayout(parts, layoutStripAcross(a.x, b.x, c.x, parts));
}

void VerticallyTiledImage::layoutTextures(Texture2D* top, Texture2D* middle, Texture2D* bottom)
{
    // With a part absent, the size and the offsets stay as they were.
    if (!top || !middle || !bottom)
        return;
    StripPart parts[3];
    takeLayout(parts, layoutStripAcross(top->contentWidth, middle->contentWidth, bottom->contentWidth, parts));
}

void VerticallyTiledImage::takeLayout(const StripPart parts[3], float size)
{
    topOffset = parts[0].offset;
    middleOffset = parts[1].offset;
    bottomOffset = parts[2].offset;
    // Only the width comes from the parts. The height is the caller's to set, before or after the
    // layout, since draw reads it afresh.
    setSize(size, height);
}

void VerticallyTiledImage::draw()
{
    // Opened before preDraw and flushed after postDraw, so whatever those two draw falls inside
    // the batch as well.
    if (batchDraw)
        beginDrawBatch();
    preDraw();
    const bool quadForm = topTexture == nullptr;
    const StripPart parts[3] = {
        {quadForm ? texture : topTexture, topQuad, topOffset},
        {quadForm ? texture : middleTexture, middleQuad, middleOffset},
        {quadForm ? texture : bottomTexture, bottomQuad, bottomOffset},
    };
    // The last argument is the unit by which the middle tile is shortened: 1 for separate
    // textures, 0 for quads.
    drawStrip(parts, true, drawX, drawY, height, quadForm ? 0.0f : 1.0f);
    postDraw();
    if (batchDraw)
        flushDrawBatch();
}
