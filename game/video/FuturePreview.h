#pragma once

#include "nxkit/ui/FutureImage.h"

/// A tile's preview picture: a busy indicator until the picture arrives, then the picture. An empty picture
/// leaves the indicator turning.
class FuturePreview : public FutureImage {
public:
    /// Autoreleased.
    static FuturePreview* create(TextureFuture&& future);

    const char* className() const override { return "FuturePreview"; }
    void dealloc() override;
    void update(float delta) override;
    bool isLoaded() const { return !future.valid() && texture.get() != nullptr; }

    /// Retained until the picture shows.
    BaseElement* spinner = nullptr;
};
