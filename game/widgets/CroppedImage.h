#pragma once

#include "nxkit/core/ResourceId.h"
#include "nxkit/ui/Image.h"

/// An image that shows only a fraction of itself through the scissor test:
/// a fill gauge made from a full-state picture. Its children are clipped too.
class CroppedImage : public Image {
public:
    /// Values of `cropMode`; any other value shows the whole image.
    enum : int32_t { CROP_VERTICAL = 0, CROP_HORIZONTAL = 1 };

    /// Constructed, count 1, quad −1; not initialised.
    static CroppedImage* alloc();
    /// Over the texture of the quad's resource, showing that quad. Autoreleased.
    static CroppedImage* createWithQuad(ResourceId quad);
    /// Over the resource's texture, showing its first quad or, without quads,
    /// the whole texture. Autoreleased.
    static CroppedImage* createWithResource(int64_t resource);

    const char* className() const override { return "CroppedImage"; }
    void draw() override;
    Image* initWithTexture(Texture2D* newTexture) override;

    /// 0 to 1: how much to show; 0 shows nothing.
    float fraction = 0.0f;
    /// CROP_VERTICAL shows the lower part, CROP_HORIZONTAL the left part.
    int32_t cropMode = CROP_VERTICAL;

protected:
    CroppedImage() = default;

private:
    /// The scissor rectangle in design units, under the transform preDraw pushed.
    Rect cropRect();
};
