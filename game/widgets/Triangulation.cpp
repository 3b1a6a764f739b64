#include "game/widgets/Triangulation.h"

#include <cstddef>

namespace {

/// Corner v of u-v-w is convex and no other remaining vertex lies in the triangle.
bool isEarAt(const std::vector<Vector>& contour, const std::vector<size_t>& remaining, size_t u, size_t v, size_t w)
{
    const Vector a = contour[remaining[u]];
    const Vector b = contour[remaining[v]];
    const Vector c = contour[remaining[w]];
    if ((b.x - a.x) * (c.y - a.y) - (b.y - a.y) * (c.x - a.x) < 1e-10f)
        return false;
    for (size_t p = 0; p < remaining.size(); ++p) {
        if (p != u && p != v && p != w && isPointInTriangle(a, b, c, contour[remaining[p]]))
            return false;
    }
    return true;
}

} // namespace

float polygonSignedArea(const std::vector<Vector>& contour)
{
    float sum = 0.0f;
    const size_t n = contour.size();
    for (size_t p = n - 1, q = 0; q < n; p = q++)
        sum += contour[p].x * contour[q].y - contour[q].x * contour[p].y;
    return sum * 0.5f;
}

bool isPointInTriangle(Vector a, Vector b, Vector c, Vector p)
{
    return (c.x - b.x) * (p.y - b.y) - (c.y - b.y) * (p.x - b.x) >= 0.0f &&
           (a.x - c.x) * (p.y - c.y) - (a.y - c.y) * (p.x - c.x) >= 0.0f &&
           (b.x - a.x) * (p.y - a.y) - (b.y - a.y) * (p.x - a.x) >= 0.0f;
}

bool triangulatePolygon(const std::vector<Vector>& contour, std::vector<Vector>& triangles)
{
    const size_t n = contour.size();
    if (n < 3)
        return false;
    std::vector<size_t> remaining(n);
    const bool counterClockwise = polygonSignedArea(contour) > 0.0f;
    for (size_t i = 0; i < n; ++i)
        remaining[i] = counterClockwise ? i : n - 1 - i;

    // every corner may be tried twice before the contour counts as not simple
    size_t budget = 2 * n;
    size_t v = n - 1;
    while (remaining.size() > 2) {
        if (budget == 0)
            return false;
        --budget;
        const size_t nv = remaining.size();
        const size_t u = v < nv ? v : 0;
        v = u + 1 < nv ? u + 1 : 0;
        const size_t w = v + 1 < nv ? v + 1 : 0;
        if (!isEarAt(contour, remaining, u, v, w))
            continue;
        triangles.push_back(contour[remaining[u]]);
        triangles.push_back(contour[remaining[v]]);
        triangles.push_back(contour[remaining[w]]);
        remaining.erase(remaining.begin() + static_cast<std::ptrdiff_t>(v));
        budget = 2 * remaining.size();
    }
    return true;
}
