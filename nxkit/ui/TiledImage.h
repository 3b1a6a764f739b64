#pragma once

#include "nxkit/ui/Image.h"

/// Repeats its quad (or its whole texture) over its whole rectangle.
class TiledImage : public Image {
public:
    /// The quad's texture, initialised, autoreleased, drawing the quad.
    static TiledImage* createWithQuad(ResourceId quad, bool batchDraw);

    const char* className() const override { return "TiledImage"; }
    void draw() override;
    Image* initWithTexture(Texture2D* newTexture) override;
    virtual TiledImage* initWithTexture(Texture2D* newTexture, bool batch);

    /// Phase of the pattern: the offset into the first tile.
    float tileOffsetX = 0.0f;
    float tileOffsetY = 0.0f;
    /// Draws inside a draw batch of its own.
    bool batchDraw = false;

protected:
    TiledImage() = default;
};
