/*
 * Works out where quads lie inside their untrimmed picture and places elements by the result.
 * Every quad lookup goes through `quadBox`, which prefers the loaded texture and turns to the file
 * layout only when no texture is loaded. `alignedPoint` then picks a point of that box, and the
 * relative functions subtract two such points. The setters write the outcome to the element. A
 * failed lookup is logged and counts as zero, so placement goes on with a zero offset or size.
 */
#include "nxkit/core/Log.h"
#include "nxkit/ui/Image.h"
#include "nxkit/ui/ImageResources.h"
#include "nxkit/ui/Texture2D.h"

#include <cmath>

namespace {

/// A quad's rectangle inside its untrimmed picture.
struct QuadBox {
    Vector offset;
    Vector size;
};

QuadBox quadBox(ResourceId quad)
{
    const int64_t resource = quad.getResource();
    // The low 16 bits are the quad number, so (5 << 16) | 3 gives 3. The id −1 would read as quad
    // 65535, which is why ids that may be −1 go through quadOrPicture.
    const int32_t n = static_cast<int32_t>(quad.value & 0xFFFF);
    if (Texture2D* texture = ImageResources::findLoadedTexture(resource)) {
        // A loaded texture that lacks the quad ends in the error below; the file layout is not
        // consulted for it.
        if (texture->hasQuad(n)) {
            const Rect& rect = texture->quadRects[n];
            return QuadBox{texture->quadOffsets[n], Vector{rect.width, rect.height}};
        }
    } else {
        QuadLayout layout;
        if (ImageResources::findFileLayout(resource, layout) && n < static_cast<int32_t>(layout.quadRects.size())) {
            const Rect& rect = layout.quadRects[n];
            // The layout may hold fewer offsets than rectangles; a quad without one counts as
            // lying at the picture's top-left corner.
            const Vector offset =
                n < static_cast<int32_t>(layout.quadOffsets.size()) ? layout.quadOffsets[n] : Vector{};
            return QuadBox{offset, Vector{rect.width, rect.height}};
        }
    }
    NX3::log(NX3::LogLevel::Error, NX3::LogTags::Renderer, "No quad %1 in resource %2", n, resource);
    return QuadBox{};
}

/// Quad a, or with −1 the whole picture of the other id's resource.
QuadBox quadOrPicture(ResourceId quad, ResourceId other)
{
    if (quad.value != -1)
        return quadBox(quad);
    return QuadBox{Vector{}, Image::getTextureSize(other.getResource())};
}

// Rounds the half up, so whole sizes give whole offsets: 5 gives 3 and 4 gives 2.
float halfUp(float length)
{
    return static_cast<float>(std::ceil(static_cast<double>(length) * 0.5));
}

// The alignment is a bit mask and each axis is handled by itself; with no bit set for an axis, the
// left or top edge is used. A box at (10, 20) sized 5 by 8 gives (15, 28) for RIGHT | BOTTOM and
// (13, 24) for HCENTER | VCENTER.
Vector alignedPoint(const QuadBox& box, int8_t alignment)
{
    Vector point = box.offset;
    if (alignment & BaseElement::RIGHT)
        point.x += box.size.x;
    if (alignment & BaseElement::HCENTER)
        point.x += halfUp(box.size.x);
    if (alignment & BaseElement::BOTTOM)
        point.y += box.size.y;
    if (alignment & BaseElement::VCENTER)
        point.y += halfUp(box.size.y);
    return point;
}

Vector difference(const Vector& a, const Vector& b)
{
    return Vector{a.x - b.x, a.y - b.y};
}

} // namespace

Vector Image::getTextureSize(int64_t resource)
{
    if (Texture2D* texture = ImageResources::findLoadedTexture(resource))
        return untrimmedSizeOf(texture);
    QuadLayout layout;
    if (ImageResources::findFileLayout(resource, layout))
        return layout.untrimmedSize;
    NX3::log(NX3::LogLevel::Error, NX3::LogTags::Renderer, "No picture size for resource %1", resource);
    return Vector{};
}

Vector Image::getQuadSize(ResourceId quad)
{
    return quadBox(quad).size;
}

Vector Image::getQuadOffset(ResourceId quad)
{
    return quadBox(quad).offset;
}

Vector Image::getQuadPoint(ResourceId quad, int8_t alignment)
{
    return alignedPoint(quadBox(quad), alignment);
}

Vector Image::getQuadCenter(ResourceId quad)
{
    return getQuadPoint(quad, CENTER);
}

Vector Image::getRelativeQuadCenter(ResourceId base, ResourceId quad)
{
    // Measured from the base's top-left corner, not its centre: a centre at (50, 40) and a base
    // offset of (10, 10) give (40, 30).
    return difference(getQuadCenter(quad), getQuadOffset(base));
}

Vector Image::getRelativeQuadOffset(ResourceId a, ResourceId b)
{
    return difference(getQuadOffset(b), getQuadOffset(a));
}

Vector Image::getRelativeQuadOffsetAligned(ResourceId a, int8_t alignmentA, ResourceId b, int8_t alignmentB)
{
    // Each id is the other's fallback, so that −1 can find a resource. A picture box starts at (0,
    // 0), so with a as −1 and no alignment bits for it, the result is simply b's point.
    const Vector pointA = alignedPoint(quadOrPicture(a, b), alignmentA);
    const Vector pointB = alignedPoint(quadOrPicture(b, a), alignmentB);
    return difference(pointB, pointA);
}

void Image::setElementPositionWithQuadCenter(BaseElement* element, ResourceId quad)
{
    const Vector center = getQuadCenter(quad);
    element->setPosition(center.x, center.y);
    // The position is a centre point, so the anchor has to be the centre as well.
    element->anchor = CENTER;
}

void Image::setElementPositionWithQuadOffset(BaseElement* element, ResourceId quad)
{
    // The anchor is left as it was, so the caller must have chosen one that suits a top-left
    // position.
    const Vector offset = getQuadOffset(quad);
    element->setPosition(offset.x, offset.y);
}

void Image::setElementPositionWithRelativeQuadCenter(BaseElement* element, ResourceId base, ResourceId quad)
{
    const Vector center = getRelativeQuadCenter(base, quad);
    element->setPosition(center.x, center.y);
    element->anchor = CENTER;
}

void Image::setElementPositionWithRelativeQuadOffset(BaseElement* element, ResourceId a, ResourceId b)
{
    const Vector offset = getRelativeQuadOffset(a, b);
    element->setPosition(offset.x, offset.y);
}

void Image::setElementPositionWithRelativeQuadOffsetAligned(BaseElement* element, ResourceId a, int8_t alignmentA,
                                                            ResourceId b, int8_t alignmentB)
{
    const Vector offset = getRelativeQuadOffsetAligned(a, alignmentA, b, alignmentB);
    // Written straight to the fields, whereas the other placing functions go through setPosition.
    element->x = offset.x;
    element->y = offset.y;
}

void Image::setElementPositionAligned(BaseElement* element, ResourceId a, int8_t alignmentA, ResourceId b,
                                      int8_t alignmentB, bool setAnchors)
{
    const Vector offset = getRelativeQuadOffsetAligned(a, alignmentA, b, alignmentB);
    element->setPosition(offset.x, offset.y);
    if (setAnchors) {
        // The offset runs from a's point to b's point, so a's alignment belongs to the parent and
        // b's to the element itself.
        element->parentAnchor = alignmentA;
        element->anchor = alignmentB;
    }
}
