#pragma once

#include "nxkit/ui/Image.h"
#include "nxkit/ui/TiledStrip.h"

/// A three-part strip: top cap, a middle part repeated, bottom cap. Its height
/// is free, its width follows the widest part. Built from three quads of
/// the image's texture or from three textures.
class VerticallyTiledImage : public Image {
public:
    static VerticallyTiledImage* createWithTexture(Texture2D* texture, bool batchDraw);
    /// The three quads must lie in the texture of the first one's resource.
    static VerticallyTiledImage* createWithQuad(ResourceId top, ResourceId middle, ResourceId bottom, bool batchDraw);
    /// Returned with its creation count, not autoreleased: the caller releases it.
    static VerticallyTiledImage* createWithTextures(Texture2D* top, Texture2D* middle, Texture2D* bottom,
                                                    bool batchDraw);
    static VerticallyTiledImage* createWithResource(int64_t resource, bool batchDraw);

    const char* className() const override { return "VerticallyTiledImage"; }
    void draw() override;
    Image* initWithTexture(Texture2D* newTexture) override;
    virtual VerticallyTiledImage* initWithTexture(Texture2D* newTexture, bool batch);
    /// No image texture; the textures are not retained.
    virtual VerticallyTiledImage* initWithTextures(Texture2D* top, Texture2D* middle, Texture2D* bottom, bool batch);
    /// Quad indices from the low 16 bits; then the cross layout from their sizes.
    virtual void setQuads(ResourceId top, ResourceId middle, ResourceId bottom);
    /// The cross layout from the three textures' widths.
    virtual void layoutTextures(Texture2D* top, Texture2D* middle, Texture2D* bottom);

    /// −1 in the three-texture form.
    int32_t topQuad = -1;
    int32_t middleQuad = -1;
    int32_t bottomQuad = -1;
    /// Offsets across the strip that centre each part.
    float topOffset = 0.0f;
    float middleOffset = 0.0f;
    float bottomOffset = 0.0f;
    bool batchDraw = false;
    /// The three-texture form; not retained.
    Texture2D* topTexture = nullptr;
    Texture2D* middleTexture = nullptr;
    Texture2D* bottomTexture = nullptr;

protected:
    VerticallyTiledImage() = default;

private:
    void takeLayout(const StripPart parts[3], float size);
};
