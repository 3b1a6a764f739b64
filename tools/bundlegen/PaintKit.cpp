#include "PaintKit.h"

#include <cmath>
#include <vector>

namespace paint {

float coverageAt(float pixels)
{
    return std::clamp(0.5f - pixels, 0.0f, 1.0f);
}

void fillShape(const Frame& f, const Distance& distance, uint32_t rgba, int top)
{
    if ((rgba & 0xFF) == 0)
        return;
    eachPixel(
        f, distance,
        [&](int x, int y, float d, ShapePoint) {
            if (d < 0.5f)
                f.image.over(x, y, rgba, coverageAt(d));
        },
        top);
}

/// A shape with a darker rim (`edge` pixels wide, by default a share of the quad's shorter side) and, when `lit`, a
/// soft light on its upper part; one distance per pixel for the three.
void solid(const Frame& f, const Distance& distance, uint32_t rgba, bool lit, float edge)
{
    const uint32_t rim = shade(rgba, 0.6f);
    const uint32_t light = lit ? 0xFFFFFF00 | ((rgba & 0xFF) * 70 / 255) : 0;
    if (edge < 0.0f)
        edge = kEdge * f.scale;
    eachPixel(f, distance, [&](int x, int y, float d, ShapePoint p) {
        if (d >= 0.5f)
            return;
        f.image.over(x, y, rim, coverageAt(d));
        f.image.over(x, y, rgba, coverageAt(d + edge));
        f.image.over(x, y, light, coverageAt(std::max(d + 2 * edge, (p.y + 0.3f) * f.scale)));
    });
}

/// White on a dark face, a dark shade of the face on a light one.
uint32_t pictogramColourOn(uint32_t face)
{
    const int luma = (299 * (face >> 24) + 587 * ((face >> 16) & 0xFF) + 114 * ((face >> 8) & 0xFF)) / 1000;
    return luma > 170 ? (shade(face, 0.35f) | 0xFF) : 0xFFFFFFFF;
}

/// The job's pictogram fitted in `box` over a faint shadow just below it.
void dropShadowed(const Frame& f, const PixelRect& box, uint32_t rgba, const std::u32string& measure)
{
    const int drop = std::max(1, box.h / 24);
    f.raster.drawGlyphs(f.image, {box.x, box.y + drop, box.w, box.h}, f.job.pictogram, 0x00000060, measure);
    f.raster.drawGlyphs(f.image, box, f.job.pictogram, rgba, measure);
}

/// The job's pictogram in a square of `size` times the quad's shorter side: centred, or at the left end of a wide
/// face, where it leaves the middle to the caption a screen writes on it.
void pictogram(const Frame& f, float size, uint32_t rgba)
{
    if (f.job.pictogram.empty())
        return;
    const int side = std::max(1, static_cast<int>(std::min(f.quad.w, f.quad.h) * size));
    const bool wide = f.quad.w > 2 * f.quad.h;
    const int left = wide ? f.quad.x + (f.quad.h - side) / 2 + f.quad.h / 8 : f.quad.x + (f.quad.w - side) / 2;
    dropShadowed(f, {left, f.quad.y + (f.quad.h - side) / 2, side, side}, rgba);
}

Distance box(const Frame& f, float radius)
{
    const float hw = f.hw, hh = f.hh;
    return [=](ShapePoint p) { return roundedBoxDistance(p, {0, 0}, hw, hh, radius); };
}

Distance disc(float x, float y, float r)
{
    return [=](ShapePoint p) { return circleDistance(p, {x, y}, r); };
}

Distance star(float r)
{
    ShapePoint corners[10];
    starCorners({0.0f, 0.08f}, r, corners);
    return [=](ShapePoint p) { return polygonDistance(p, corners, 10); };
}

Distance polygon(std::initializer_list<ShapePoint> corners)
{
    std::vector<ShapePoint> c(corners);
    return [c](ShapePoint p) { return polygonDistance(p, c.data(), static_cast<int>(c.size())); };
}

Distance unite(Distance a, Distance b)
{
    return [=](ShapePoint p) { return std::min(a(p), b(p)); };
}

Frame within(const Frame& f, const PixelRect& box, const PaintJob& job)
{
    const float scale = std::max(1, std::min(box.w, box.h)) / 2.0f;
    return Frame{f.image, f.raster, box, job, scale, box.w / 2.0f / scale, box.h / 2.0f / scale};
}

Frame within(const Frame& f, const PixelRect& box)
{
    return within(f, box, f.job);
}

} // namespace paint
