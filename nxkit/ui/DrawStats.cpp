/*
 * Estimates how many pixels a draw call touches by working out on the processor the area of its
 * triangles. Each triangle is transformed to clip space, cut against the four edges of the square
 * from -1 to 1, and measured; the sum of these shares times the viewport size gives pixels.
 * Triangles that overlap are counted each time, so the total can exceed the viewport. The counts
 * gather in one shared instance until they are reset.
 */
#include "nxkit/ui/DrawStats.h"

#include <GLES2/gl2.h>

#include <cmath>
#include <vector>

namespace {

struct Point {
    double x = 0.0;
    double y = 0.0;
};

// one edge of the clip square: keeps the points with sign * coordinate <= 1
std::vector<Point> clipToEdge(const std::vector<Point>& polygon, bool alongX, double sign)
{
    std::vector<Point> kept;
    const auto inside = [&](const Point& p) { return sign * (alongX ? p.x : p.y) <= 1.0; };
    for (size_t i = 0; i < polygon.size(); ++i) {
        const Point& a = polygon[i];
        const Point& b = polygon[(i + 1) % polygon.size()];
        if (inside(a))
            kept.push_back(a);
        if (inside(a) != inside(b)) {
            const double da = (alongX ? a.x : a.y) - sign;
            const double db = (alongX ? b.x : b.y) - sign;
            // The inside tests differ, so a and b lie on different sides of the edge and da - db
            // cannot be zero. With a.x = 0, b.x = 2 and sign 1, da is -1, db is 1 and t is 0.5,
            // which puts the new point at x = 1.
            const double t = da / (da - db);
            kept.push_back(Point{a.x + t * (b.x - a.x), a.y + t * (b.y - a.y)});
        }
    }
    return kept;
}

// the part of a clip-space triangle inside the viewport's square, in units of the square's area
double visibleArea(Point a, Point b, Point c)
{
    std::vector<Point> polygon{a, b, c};
    for (const bool alongX : {true, false}) {
        for (const double sign : {1.0, -1.0})
            polygon = clipToEdge(polygon, alongX, sign);
    }
    // The shoelace sum gives twice the area, and the square's area is 4, hence the division by 8.
    // A triangle over half the square sums to 4 or -4 by its winding and yields 0.5; a polygon
    // clipped away entirely yields 0.
    double twiceArea = 0.0;
    for (size_t i = 0; i < polygon.size(); ++i) {
        const Point& p = polygon[i];
        const Point& q = polygon[(i + 1) % polygon.size()];
        twiceArea += p.x * q.y - q.x * p.y;
    }
    return std::fabs(twiceArea) / 8.0;
}

Point clipPoint(const float* points, int32_t i, const Matrix3& m)
{
    const Vector p = m.transformPoint(Vector{points[2 * i], points[2 * i + 1]});
    return Point{p.x, p.y};
}

// the triangles' share of the viewport, counted in the order GL assembles them
double coveredShare(const float* points, int32_t count, uint32_t mode, const Matrix3& m)
{
    double share = 0.0;
    for (int32_t i = 2; i < count; ++i) {
        // Separate triangles end at points 2, 5, 8 and so on, while in strips and fans every point
        // from the third on completes one.
        if (mode == GL_TRIANGLES && i % 3 != 2)
            continue;
        const int32_t first = mode == GL_TRIANGLE_FAN ? 0 : i - 2;
        share += visibleArea(clipPoint(points, first, m), clipPoint(points, i - 1, m), clipPoint(points, i, m));
    }
    return share;
}

} // namespace

DrawStats& DrawStats::instance()
{
    static DrawStats stats;
    return stats;
}

void DrawStats::reset()
{
    draws = 0;
    pixels = 0.0;
    blendedPixels = 0.0;
}

void DrawStats::countDraw(const float* points, int32_t count, uint32_t mode, const Matrix3& transform, bool blended)
{
    if (!counting)
        return;
    ++draws;
    if (mode != GL_TRIANGLES && mode != GL_TRIANGLE_FAN && mode != GL_TRIANGLE_STRIP)
        return;
    GLint viewport[4] = {0, 0, 0, 0};
    // The viewport is read at the time of the draw, so the share is scaled by the size in force
    // for this call.
    glGetIntegerv(GL_VIEWPORT, viewport);
    const double drawn = coveredShare(points, count, mode, transform) * viewport[2] * viewport[3];
    pixels += drawn;
    if (blended)
        blendedPixels += drawn;
}
