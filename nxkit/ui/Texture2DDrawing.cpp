/*
 * Turns requests to draw a texture, a quad of it or a tiled area into matching corners in texture
 * coordinates and in positions. All paths meet in drawWithCoords, which binds the texture when it
 * has no GL name or needs an upload, then hands the corners to drawTexturedQuad. In drawQuadPart
 * and the two free functions, index -1 means the whole image.
 */
#include "nxkit/core/Log.h"
#include "nxkit/ui/DrawBatch.h"
#include "nxkit/ui/Texture2D.h"
#include "nxkit/ui/TransformStack.h"

#include <algorithm>

namespace {

/// Strip-ordered corners of the rectangle at (x, y).
Quad2D rectangleQuad(float x, float y, float w, float h)
{
    // Corner order must match that of the texture coordinates, as in drawAtPoint, or the image
    // comes out mirrored or twisted.
    Quad2D quad;
    quad.corners[0] = Vector{x, y};
    quad.corners[1] = Vector{x + w, y};
    quad.corners[2] = Vector{x, y + h};
    quad.corners[3] = Vector{x + w, y + h};
    return quad;
}

bool checkQuad(const Texture2D* texture, int32_t n)
{
    if (texture->hasQuad(n))
        return true;
    NX3::log(NX3::LogLevel::Error, NX3::LogTags::Renderer, "Texture quad %1 outside the %2 it has", n, texture->quadCapacity);
    return false;
}

} // namespace

void Texture2D::drawAtPoint(bool mask, float x, float y)
{
    Quad2D coords;
    coords.corners[0] = Vector{0.0f, 0.0f};
    coords.corners[1] = Vector{maxS, 0.0f};
    coords.corners[2] = Vector{0.0f, maxT};
    coords.corners[3] = Vector{maxS, maxT};
    drawWithCoords(coords, rectangleQuad(x, y, contentWidth, contentHeight), mask);
}

void Texture2D::drawAtPointFlipped(bool mask, float x, float y)
{
    // This mirrors the y axis, not the image in place: y 10 with height 20 covers -10 to -30
    // before the outer transform.
    TransformStack::instance.pushMultipliedMatrix(Matrix3::scaling(1.0f, -1.0f));
    drawAtPoint(mask, x, y);
    TransformStack::instance.popMatrix();
}

void Texture2D::drawQuadPart(int32_t n, bool mask, float sourceX, float sourceY, float w, float h, float x, float y)
{
    if (n != -1 && !checkQuad(this, n))
        return;
    drawWithCoords(quadTexCoords(n, sourceX, sourceY, w, h), rectangleQuad(x, y, w, h), mask);
}

void Texture2D::drawWithCoords(const Quad2D& texCoords, const Quad2D& positions, bool mask)
{
    // glName is passed on only after bind, so a name made there is the one drawn with.
    if (glName == kNoName || needsUpload)
        bind(false);
    drawTexturedQuad(texCoords, positions, glName, mask);
}

void Texture2D::drawQuadWithCoords(const Quad2D& texCoords, const Quad2D& positions, bool mask)
{
    drawWithCoords(texCoords, positions, mask);
}

void Texture2D::drawQuadAtPoint(int32_t n, bool mask, float x, float y)
{
    // The check must precede the reads of quadRects[n] below; drawQuadPart's own check would come
    // too late for them.
    if (!checkQuad(this, n))
        return;
    drawQuadPart(n, mask, 0.0f, 0.0f, quadRects[n].width, quadRects[n].height, x, y);
}

void Texture2D::drawQuadIntoQuad(int32_t n, const Quad2D& positions, bool mask)
{
    if (!checkQuad(this, n))
        return;
    drawWithCoords(quadTexCoordsTable[n], positions, mask);
}

void drawTextureQuadAtPoint(Texture2D* texture, int32_t n, float x, float y)
{
    if (n == -1)
        texture->drawAtPoint(false, x, y);
    else
        texture->drawQuadAtPoint(n, false, x, y);
}

void drawTextureTiled(Texture2D* texture, int32_t n, float x, float y, float w, float h, float offsetX, float offsetY)
{
    const Vector tile = n == -1 ? Vector{texture->contentWidth, texture->contentHeight} : texture->getQuadSize(n);
    // a first row or column of no size would never move on
    if (w <= 0.0f || h <= 0.0f || tile.x - offsetX <= 0.0f || tile.y - offsetY <= 0.0f || tile.x <= 0.0f || tile.y <= 0.0f)
        return;
    for (float rowY = 0.0f; rowY < h;) {
        const bool firstRow = rowY == 0.0f;
        const float rowHeight = firstRow ? tile.y - offsetY : tile.y;
        const float cellHeight = std::min(rowHeight, h - rowY);
        // With tile width 10, offsetX 3 and w 25, the cells are 7 wide from source x 3, then 10
        // and 8 wide from source x 0, at columns 0, 7 and 17.
        for (float columnX = 0.0f; columnX < w;) {
            const bool firstColumn = columnX == 0.0f;
            const float columnWidth = firstColumn ? tile.x - offsetX : tile.x;
            const float cellWidth = std::min(columnWidth, w - columnX);
            texture->drawQuadPart(n, false, firstColumn ? offsetX : 0.0f, firstRow ? offsetY : 0.0f, cellWidth, cellHeight,
                                  x + columnX, y + rowY);
            // Stepping by the unclipped width ends the loop after a clipped cell: 17 + 10 passes
            // 25.
            columnX += columnWidth;
        }
        rowY += rowHeight;
    }
}
