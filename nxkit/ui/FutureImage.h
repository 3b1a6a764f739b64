#pragma once

#include "nxkit/core/Shared.h"
#include "nxkit/ui/BaseElement.h"

#include <functional>
#include <future>

class Texture2D;

/// Waits for a texture decoded on another thread and, once it is there,
/// shows it stretched over its own size. Polls from `update`, never blocks.
class FutureImage : public BaseElement {
public:
    using TextureFuture = std::future<utility::shared<Texture2D>>;

    /// Constructed, count 1; the caller runs `initWithFuture`.
    FutureImage() = default;

    const char* className() const override { return "FutureImage"; }
    /// The element's update, then `checkFuture`.
    void update(float delta) override;
    /// The element's init; takes the future, dropping a previous one.
    virtual FutureImage* initWithFuture(TextureFuture&& newFuture);
    /// Once the value is ready: an image child of the texture stretched over
    /// this element, then `onLoaded`. An empty value leaves the element empty.
    virtual void checkFuture();

    TextureFuture future;
    utility::shared<Texture2D> texture;
    /// Run once the image child is added; set by the owner.
    std::function<void()> onLoaded;
};
