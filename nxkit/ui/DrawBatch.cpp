#include "nxkit/ui/DrawBatch.h"

#include "nxkit/ui/BaseElement.h"
#include "nxkit/ui/GLDrawing.h"
#include "nxkit/ui/TextureOpacity.h"
#include "nxkit/ui/TransformStack.h"

#include <GLES2/gl2.h>

namespace {

// two triangles of a strip-ordered quad: TR, TL, BR, then TL, BL, BR
const int kTriangleCorners[6] = {1, 0, 3, 0, 2, 3};

void clearBatch(DrawBatch& batch)
{
    batch.positions.clear();
    batch.texCoords.clear();
    batch.colors.clear();
}

bool isQuadOpaque(uint32_t texture, const Quad2D& texCoords)
{
    float coords[8];
    for (int i = 0; i < 4; ++i) {
        coords[2 * i] = texCoords.corners[i].x;
        coords[2 * i + 1] = texCoords.corners[i].y;
    }
    return areTexCoordsOpaque(texture, coords, 4);
}

// every corner beyond one edge of the clip square: the quad covers no pixel of the viewport
bool isOutsideViewport(const Quad2D& positions, const Matrix3& transform)
{
    bool left = true;
    bool right = true;
    bool below = true;
    bool above = true;
    for (const Vector& corner : positions.corners) {
        const Vector clip = transform.transformPoint(corner);
        left = left && clip.x <= -1.0f;
        right = right && clip.x >= 1.0f;
        below = below && clip.y <= -1.0f;
        above = above && clip.y >= 1.0f;
    }
    return left || right || below || above;
}

} // namespace

DrawBatch& DrawBatch::instance()
{
    static DrawBatch batch;
    return batch;
}

void drawTexturedQuad(const Quad2D& texCoords, const Quad2D& positions, uint32_t texture, bool mask)
{
    DrawBatch& batch = DrawBatch::instance();
    if (!batch.batchMode) {
        float points[12];
        float coords[12];
        for (int i = 0; i < 6; ++i) {
            const int corner = kTriangleCorners[i];
            points[2 * i] = positions.corners[corner].x;
            points[2 * i + 1] = positions.corners[corner].y;
            coords[2 * i] = texCoords.corners[corner].x;
            coords[2 * i + 1] = texCoords.corners[corner].y;
        }
        drawTexturedVertices(points, coords, 6, GL_TRIANGLES, texture, mask);
        return;
    }
    if (isOutsideViewport(positions, TransformStack::instance.currentTransform()))
        return;
    const Matrix3& m = TransformStack::instance.topMatrix();
    const RGBAColor color = TransformStack::instance.currentColor();
    const bool opaque = color.a >= 1.0f && isQuadOpaque(texture, texCoords);
    if (texture != batch.batchTexture || opaque != batch.batchOpaque)
        drawCollectedQuads();
    batch.batchTexture = texture;
    batch.batchOpaque = opaque;
    for (int i = 0; i < 6; ++i) {
        const Vector p = positions.corners[kTriangleCorners[i]];
        batch.positions.push_back(m[0] * p.x + m[3] * p.y + m[6]);
        batch.positions.push_back(m[1] * p.x + m[4] * p.y + m[7]);
    }
    // every texel of a one-colour texture is the same: sampled at one point, the quad reads one texel over and over
    // rather than the whole picture, and draws the same pixels
    const bool oneColour = isTextureOneColour(texture);
    for (int i = 0; i < 6; ++i) {
        const Vector coord = texCoords.corners[oneColour ? 0 : kTriangleCorners[i]];
        batch.texCoords.push_back(coord.x);
        batch.texCoords.push_back(coord.y);
        batch.colors.insert(batch.colors.end(), {color.r, color.g, color.b, color.a});
    }
}

void beginDrawBatch()
{
    DrawBatch& batch = DrawBatch::instance();
    if (batch.batchMode) {
        // an element batching its own children inside a batched pass: emptying here would lose the pass's quads
        ++batch.nestedBegins;
        return;
    }
    batch.batchMode = true;
    clearBatch(batch);
}

void flushDrawBatch()
{
    DrawBatch& batch = DrawBatch::instance();
    if (batch.nestedBegins > 0) {
        --batch.nestedBegins;
        return;
    }
    drawCollectedQuads();
    batch.batchMode = false;
    batch.batchTexture = 0x10000;
    clearBatch(batch);
}

bool hasCollectedQuads()
{
    const DrawBatch& batch = DrawBatch::instance();
    return batch.batchMode && !batch.positions.empty();
}

void drawCollectedQuads()
{
    if (!hasCollectedQuads())
        return;
    DrawBatch& batch = DrawBatch::instance();
    // the positions already carry every element transform: only the base matrix applies
    TransformStack& stack = TransformStack::instance;
    stack.pushMatrix();
    stack.setTopMatrix(Matrix3::identity());
    // out of batch mode for the call, or the draw would first draw the batch again
    batch.batchMode = false;
    const int32_t count = static_cast<int32_t>(batch.positions.size() / 2);
    drawTintedTriangles(batch.positions.data(), batch.colors.data(), batch.texCoords.data(), count, batch.batchTexture,
                        batch.batchOpaque, GL_TRIANGLES);
    batch.batchMode = true;
    stack.popMatrix();
    clearBatch(batch);
}

void drawBaseElementBatched(BaseElement* element, bool batched)
{
    if (batched)
        beginDrawBatch();
    element->BaseElement::draw();
    if (batched)
        flushDrawBatch();
}
