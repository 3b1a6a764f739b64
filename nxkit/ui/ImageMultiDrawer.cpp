/*
 * Keeps a texture-coordinate quad, a position quad and a colour per slot in parallel vectors, and
 * turns them into one triangle list when drawn. The init functions size the vectors, and the
 * setters fill a slot, growing all three through `resize` when the index is past the end. `draw`
 * picks how many slots to show, and every path from there ends in `drawQuadRange`. The vectors
 * must stay as long as `capacity`, because the drawing loop indexes them with no further check.
 */
#include "nxkit/ui/ImageMultiDrawer.h"

#include "nxkit/core/Log.h"
#include "nxkit/ui/GLDrawing.h"
#include "nxkit/ui/Texture2D.h"

#include <GLES2/gl2.h>

#include <algorithm>

namespace {

constexpr RGBAColor kWhite{1.0f, 1.0f, 1.0f, 1.0f};
/// Two triangles from strip-ordered corners: top-left, top-right, bottom-right twice, bottom-left, top-left.
constexpr int kTriangleCorners[6] = {0, 1, 3, 3, 2, 0};

} // namespace

ImageMultiDrawer* ImageMultiDrawer::initWithTexture(Texture2D* newTexture, int32_t slots)
{
    if (!BaseElement::init())
        return nullptr;
    // Retained before the old one is released, so passing the texture already held cannot drop its
    // last reference.
    if (newTexture)
        newTexture->retain();
    if (texture)
        texture->release();
    texture = newTexture;
    drawCount = -1;
    capacity = std::max(0, slots);
    texCoordQuads.assign(capacity, Quad2D{});
    positionQuads.assign(capacity, Quad2D{});
    return this;
}

void ImageMultiDrawer::dealloc()
{
    if (texture) {
        texture->release();
        texture = nullptr;
    }
    BaseElement::dealloc();
}

ImageMultiDrawerWithColors* ImageMultiDrawerWithColors::initWithTexture(Texture2D* newTexture, int32_t slots)
{
    if (!ImageMultiDrawer::initWithTexture(newTexture, slots))
        return nullptr;
    // Uses the capacity the base init has already clamped to zero or more, not the raw argument.
    colors.assign(capacity, kWhite);
    return this;
}

void ImageMultiDrawerWithColors::resize(int32_t n)
{
    if (n == capacity || n < 0)
        return;
    texCoordQuads.resize(n);
    positionQuads.resize(n);
    colors.resize(n, kWhite);
    capacity = n;
}

Vector ImageMultiDrawerWithColors::setQuadFromTexture(int32_t q, int32_t i, float x, float y)
{
    if (i < 0 || !texture || !texture->hasQuad(q)) {
        // The unchanged (x, y) is returned, so a caller that chains slots by the returned corner
        // carries on from the same place.
        NX3::log(NX3::LogLevel::Error, NX3::LogTags::Renderer, "No quad %1 for slot %2", q, i);
        return Vector{x, y};
    }
    // Grows to just past i: with capacity 4, slot 6 makes it 7, and slots 4 and 5 stay zero-sized
    // until they are set.
    if (i >= capacity)
        resize(i + 1);
    texCoordQuads[i] = texture->quadTexCoordsTable[q];
    const Vector size = texture->getQuadSize(q);
    const float left = texture->quadOffsets[q].x + x;
    const float top = texture->quadOffsets[q].y + y;
    // The corner order is top-left, top-right, bottom-left, bottom-right; kTriangleCorners indexes
    // it, so the two must change together.
    positionQuads[i] = Quad2D{{{left, top}, {left + size.x, top}, {left, top + size.y}, {left + size.x, top + size.y}}};
    return Vector{left + size.x, top + size.y};
}

void ImageMultiDrawerWithColors::setQuadCoords(const Quad2D& texCoords, const Quad2D& positions, int32_t i)
{
    if (i < 0)
        return;
    if (i >= capacity)
        resize(i + 1);
    texCoordQuads[i] = texCoords;
    positionQuads[i] = positions;
}

void ImageMultiDrawerWithColors::drawQuads(int32_t count)
{
    drawQuadRange(count, 0, false);
}

void ImageMultiDrawerWithColors::drawAllQuads()
{
    drawQuads(capacity);
}

void ImageMultiDrawerWithColors::drawQuadRange(int32_t count, int32_t first, bool individually)
{
    // The count is an end index, not a number of slots: count 5 with first 2 draws slots 2, 3 and
    // 4, which makes 18 vertices below.
    count = std::min(count, capacity);
    if (!texture || first < 0 || count <= first)
        return;
    if (individually) {
        for (int32_t i = first; i < count; ++i)
            texture->drawWithCoords(texCoordQuads[i], positionQuads[i], false);
        return;
    }
    const size_t vertices = static_cast<size_t>(count - first) * 6;
    std::vector<float> points;
    std::vector<float> texCoords;
    std::vector<float> vertexColors;
    points.reserve(vertices * 2);
    texCoords.reserve(vertices * 2);
    vertexColors.reserve(vertices * 4);
    for (int32_t i = first; i < count; ++i) {
        const RGBAColor& c = colors[i];
        for (int corner : kTriangleCorners) {
            points.insert(points.end(), {positionQuads[i].corners[corner].x, positionQuads[i].corners[corner].y});
            texCoords.insert(texCoords.end(), {texCoordQuads[i].corners[corner].x, texCoordQuads[i].corners[corner].y});
            vertexColors.insert(vertexColors.end(), {c.r, c.g, c.b, c.a});
        }
    }
    // The combined draw is handed the bare texture name, so a texture with no name or with an
    // upload pending has to be bound first.
    if (texture->glName == Texture2D::kNoName || texture->needsUpload)
        texture->bind(false);
    drawColoredTexturedVertices(points.data(), vertexColors.data(), texCoords.data(), static_cast<int32_t>(vertices),
                                texture->glName, GL_TRIANGLES, shader);
}

void ImageMultiDrawerWithColors::draw()
{
    preDraw();
    // A count of 0 draws no quads, yet preDraw and postDraw still run as a pair.
    if (drawCount == -1)
        drawAllQuads();
    else if (drawCount > 0)
        drawQuads(drawCount);
    postDraw();
}
