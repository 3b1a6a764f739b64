/*
 * Draws a strip from three parts, which are either three quads of the image's own texture or three
 * separate textures; a null leftTexture marks the quad form. Set-up stores the parts, then a
 * layout step works out the height and each part's offset across the strip, and draw reads these.
 * So setQuads or layoutTextures has to run after init and before the first draw. Neither changes
 * the width, which the owner sets.
 */
#include "nxkit/ui/HorizontallyTiledImage.h"

#include "nxkit/ui/DrawBatch.h"
#include "nxkit/ui/ImageResources.h"
#include "nxkit/ui/Texture2D.h"

HorizontallyTiledImage* HorizontallyTiledImage::createWithTexture(Texture2D* texture, bool batchDraw)
{
    auto* image = new HorizontallyTiledImage();
    image->initWithTexture(texture, batchDraw);
    image->autorelease();
    return image;
}

HorizontallyTiledImage* HorizontallyTiledImage::createWithQuad(ResourceId left, ResourceId middle, ResourceId right,
                                                               bool batchDraw)
{
    const int64_t resource = left.getResource();
    Texture2D* texture = ImageResources::findLoadedTexture(resource);
    HorizontallyTiledImage* image = createWithTexture(texture, batchDraw);
    // Comes after createWithTexture, whose init resets the three indices to −1.
    image->setQuads(left, middle, right);
    return image;
}

HorizontallyTiledImage* HorizontallyTiledImage::createWithTextures(Texture2D* left, Texture2D* middle, Texture2D* right,
                                                                   bool batchDraw)
{
    auto* image = new HorizontallyTiledImage();
    image->initWithTextures(left, middle, right, batchDraw);
    image->layoutTextures(left, middle, right);
    return image;
}

Image* HorizontallyTiledImage::initWithTexture(Texture2D* newTexture)
{
    return initWithTexture(newTexture, false);
}

HorizontallyTiledImage* HorizontallyTiledImage::initWithTexture(Texture2D* newTexture, bool batch)
{
    // The qualified call is needed: the one-argument override leads back here, so an unqualified
    // one would recurse without end.
    if (!Image::initWithTexture(newTexture))
        return nullptr;
    leftQuad = middleQuad = rightQuad = -1;
    batchDraw = batch;
    return this;
}

HorizontallyTiledImage* HorizontallyTiledImage::initWithTextures(Texture2D* left, Texture2D* middle, Texture2D* right,
                                                                 bool batch)
{
    if (!BaseElement::init())
        return nullptr;
    leftQuad = middleQuad = rightQuad = -1;
    batchDraw = batch;
    // Plain pointers: the caller keeps the three textures alive for as long as the strip may draw.
    leftTexture = left;
    middleTexture = middle;
    rightTexture = right;
    // the middle tile is shortened by one unit in draw, never in the shared texture
    return this;
}

void HorizontallyTiledImage::setQuads(ResourceId left, ResourceId middle, ResourceId right)
{
    // The mask drops the resource part of the id: 0x50003 gives quad 3.
    leftQuad = static_cast<int32_t>(left.value & 0xFFFF);
    middleQuad = static_cast<int32_t>(middle.value & 0xFFFF);
    rightQuad = static_cast<int32_t>(right.value & 0xFFFF);
    StripPart parts[3] = {{texture, leftQuad}, {texture, middleQuad}, {texture, rightQuad}};
    const Vector a = stripPartSize(parts[0]);
    const Vector b = stripPartSize(parts[1]);
    const Vector c = stripPartSize(parts[2]);
    // The layout call finishes before takeLayout's body starts, so the offsets it leaves in parts
    // are ready to be read.
    takeLayout(parts, layoutStripAcross(a.y, b.y, c.y, parts));
}

void HorizontallyTiledImage::layoutTextures(Texture2D* left, Texture2D* middle, Texture2D* right)
{
    // With one missing, offsets and height stay as they were.
    if (!left || !middle || !right)
        return;
    StripPart parts[3];
    takeLayout(parts, layoutStripAcross(left->contentHeight, middle->contentHeight, right->contentHeight, parts));
}

void HorizontallyTiledImage::takeLayout(const StripPart parts[3], float size)
{
    leftOffset = parts[0].offset;
    middleOffset = parts[1].offset;
    rightOffset = parts[2].offset;
    setSize(width, size);
}

void HorizontallyTiledImage::draw()
{
    // Opened before preDraw and flushed after postDraw, so quads collected during either belong to
    // the same batch.
    if (batchDraw)
        beginDrawBatch();
    preDraw();
    const bool quadForm = leftTexture == nullptr;
    const StripPart parts[3] = {
        {quadForm ? texture : leftTexture, leftQuad, leftOffset},
        {quadForm ? texture : middleTexture, middleQuad, middleOffset},
        {quadForm ? texture : rightTexture, rightQuad, rightOffset},
    };
    // The last argument is the shortening of the middle tile: 1 unit for separate textures, 0 for
    // quads.
    drawStrip(parts, false, drawX, drawY, width, quadForm ? 0.0f : 1.0f);
    postDraw();
    if (batchDraw)
        flushDrawBatch();
}
