/*
 * Computes signed distances from a point to simple outlines, with one square-root length helper
 * underneath. The arc is built from circles, and the polygon from zero-width capsules along its
 * edges. starCorners fills an array that polygonDistance can take with a count of 10. No state is
 * kept between calls.
 */
#include "Shapes.h"

#include <algorithm>
#include <cmath>

namespace {

// std::hypot guards against overflow the painter's small numbers never meet, at many times the cost
float vectorLength(float x, float y)
{
    return std::sqrt(x * x + y * y);
}

}  // namespace

float circleDistance(ShapePoint p, ShapePoint centre, float radius)
{
    return vectorLength(p.x - centre.x, p.y - centre.y) - radius;
}

float roundedBoxDistance(ShapePoint p, ShapePoint centre, float hw, float hh, float radius)
{
    // A radius above a half side would turn the core box inside out; with hw 0.5, hh 0.2 and
    // radius 0.3 it drops to 0.2.
    radius = std::min({radius, hw, hh});
    const float qx = std::fabs(p.x - centre.x) - hw + radius;
    const float qy = std::fabs(p.y - centre.y) - hh + radius;
    const float outside = vectorLength(std::max(qx, 0.0f), std::max(qy, 0.0f));
    return outside + std::min(std::max(qx, qy), 0.0f) - radius;
}

float capsuleDistance(ShapePoint p, ShapePoint a, ShapePoint b, float width)
{
    const float bx = b.x - a.x, by = b.y - a.y;
    const float px = p.x - a.x, py = p.y - a.y;
    const float length = bx * bx + by * by;
    // The length is squared, which makes the quotient a fraction along the segment. When a equals
    // b it stays 0 and the shape is a disc about a.
    const float t = length > 0.0f ? std::clamp((px * bx + py * by) / length, 0.0f, 1.0f) : 0.0f;
    return vectorLength(px - bx * t, py - by * t) - width / 2.0f;
}

float polygonDistance(ShapePoint p, const ShapePoint* corners, int count)
{
    float nearest = 1e9f;
    bool inside = false;
    // j trails i and starts at the last corner, so the closing edge is measured too.
    for (int i = 0, j = count - 1; i < count; j = i++) {
        const ShapePoint a = corners[j], b = corners[i];
        nearest = std::min(nearest, capsuleDistance(p, a, b, 0.0f));
        // even-odd crossing of a ray to the right
        if ((b.y > p.y) != (a.y > p.y) && p.x < (a.x - b.x) * (p.y - b.y) / (a.y - b.y) + b.x)
            inside = !inside;
    }
    return inside ? -nearest : nearest;
}

float arcDistance(ShapePoint p, ShapePoint centre, float radius, float thickness, float side)
{
    const float ring = std::fabs(circleDistance(p, centre, radius)) - thickness / 2.0f;
    if ((p.y - centre.y) * side >= 0.0f)
        return ring;
    // beyond the half: the distance to the nearer round end
    const ShapePoint left{centre.x - radius, centre.y}, right{centre.x + radius, centre.y};
    return std::min(circleDistance(p, left, thickness / 2.0f), circleDistance(p, right, thickness / 2.0f));
}

void starCorners(ShapePoint centre, float r, ShapePoint out[10])
{
    for (int i = 0; i < 10; ++i) {
        const float angle = static_cast<float>(M_PI) * (i / 5.0f - 0.5f);
        // Even corners are the tips, odd ones the notches; corner 0 lies at minus a quarter turn,
        // towards smaller y.
        const float radius = i % 2 == 0 ? r : r * 0.45f;
        out[i] = {centre.x + radius * std::cos(angle), centre.y + radius * std::sin(angle)};
    }
}
