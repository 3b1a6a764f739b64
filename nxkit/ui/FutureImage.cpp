/*
 * Polls a future on each update and, once a texture arrives, adds a centred image child scaled to
 * the element's size. Nothing waits, so a slow decode only delays the picture.
 */
#include "nxkit/ui/FutureImage.h"

#include "nxkit/ui/Image.h"
#include "nxkit/ui/Texture2D.h"

#include <chrono>

FutureImage* FutureImage::initWithFuture(TextureFuture&& newFuture)
{
    if (!BaseElement::init())
        return nullptr;
    future = std::move(newFuture);
    return this;
}

void FutureImage::update(float delta)
{
    BaseElement::update(delta);
    checkFuture();
}

void FutureImage::checkFuture()
{
    // Taking the value leaves the future invalid, so this test also ends the polling after an
    // empty result.
    if (texture.get() || !future.valid())
        return;
    // a deferred future reports deferred here, never ready
    if (future.wait_for(std::chrono::seconds(0)) != std::future_status::ready)
        return;
    texture = future.get();
    if (!texture.get())
        return;
    Image* image = Image::createWithTexture(texture.get());
    image->anchor = CENTER;
    image->parentAnchor = CENTER;
    image->setPosition((width - image->width) / 2.0f, (height - image->height) / 2.0f);
    image->scaleToSize(width, height, true, false);
    image->setPosition(image->x * image->scaleX, image->y * image->scaleY);
    addChild(image);
    if (onLoaded)
        onLoaded();
}
