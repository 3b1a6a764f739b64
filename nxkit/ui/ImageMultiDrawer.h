#pragma once

#include "nxkit/core/RGBAColor.h"
#include "nxkit/core/Vector.h"
#include "nxkit/ui/BaseElement.h"
#include "nxkit/ui/Quad2D.h"

#include <vector>

class Texture2D;
class TexturedShader;

/// Many quads of one texture drawn by one element: a slot per quad with its
/// texture coordinates and position.
class ImageMultiDrawer : public BaseElement {
public:
    void dealloc() override;
    const char* className() const override { return "ImageMultiDrawer"; }

    /// The element's init, the texture retained, capacity zero-filled slots, all drawn.
    ImageMultiDrawer* initWithTexture(Texture2D* newTexture, int32_t slots);

    /// Retained.
    Texture2D* texture = nullptr;
    /// The combined draw's shader; null for the default.
    TexturedShader* shader = nullptr;
    int32_t capacity = 0;
    std::vector<Quad2D> texCoordQuads;
    std::vector<Quad2D> positionQuads;
    /// −1 draws every slot.
    int32_t drawCount = -1;
};

/// A multi-drawer whose slots each carry a colour, used by the combined draw.
class ImageMultiDrawerWithColors : public ImageMultiDrawer {
public:
    /// Constructed, count 1; the caller runs `initWithTexture`.
    ImageMultiDrawerWithColors() = default;

    const char* className() const override { return "ImageMultiDrawerWithColors"; }
    /// Every slot up to drawCount, or all of them when it is −1.
    void draw() override;

    /// As the base, with every colour white.
    virtual ImageMultiDrawerWithColors* initWithTexture(Texture2D* newTexture, int32_t slots);
    /// Slot i shows quad q with its offset moved by (x, y); grows to hold i.
    /// Returns the slot's bottom-right corner.
    virtual Vector setQuadFromTexture(int32_t q, int32_t i, float x, float y);
    virtual void setQuadCoords(const Quad2D& texCoords, const Quad2D& positions, int32_t i);
    virtual void drawQuads(int32_t count);
    /// Slots first to count − 1 in one draw with their colours, or each slot
    /// through the texture's own draw (joining a batch, in the current colour).
    virtual void drawQuadRange(int32_t count, int32_t first, bool individually);
    virtual void drawAllQuads();
    /// Kept slots stay; new colours are white.
    virtual void resize(int32_t n);

    std::vector<RGBAColor> colors;
};
