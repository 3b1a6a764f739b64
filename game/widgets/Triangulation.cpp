#include "game/widgets/Triangulation.h"

#include <algorithm>
#include <cstddef>

namespace {

bool isConvex(Vector a, Vector b, Vector c)
{
    return (b.x - a.x) * (c.y - a.y) - (b.y - a.y) * (c.x - a.x) >= 1e-10f;
}

/// The corners of the contour left to cut, and which of them are not convex: inside an ear of a
/// simple contour there lies a corner that is not convex whenever any corner lies there, so only
/// those are tested, which keeps a smooth outline of many corners quick.
class EarCorners {
public:
    EarCorners(const std::vector<Vector>& contour, bool counterClockwise)
        : m_contour(contour)
        , m_corners(contour.size())
    {
        const size_t n = contour.size();
        for (size_t i = 0; i < n; ++i)
            m_corners[i] = counterClockwise ? i : n - 1 - i;
        for (size_t i = 0; i < n; ++i)
            noteCorner(i);
    }

    size_t size() const { return m_corners.size(); }
    Vector at(size_t i) const { return m_contour[m_corners[i]]; }

    /// Corner v of u-v-w is convex and no corner that is not lies in the triangle.
    bool isEarAt(size_t u, size_t v, size_t w) const
    {
        const Vector a = at(u);
        const Vector b = at(v);
        const Vector c = at(w);
        if (!isConvex(a, b, c))
            return false;
        for (const size_t p : m_concave) {
            if (p != m_corners[u] && p != m_corners[v] && p != m_corners[w] && isPointInTriangle(a, b, c, m_contour[p]))
                return false;
        }
        return true;
    }

    /// Cuts corner v; its neighbours' convexity is looked at again.
    void cut(size_t v)
    {
        m_corners.erase(m_corners.begin() + static_cast<std::ptrdiff_t>(v));
        const size_t n = m_corners.size();
        noteCorner(v == 0 ? n - 1 : v - 1);
        noteCorner(v < n ? v : 0);
    }

private:
    void noteCorner(size_t i)
    {
        const size_t n = m_corners.size();
        const size_t corner = m_corners[i];
        const bool convex = isConvex(at(i == 0 ? n - 1 : i - 1), at(i), at(i + 1 < n ? i + 1 : 0));
        const auto found = std::find(m_concave.begin(), m_concave.end(), corner);
        if (convex && found != m_concave.end())
            m_concave.erase(found);
        else if (!convex && found == m_concave.end())
            m_concave.push_back(corner);
    }

    const std::vector<Vector>& m_contour;
    std::vector<size_t> m_corners;
    std::vector<size_t> m_concave;
};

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
    EarCorners remaining(contour, polygonSignedArea(contour) > 0.0f);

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
        if (!remaining.isEarAt(u, v, w))
            continue;
        triangles.push_back(remaining.at(u));
        triangles.push_back(remaining.at(v));
        triangles.push_back(remaining.at(w));
        remaining.cut(v);
        budget = 2 * remaining.size();
    }
    return true;
}
