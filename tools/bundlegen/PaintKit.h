#pragma once

#include "Painter.h"
#include "Shapes.h"

#include <algorithm>
#include <functional>
#include <initializer_list>

// What every shape painter shares: the quad's frame in shape units and the fills drawn in it.
namespace paint {

/// The quad in shape units: the centre at 0, 0 and its shorter half side 1.
struct Frame {
    RgbaImage& image;
    Raster& raster;
    const PixelRect& quad;
    const PaintJob& job;
    float scale = 1.0f;
    float hw = 1.0f;
    float hh = 1.0f;
};

using Distance = std::function<float(ShapePoint)>;

constexpr float kEdge = 0.09f;

/// Calls paint(x, y, distance in pixels, point) for every pixel of the quad, or of the part of it from row `top`
/// down (a shape known to stay below it).
template <class Paint>
void eachPixel(const Frame& f, const Distance& distance, Paint paint, int top = 0)
{
    const PixelRect& q = f.quad;
    const float cx = q.x + q.w / 2.0f, cy = q.y + q.h / 2.0f;
    for (int y = std::max(q.y, top); y < q.y + q.h; ++y)
        for (int x = q.x; x < q.x + q.w; ++x) {
            const ShapePoint p{(x + 0.5f - cx) / f.scale, (y + 0.5f - cy) / f.scale};
            paint(x, y, distance(p) * f.scale, p);
        }
}

/// How much of a pixel a shape covers whose edge lies `pixels` from its centre.
float coverageAt(float pixels);
/// The shape in one straight RGBA colour, anti-aliased, from row `top` down.
void fillShape(const Frame& f, const Distance& distance, uint32_t rgba, int top = 0);
/// A shape with a darker rim (`edge` pixels wide, by default a share of the quad's shorter side) and, when `lit`, a
/// soft light on its upper part.
void solid(const Frame& f, const Distance& distance, uint32_t rgba, bool lit = true, float edge = -1.0f);
/// White on a dark face, a dark shade of the face on a light one.
uint32_t pictogramColourOn(uint32_t face);
/// The job's pictogram fitted in `box` over a faint shadow just below it.
void dropShadowed(const Frame& f, const PixelRect& box, uint32_t rgba, const std::u32string& measure = {});
/// The job's pictogram in a square of `size` times the quad's shorter side.
void pictogram(const Frame& f, float size, uint32_t rgba);
Distance box(const Frame& f, float radius);
Distance disc(float x, float y, float r);
Distance star(float r);
Distance polygon(std::initializer_list<ShapePoint> corners);
Distance unite(Distance a, Distance b);
/// The frame of a part of the quad, in the units of its own shorter half side, painting `job`.
Frame within(const Frame& f, const PixelRect& box, const PaintJob& job);
Frame within(const Frame& f, const PixelRect& box);

} // namespace paint
