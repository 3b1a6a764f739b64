/*
 * Puts a spinner on an image that comes from a future and takes it away once a texture is there.
 */
#include "game/video/FuturePreview.h"

#include "game/widgets/Mok2Processing.h"

FuturePreview* FuturePreview::create(TextureFuture&& future)
{
    auto* preview = new FuturePreview();
    preview->autorelease();
    preview->initWithFuture(std::move(future));
    preview->spinner = createProcessingSpinner();
    preview->spinner->retain();
    preview->spinner->setAnchors(CENTER, CENTER);
    preview->spinner->passTransformationsToChildren = false;
    preview->addChild(preview->spinner);
    return preview;
}

void FuturePreview::dealloc()
{
    zReleaseAndSet(spinner, static_cast<BaseElement*>(nullptr));
    FutureImage::dealloc();
}

void FuturePreview::update(float delta)
{
    // The base update runs first, so isLoaded sees in the same frame whatever it changed.
    FutureImage::update(delta);
    if (spinner && isLoaded()) {
        spinner->markedForRemoval = true;
        zReleaseAndSet(spinner, static_cast<BaseElement*>(nullptr));
    }
}
