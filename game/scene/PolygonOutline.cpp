/*
 * Turns a textual corner list into an outline in pixels and cuts that outline into triangles in
 * metres. polygonOutlineTriangles first calls polygonOutline, then runs ear clipping on the
 * result, and scales to metres last so that the geometry tests work on pixel values. Nothing is
 * kept between calls.
 */
#include "game/scene/PolygonOutline.h"

#include "game/scene/BodyDescription.h"
#include "nxkit/core/ZString.h"

#include <algorithm>
#include <cmath>

namespace {

// Twice the signed area of a, b, c: positive when c lies left of the line from a to b, zero when
// the three are collinear.
float cross(const b2Vec2& a, const b2Vec2& b, const b2Vec2& c)
{
    return (b.x - a.x) * (c.y - a.y) - (b.y - a.y) * (c.x - a.x);
}

// Expects a counter-clockwise triangle. Points on an edge count as inside, so a corner that
// touches a candidate ear blocks it.
bool insideTriangle(const b2Vec2& p, const b2Vec2& a, const b2Vec2& b, const b2Vec2& c)
{
    return cross(a, b, p) >= 0.0f && cross(b, c, p) >= 0.0f && cross(c, a, p) >= 0.0f;
}

// Ear clipping of a simple outline, counter-clockwise first; a self-crossing
// outline ends with what could be clipped.
std::vector<b2Vec2> triangulate(std::vector<b2Vec2> points)
{
    std::vector<b2Vec2> triangles;
    double area = 0.0;
    for (size_t i = 0; i < points.size(); ++i) {
        const b2Vec2& a = points[i];
        const b2Vec2& b = points[(i + 1) % points.size()];
        area += static_cast<double>(a.x) * b.y - static_cast<double>(b.x) * a.y;
    }
    // The sum is twice the signed area; a negative one means clockwise order, which the convexity
    // test below would misread.
    if (area < 0.0)
        std::reverse(points.begin(), points.end());

    size_t guard = points.size() * points.size();
    while (points.size() > 3 && guard-- > 0) {
        bool clipped = false;
        for (size_t i = 0; i < points.size() && !clipped; ++i) {
            const size_t n = points.size();
            const b2Vec2& a = points[(i + n - 1) % n];
            const b2Vec2& b = points[i];
            const b2Vec2& c = points[(i + 1) % n];
            // Skips reflex and collinear corners, so no flat triangle is cut here.
            if (cross(a, b, c) <= 0.0f)
                continue;
            bool ear = true;
            for (size_t j = 0; j < n && ear; ++j) {
                if (j != i && j != (i + n - 1) % n && j != (i + 1) % n && insideTriangle(points[j], a, b, c))
                    ear = false;
            }
            if (!ear)
                continue;
            // Copy the corners before erasing: a, b and c refer into the vector that erase shifts.
            triangles.insert(triangles.end(), {a, b, c});
            points.erase(points.begin() + static_cast<std::ptrdiff_t>(i));
            clipped = true;
        }
        if (!clipped)
            break;
    }
    if (points.size() == 3)
        triangles.insert(triangles.end(), points.begin(), points.end());
    return triangles;
}

} // namespace

std::vector<b2Vec2> polygonOutline(const ZDictionary* description)
{
    std::vector<b2Vec2> points{b2Vec2(0.0f, 0.0f)};
    ZString* text = descriptionString(description, "polygon");
    // Without a text the result is empty, not the lone implicit corner.
    if (!text)
        return {};
    ZArray<ZString>* values = text->componentsSeparatedByString(ZString::createWithCString(","));
    const int32_t count = values ? values->count() : 0;
    // An odd trailing value has no partner and is dropped. "10,0,10,5" gives (0,0), (20,0),
    // (20,10).
    for (int32_t i = 0; i + 1 < count; i += 2) {
        ZString* xText = values->objectAtIndex(i);
        ZString* yText = values->objectAtIndex(i + 1);
        const float x = xText ? xText->floatValue() : 0.0f;
        const float y = yText ? yText->floatValue() : 0.0f;
        // the missing-value rule: a corner that is not a finite number is left out
        if (!std::isfinite(x) || !std::isfinite(y))
            continue;
        points.emplace_back(2.0f * x, 2.0f * y);
    }
    ZString* normalize = descriptionString(description, "normalizeShape");
    if (normalize && normalize->isEqualToString(ZString::createWithCString("true"))) {
        b2Vec2 mean(0.0f, 0.0f);
        for (const b2Vec2& p : points)
            mean += p;
        // The implicit corner counts in the mean and keeps the divisor above zero.
        mean *= 1.0f / static_cast<float>(points.size());
        for (b2Vec2& p : points)
            p -= mean;
    }
    return points;
}

std::vector<b2Vec2> polygonOutlineTriangles(const ZDictionary* description, float, float)
{
    std::vector<b2Vec2> outline = polygonOutline(description);
    if (outline.size() < 3)
        return {};
    std::vector<b2Vec2> triangles = triangulate(outline);
    for (b2Vec2& p : triangles)
        p *= 1.0f / kPixelsPerMetre;
    return triangles;
}
