/*
 * Maps the rectangle's corners through the matrix and compares on which side of each pair of
 * opposite edges the point lies, so no inverse matrix is needed.
 */
#include "nxkit/ui/QuadHitTest.h"

#include "nxkit/core/Vector.h"

namespace {

/// (B − A) × (p − B): which side of the edge A→B the point lies on.
float cross(Vector a, Vector b, Vector p)
{
    return (b.x - a.x) * (p.y - b.y) - (p.x - b.x) * (b.y - a.y);
}

} // namespace

bool transformedRectContains(const Matrix3& transform, float left, float top, float right, float bottom, float px,
                             float py)
{
    const Vector tl = transform.transformPoint(Vector{left, top});
    const Vector tr = transform.transformPoint(Vector{right, top});
    const Vector bl = transform.transformPoint(Vector{left, bottom});
    const Vector br = transform.transformPoint(Vector{right, bottom});
    const Vector p{px, py};
    // Untransformed, with sides at 0 and 10 and a height of 10, x = 4 gives 60 and -40, between; x
    // = 12 gives -20 and -120, outside.
    const bool betweenSides = (cross(tr, br, p) > 0.0f) != (cross(tl, bl, p) > 0.0f);
    const bool betweenTopAndBottom = (cross(tl, tr, p) > 0.0f) != (cross(bl, br, p) > 0.0f);
    return betweenSides && betweenTopAndBottom;
}
