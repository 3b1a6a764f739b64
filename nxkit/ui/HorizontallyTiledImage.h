#pragma once

#include "nxkit/ui/Image.h"
#include "nxkit/ui/TiledStrip.h"

/// A three-part strip: left cap, a middle part repeated, right cap. Its width
/// is free, its height follows the tallest part. Built from three quads of
/// the image's texture or from three textures.
class HorizontallyTiledImage : public Image {
public:
    static HorizontallyTiledImage* createWithTexture(Texture2D* texture, bool batchDraw);
    /// The three quads must lie in the texture of the first one's resource.
    static HorizontallyTiledImage* createWithQuad(ResourceId left, ResourceId middle, ResourceId right, bool batchDraw);
    /// Returned with its creation count, not autoreleased: the caller releases it.
    static HorizontallyTiledImage* createWithTextures(Texture2D* left, Texture2D* middle, Texture2D* right,
                                                      bool batchDraw);

    const char* className() const override { return "HorizontallyTiledImage"; }
    void draw() override;
    Image* initWithTexture(Texture2D* newTexture) override;
    virtual HorizontallyTiledImage* initWithTexture(Texture2D* newTexture, bool batch);
    /// No image texture; the textures are not retained.
    virtual HorizontallyTiledImage* initWithTextures(Texture2D* left, Texture2D* middle, Texture2D* right, bool batch);
    /// Quad indices from the low 16 bits; then the cross layout from their sizes.
    virtual void setQuads(ResourceId left, ResourceId middle, ResourceId right);
    /// The cross layout from the three textures' heights.
    virtual void layoutTextures(Texture2D* left, Texture2D* middle, Texture2D* right);

    /// −1 in the three-texture form.
    int32_t leftQuad = -1;
    int32_t middleQuad = -1;
    int32_t rightQuad = -1;
    /// Offsets across the strip that centre each part.
    float leftOffset = 0.0f;
    float middleOffset = 0.0f;
    float rightOffset = 0.0f;
    bool batchDraw = false;
    /// The three-texture form; not retained.
    Texture2D* leftTexture = nullptr;
    Texture2D* middleTexture = nullptr;
    Texture2D* rightTexture = nullptr;

protected:
    HorizontallyTiledImage() = default;

private:
    void takeLayout(const StripPart parts[3], float size);
};
