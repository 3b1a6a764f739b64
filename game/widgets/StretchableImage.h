#pragma once

#include "nxkit/core/ResourceId.h"
#include "nxkit/core/Shared.h"
#include "nxkit/ui/Image.h"
#include "nxkit/ui/ImageResources.h"
#include "nxkit/ui/Texture2D.h"

#include <cstdint>
#include <vector>

/// A three-part image stretched along one axis: the first and last parts at
/// their natural size, the middle one stretched between them, each centred
/// across the axis. The parts are quads named by their own ids and may come
/// from different textures. The caller sets the stretched size; an image
/// shorter than its two ends shows their outer parts, cropped, not squeezed.
/// Draws nothing before `setParts` or while a part has no texture.
class StretchableImage : public Image {
public:
    enum Axis { VERTICAL, HORIZONTAL };

    void draw() override;
    /// The image's initialisation; no parts.
    Image* initWithTexture(Texture2D* newTexture) override;
    /// Holds the three parts' textures; the size across the axis becomes the largest part's.
    virtual void setParts(ResourceId first, ResourceId middle, ResourceId last);

    const Axis axis;
    /// First, middle, last; null for a resource without a texture.
    std::vector<utility::shared<Texture2D>> textures;
    /// −1 until set.
    int32_t quads[3] = {-1, -1, -1};
    /// Each part's centring offset across the axis.
    float offsets[3] = {0.0f, 0.0f, 0.0f};

protected:
    explicit StretchableImage(Axis stretchedAxis) : axis(stretchedAxis) { }

    /// A new image of type T over the texture, autoreleased.
    template <class T>
    static T* createOver(Texture2D* texture)
    {
        T* image = new T();
        image->initWithTexture(texture);
        image->autorelease();
        return image;
    }
    /// Over the first part's texture, with the parts set.
    template <class T>
    static T* createWithParts(ResourceId first, ResourceId middle, ResourceId last)
    {
        T* image = createOver<T>(ImageResources::findTexture(first.getResource()));
        image->setParts(first, middle, last);
        return image;
    }

private:
    bool isDrawable() const;
    void drawParts() const;
};

/// Stretches in height: top, middle, bottom.
class VerticallyStretchableImage : public StretchableImage {
public:
    static VerticallyStretchableImage* createWithResource(ResourceId first, ResourceId middle, ResourceId last)
    {
        return createWithParts<VerticallyStretchableImage>(first, middle, last);
    }
    static VerticallyStretchableImage* createWithTexture(Texture2D* texture)
    {
        return createOver<VerticallyStretchableImage>(texture);
    }
    const char* className() const override { return "VerticallyStretchableImage"; }

protected:
    friend class StretchableImage;
    VerticallyStretchableImage() : StretchableImage(VERTICAL) { }
};

/// Stretches in width: left, middle, right.
class HorizontallyStretchableImage : public StretchableImage {
public:
    static HorizontallyStretchableImage* createWithResource(ResourceId first, ResourceId middle, ResourceId last)
    {
        return createWithParts<HorizontallyStretchableImage>(first, middle, last);
    }
    static HorizontallyStretchableImage* createWithTexture(Texture2D* texture)
    {
        return createOver<HorizontallyStretchableImage>(texture);
    }
    const char* className() const override { return "HorizontallyStretchableImage"; }

protected:
    friend class StretchableImage;
    HorizontallyStretchableImage() : StretchableImage(HORIZONTAL) { }
};
