/*
 * Draws three quads in a row along one axis. `setParts` looks up the textures and works out the
 * quad indices and centring offsets, which `draw` uses once `isDrawable` has confirmed all three
 * parts. The length along the axis is read at each draw, so it can change without setting the
 * parts again. Points and sizes are converted through `along`, `mainOf` and `crossOf`, which lets
 * one layout serve both directions.
 */
#include "game/widgets/StretchableImage.h"

#include "nxkit/ui/ImageResources.h"
#include "nxkit/ui/Texture2D.h"

#include <algorithm>

namespace {

/// A point or size given along the axis (main) and across it (cross).
Vector along(StretchableImage::Axis axis, float main, float cross)
{
    return axis == StretchableImage::VERTICAL ? Vector{cross, main} : Vector{main, cross};
}

// Undoes `along`: for VERTICAL, main 5 and cross 2 make the vector (2, 5), whose main value is its
// y, 5.
float mainOf(StretchableImage::Axis axis, Vector v)
{
    return axis == StretchableImage::VERTICAL ? v.y : v.x;
}

float crossOf(StretchableImage::Axis axis, Vector v)
{
    return axis == StretchableImage::VERTICAL ? v.x : v.y;
}

// The corners go row by row, not round the outline: origin, +x, +y, then both.
Quad2D rectangle(Vector origin, Vector size)
{
    return Quad2D{{{origin.x, origin.y},
                   {origin.x + size.x, origin.y},
                   {origin.x, origin.y + size.y},
                   {origin.x + size.x, origin.y + size.y}}};
}

} // namespace

void StretchableImage::setParts(ResourceId first, ResourceId middle, ResourceId last)
{
    textures.clear();
    const ResourceId ids[3] = {first, middle, last};
    Vector sizes[3];
    float across = 0.0f;
    for (int32_t i = 0; i < 3; ++i) {
        Texture2D* texture = ImageResources::findTexture(ids[i].getResource());
        textures.emplace_back(texture);
        // The low 16 bits of the id are the quad's index within its texture.
        quads[i] = static_cast<int32_t>(ids[i].value & 0xFFFF);
        // A part without a texture or quad counts as size zero here, so the layout still completes
        // and `isDrawable` turns the image down later.
        sizes[i] = texture && texture->hasQuad(quads[i]) ? texture->getQuadSize(quads[i]) : Vector{};
        across = std::max(across, crossOf(axis, sizes[i]));
    }
    // Needs a second loop, since the largest cross size is known only after all three parts. Cross
    // sizes 10, 6 and 10 give offsets 0, 2 and 0.
    for (int32_t i = 0; i < 3; ++i)
        offsets[i] = (across - crossOf(axis, sizes[i])) / 2.0f;
    // the stretched size is the caller's
    if (axis == VERTICAL)
        setSize(across, height);
    else
        setSize(width, across);
}

bool StretchableImage::isDrawable() const
{
    // The list is empty until `setParts` runs, so its size must be checked before the parts are
    // indexed.
    if (textures.size() != 3)
        return false;
    for (int32_t i = 0; i < 3; ++i) {
        if (!textures[i] || !textures[i]->hasQuad(quads[i]))
            return false;
    }
    return true;
}

// Requires `isDrawable`: the textures are used here without a null check.
void StretchableImage::drawParts() const
{
    const Vector origin{drawX, drawY};
    const Vector size{width, height};
    Texture2D* first = textures[0].get();
    Texture2D* middle = textures[1].get();
    Texture2D* last = textures[2].get();
    const Vector firstSize = first->getQuadSize(quads[0]);
    const Vector lastSize = last->getQuadSize(quads[2]);
    const float start = mainOf(axis, origin);
    const float cross = crossOf(axis, origin);
    const float length = mainOf(axis, size);
    const float a = mainOf(axis, firstSize);
    const float b = mainOf(axis, lastSize);
    // With length 100 and ends of 20 and 30 the middle gets 50: it runs from 20 to 70, and the
    // last part starts at 70.
    const float stretched = length - (a + b);
    if (stretched >= 0.0f) {
        const Vector firstAt = along(axis, start, cross + offsets[0]);
        first->drawQuadAtPoint(quads[0], false, firstAt.x, firstAt.y);
        middle->drawQuadIntoQuad(quads[1],
                                 rectangle(along(axis, start + a, cross + offsets[1]),
                                           along(axis, stretched, crossOf(axis, size))),
                                 false);
        const Vector lastAt = along(axis, start + a + stretched, cross + offsets[2]);
        last->drawQuadAtPoint(quads[2], false, lastAt.x, lastAt.y);
        return;
    }
    // shorter than its two ends: their outer parts, cropped rather than squeezed
    const float t = std::min(length / 2.0f, a);
    // The first part keeps its outer end, at most half the length, so its source starts at 0.
    const Vector firstPart = along(axis, t, crossOf(axis, firstSize));
    const Vector firstAt = along(axis, start, cross + offsets[0]);
    first->drawQuadPart(quads[0], false, 0.0f, 0.0f, firstPart.x, firstPart.y, firstAt.x, firstAt.y);
    // The last part gets what the first left over. For length 30, ends of 20 and 40 give t = 15
    // and u = 15; ends of 5 and 40 give t = 5 and u = 25.
    const float u = std::min(length - t, b);
    // Skips the inner side of the last quad so that its outer edge shows: b = 40 and u = 15 start
    // the source at 25.
    const Vector lastSource = along(axis, b - u, 0.0f);
    const Vector lastPart = along(axis, u, crossOf(axis, lastSize));
    const Vector lastAt = along(axis, start + t, cross + offsets[2]);
    last->drawQuadPart(quads[2], false, lastSource.x, lastSource.y, lastPart.x, lastPart.y, lastAt.x, lastAt.y);
}

// Forgets earlier parts, so `setParts` has to come after this call, as in `createWithParts`.
Image* StretchableImage::initWithTexture(Texture2D* newTexture)
{
    Image::initWithTexture(newTexture);
    textures.clear();
    for (int32_t i = 0; i < 3; ++i) {
        quads[i] = -1;
        offsets[i] = 0.0f;
    }
    return this;
}

void StretchableImage::draw()
{
    // `preDraw` and `postDraw` run as a pair even when the parts cannot be drawn.
    preDraw();
    if (isDrawable())
        drawParts();
    postDraw();
}
