/*
 * Scrolls a row of equal tiles by keeping a fractional shift and wrapping it by one tile, which
 * leaves the picture looking unchanged.
 */
#include "game/effects/XShiftTiledImage.h"

#include "nxkit/ui/ImageResources.h"
#include "nxkit/ui/ScreenSizeMgr.h"

#include <cmath>

XShiftTiledImage* XShiftTiledImage::create(ResourceId quad, float speed)
{
    auto* image = new XShiftTiledImage();
    image->initWithTexture(ImageResources::findLoadedTexture(quad.getResource()), true);
    image->autorelease();
    image->setDrawQuad(quad);
    image->tileWidth = image->width;
    const float margin = -ScreenSizeMgr::getScreenTopLeft().x;
    const float visibleWidth = ScreenSizeMgr::getScreenBottomRight().x - ScreenSizeMgr::getScreenTopLeft().x;
    image->leftEdge = -margin;
    image->speed = speed;
    // The two extra tiles cover the rounding and the shift: 320 visible pixels with no margin and
    // tiles of 100 give five tiles, 500 wide.
    if (image->tileWidth > 0.0f)
        image->width = image->tileWidth * std::floor((margin + visibleWidth) / image->tileWidth + 2.0f);
    return image;
}

void XShiftTiledImage::update(float delta)
{
    TiledImage::update(delta);
    shift += speed * delta;
    if (tileWidth > 0.0f) {
        if (shift <= leftEdge - tileWidth)
            shift += tileWidth;
        else if (shift >= leftEdge)
            shift -= tileWidth;
    }
    // The fraction stays in shift; kept in x alone, steps of 0.4 pixels would be cut to nothing
    // every frame.
    x = std::trunc(shift);
}
