#include "Painter.h"

#include "Shapes.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <string_view>

namespace {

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

float coverageAt(float pixels)
{
    return std::clamp(0.5f - pixels, 0.0f, 1.0f);
}

void fillShape(const Frame& f, const Distance& distance, uint32_t rgba, int top = 0)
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
void solid(const Frame& f, const Distance& distance, uint32_t rgba, bool lit = true, float edge = -1.0f)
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
void dropShadowed(const Frame& f, const PixelRect& box, uint32_t rgba, const std::u32string& measure = {})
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

// --- the shapes, one function each ---

// faces stay flat to their edge: a look at any point off the pictogram finds the button's own colour
void paintFace(const Frame& f)
{
    fillShape(f, box(f, 0.55f), f.job.colour);
    pictogram(f, 0.6f, pictogramColourOn(f.job.colour));
}

void paintPanel(const Frame& f)
{
    fillShape(f, box(f, 0.2f), f.job.colour);
    pictogram(f, 0.6f, pictogramColourOn(f.job.colour));
}

// a language's tile: every name two letters of one size on one line, however wide its letters or deep its J
void paintFlag(const Frame& f)
{
    fillShape(f, box(f, 0.2f), f.job.colour);
    const PixelRect& q = f.quad;
    dropShadowed(f, {q.x + q.w * 3 / 20, q.y + q.h / 4, q.w * 7 / 10, q.h / 2}, pictogramColourOn(f.job.colour), U"WW");
}

void paintDisc(const Frame& f)
{
    fillShape(f, disc(0, 0, 1.0f), f.job.colour);
    pictogram(f, 0.6f, pictogramColourOn(f.job.colour));
}

void paintCoin(const Frame& f)
{
    solid(f, disc(0, 0, 0.96f), f.job.colour, false);
    fillShape(f, [](ShapePoint p) { return std::fabs(circleDistance(p, {0, 0}, 0.62f)) - 0.06f; }, shade(f.job.colour, 0.75f));
}

void paintRing(const Frame& f)
{
    fillShape(f, [](ShapePoint p) { return std::fabs(circleDistance(p, {0, 0}, 0.85f)) - 0.15f; }, f.job.colour);
}

void paintStar(const Frame& f)
{
    solid(f, star(1.0f), f.job.colour);
}

void paintEmptyStar(const Frame& f)
{
    const Distance outer = star(1.0f);
    fillShape(f, [&](ShapePoint p) { return std::fabs(outer(p) + 0.09f) - 0.09f; }, f.job.colour);
}

void paintBolt(const Frame& f)
{
    solid(f, polygon({{0.25f, -0.95f}, {-0.55f, 0.12f}, {-0.02f, 0.12f}, {-0.25f, 0.95f}, {0.55f, -0.15f}, {0.04f, -0.15f}}),
          f.job.colour);
}

void paintHeart(const Frame& f)
{
    solid(f, unite(unite(disc(-0.42f, -0.3f, 0.48f), disc(0.42f, -0.3f, 0.48f)),
                   polygon({{-0.88f, -0.15f}, {0.88f, -0.15f}, {0.0f, 0.9f}})),
          f.job.colour);
}

void paintLock(const Frame& f)
{
    fillShape(f, [](ShapePoint p) { return arcDistance(p, {0, -0.35f}, 0.42f, 0.18f, -1.0f); }, f.job.colour2);
    fillShape(f, [](ShapePoint p) { return capsuleDistance(p, {-0.42f, -0.35f}, {-0.42f, -0.1f}, 0.18f); }, f.job.colour2);
    fillShape(f, [](ShapePoint p) { return capsuleDistance(p, {0.42f, -0.35f}, {0.42f, -0.1f}, 0.18f); }, f.job.colour2);
    solid(f, [](ShapePoint p) { return roundedBoxDistance(p, {0, 0.3f}, 0.72f, 0.6f, 0.15f); }, f.job.colour, false);
}

void paintGift(const Frame& f)
{
    solid(f, [](ShapePoint p) { return roundedBoxDistance(p, {0, 0.2f}, 0.8f, 0.72f, 0.1f); }, f.job.colour);
    fillShape(f, [](ShapePoint p) { return roundedBoxDistance(p, {0, -0.15f}, 0.8f, 0.1f, 0.0f); }, f.job.colour2);
    fillShape(f, unite(disc(-0.25f, -0.62f, 0.22f), disc(0.25f, -0.62f, 0.22f)), f.job.colour2);
}

void paintChest(const Frame& f)
{
    solid(f, [](ShapePoint p) { return roundedBoxDistance(p, {0, 0.15f}, 0.92f, 0.7f, 0.18f); }, f.job.colour);
    fillShape(f, [](ShapePoint p) { return roundedBoxDistance(p, {0, -0.12f}, 0.92f, 0.07f, 0.0f); }, shade(f.job.colour, 0.55f));
    fillShape(f, [](ShapePoint p) { return roundedBoxDistance(p, {0, 0.05f}, 0.16f, 0.22f, 0.05f); }, f.job.colour2);
}

void paintMedal(const Frame& f)
{
    fillShape(f, polygon({{-0.55f, -1.0f}, {-0.2f, -1.0f}, {0.1f, -0.2f}, {-0.25f, -0.2f}}), f.job.colour2);
    fillShape(f, polygon({{0.55f, -1.0f}, {0.2f, -1.0f}, {-0.1f, -0.2f}, {0.25f, -0.2f}}), shade(f.job.colour2, 0.8f));
    solid(f, disc(0, 0.3f, 0.66f), f.job.colour);
    const Distance inner = star(0.4f);
    fillShape(f, [&](ShapePoint p) { return inner({p.x, p.y - 0.25f}); }, shade(f.job.colour, 1.3f));
}

void paintHat(const Frame& f)
{
    solid(f, polygon({{-0.55f, 0.55f}, {-0.35f, -0.8f}, {0.35f, -0.8f}, {0.55f, 0.55f}}), f.job.colour);
    solid(f, [](ShapePoint p) { return roundedBoxDistance(p, {0, 0.62f}, 0.95f, 0.18f, 0.15f); }, f.job.colour2);
}

/// A round sweet whose wrapper's ends reach the quad's sides.
void paintCandy(const Frame& f)
{
    const float w = f.hw;
    solid(f, polygon({{-w, -0.45f}, {-0.4f, 0.0f}, {-w, 0.45f}}), f.job.colour2);
    solid(f, polygon({{w, -0.45f}, {0.4f, 0.0f}, {w, 0.45f}}), f.job.colour2);
    solid(f, disc(0, 0, 0.55f), f.job.colour, false);
}

/// The level's candy: a round sweet with a light band near its rim; round all through, so it reads the same
/// however the candy turns.
void paintSweet(const Frame& f)
{
    solid(f, disc(0, 0, 0.96f), f.job.colour, false);
    fillShape(f, [](ShapePoint p) { return std::fabs(circleDistance(p, {0, 0}, 0.84f)) - 0.05f; }, f.job.colour2);
}

void paintClover(const Frame& f)
{
    fillShape(f, [](ShapePoint p) { return capsuleDistance(p, {0.0f, 0.2f}, {0.25f, 0.95f}, 0.14f); }, shade(f.job.colour, 0.7f));
    solid(f, unite(unite(disc(0, -0.45f, 0.4f), disc(-0.42f, 0.05f, 0.4f)), disc(0.42f, 0.05f, 0.4f)), f.job.colour);
}

void paintFruit(const Frame& f)
{
    fillShape(f, [](ShapePoint p) { return capsuleDistance(p, {0.0f, -0.55f}, {0.1f, -0.95f}, 0.12f); }, 0x6B4A2AFF);
    solid(f, disc(0, 0.15f, 0.8f), f.job.colour);
    solid(f, [](ShapePoint p) { return circleDistance({(p.x - 0.35f) * 1.0f, (p.y + 0.7f) * 2.2f}, {0, 0}, 0.3f); },
          f.job.colour2);
}

/// A cloud: round puffs over a flat-bottomed base, as wide as the quad and at most 0.6 of that high, on its bottom
/// edge, in one soft colour over the second colour: the sky it is drawn over, which an opaque texture must hold.
void paintCloud(const Frame& f)
{
    f.image.fill(f.quad, premultipliedColour(f.job.colour2));
    const float hw = f.hw, k = std::min(f.hh, 0.6f * hw), cy = f.hh - k;
    const Distance base = [=](ShapePoint p) {
        return roundedBoxDistance(p, {0, cy + k * 0.45f}, hw * 0.96f, k * 0.5f, k * 0.5f);
    };
    const Distance puffs = unite(unite(disc(-hw * 0.45f, cy + k * 0.2f, k * 0.55f), disc(hw * 0.4f, cy + k * 0.15f, k * 0.6f)),
                                 disc(-hw * 0.05f, cy - k * 0.2f, k * 0.78f));
    fillShape(f, unite(base, puffs), f.job.colour);
}

/// A small spider hanging on its thread from the quad's top: a dark round body, bent legs and two big eyes.
void paintSpider(const Frame& f)
{
    const float hh = f.hh;
    fillShape(f, [=](ShapePoint p) { return capsuleDistance(p, {0, -hh}, {0, 0}, 0.05f); }, f.job.colour);
    for (float side : {-1.0f, 1.0f})
        for (float lift : {-0.45f, 0.0f, 0.45f}) {
            const ShapePoint hip{0, lift * 0.5f}, knee{side * 1.1f, lift - 0.35f}, foot{side * 1.5f, lift + 0.4f};
            const Distance leg = [=](ShapePoint p) {
                return std::min(capsuleDistance(p, hip, knee, 0.07f), capsuleDistance(p, knee, foot, 0.07f));
            };
            fillShape(f, leg, f.job.colour);
        }
    solid(f, disc(0, 0.1f, 0.8f), f.job.colour);
    for (float side : {-1.0f, 1.0f}) {
        fillShape(f, disc(side * 0.32f, -0.05f, 0.28f), 0xFFFFFFFF);
        fillShape(f, disc(side * 0.28f, 0.0f, 0.13f), 0x202020FF);
    }
}

/// A pictogram or a word on its own: centred in the quad however wide, since no caption shares it.
void paintGlyph(const Frame& f)
{
    if (f.job.pictogram.empty())
        return;
    const PixelRect& q = f.quad;
    const int high = std::max(1, static_cast<int>(std::min(q.w, q.h) * 0.9f));
    const int wide = std::max(1, static_cast<int>(q.w * 0.9f));
    dropShadowed(f, {q.x + (q.w - wide) / 2, q.y + (q.h - high) / 2, wide, high}, f.job.colour);
}

void paintSlash(const Frame& f)
{
    fillShape(f, [](ShapePoint p) { return capsuleDistance(p, {-0.7f, -0.7f}, {0.7f, 0.7f}, 0.22f); }, f.job.colour);
}

/// A background: the top colour down to the horizon (where the level's things stand), from there a gradient to the
/// bottom colour, a low sun and two rows of hills.
void paintSky(const Frame& f)
{
    const PixelRect& q = f.quad;
    const int horizon = q.y + q.h * 2 / 3;
    for (int y = q.y; y < q.y + q.h; ++y) {
        const float t = y < horizon ? 0.0f : static_cast<float>(y - horizon) / std::max(1, q.y + q.h - 1 - horizon);
        uint32_t rgba = 0xFF;
        for (int shift = 24; shift >= 8; shift -= 8) {
            const float a = (f.job.colour >> shift) & 0xFF, b = (f.job.colour2 >> shift) & 0xFF;
            rgba |= static_cast<uint32_t>(a + (b - a) * t + 0.5f) << shift;
        }
        for (int x = q.x; x < q.x + q.w; ++x)
            f.image.over(x, y, rgba, 1.0f);
    }
    const float hw = f.hw, hh = f.hh;
    // the sun on its own square, the hills from the horizon down: a background is the largest picture of all. The
    // sun stands below the top row, where a level's buttons would show it as a disc behind them
    const float sunRadius = 0.12f * std::min(hw, hh);
    const float sunX = q.x + q.w * 0.8f, sunY = q.y + q.h * 0.17f;
    const int sunSide = static_cast<int>(2.0f * sunRadius * f.scale) + 4;
    const PixelRect sunBox{static_cast<int>(sunX) - sunSide / 2, static_cast<int>(sunY) - sunSide / 2, sunSide, sunSide};
    const Frame sun{f.image, f.raster, sunBox, f.job, f.scale, sunSide / 2.0f / f.scale, sunSide / 2.0f / f.scale};
    const float sunCx = (sunX - (sunBox.x + sunBox.w / 2.0f)) / f.scale, sunCy = (sunY - (sunBox.y + sunBox.h / 2.0f)) / f.scale;
    fillShape(sun, disc(sunCx, sunCy, sunRadius), shade(f.job.colour, 1.45f));
    const float phase = static_cast<float>(f.job.seed % 628) / 100.0f;
    for (int row = 0; row < 2; ++row) {
        const float base = hh * (row == 0 ? 0.5f : 0.75f), height = hh * 0.1f;
        const uint32_t colour = shade(f.job.colour2, row == 0 ? 0.85f : 0.7f);
        fillShape(f, [=](ShapePoint p) { return base - height * std::sin(p.x * (2.0f + row) + phase + row) - p.y; }, colour,
                  horizon);
    }
}

/// A card drawn as one half of a mirrored pair: rounded on the left, flat and rimless at the right edge, where the
/// mirrored copy joins it without a seam.
void paintHalfPanel(const Frame& f)
{
    const float hw = f.hw, hh = f.hh;
    fillShape(f, [=](ShapePoint p) { return roundedBoxDistance(p, {0.5f, 0}, hw + 0.5f, hh, 0.3f); }, shade(f.job.colour, 0.75f));
    fillShape(f, [=](ShapePoint p) { return roundedBoxDistance(p, {0.5f, 0}, hw + 0.5f - 0.06f, hh - 0.06f, 0.26f); },
              f.job.colour);
}

/// The game's name on a rounded banner: the pictogram holds its letters.
void paintTitle(const Frame& f)
{
    solid(f, box(f, 0.45f), f.job.colour);
    const PixelRect& q = f.quad;
    const PixelRect text{q.x + q.w / 10, q.y + q.h / 5, q.w - q.w / 5, q.h - 2 * (q.h / 5)};
    const int drop = std::max(1, q.h / 30);
    f.raster.drawGlyphs(f.image, {text.x, text.y + drop, text.w, text.h}, f.job.pictogram, shade(f.job.colour2, 0.5f));
    f.raster.drawGlyphs(f.image, text, f.job.pictogram, f.job.colour2);
}

/// The intro's sign: the game's name (the pictogram) over its upper half, the plate for the line written under it
/// over its lower half, whose middle is where that line stands.
void paintSign(const Frame& f)
{
    const float hw = f.hw, hh = f.hh;
    solid(f, [=](ShapePoint p) { return roundedBoxDistance(p, {0, hh * 0.5f}, hw, hh * 0.5f, 0.35f); }, f.job.colour);
    const PixelRect& q = f.quad;
    const PixelRect upper{q.x + q.w / 10, q.y + q.h / 20, q.w - q.w / 5, q.h / 2 - q.h / 10};
    const int drop = std::max(1, q.h / 40);
    f.raster.drawGlyphs(f.image, {upper.x, upper.y + drop, upper.w, upper.h}, f.job.pictogram, shade(f.job.colour2, 0.5f));
    f.raster.drawGlyphs(f.image, upper, f.job.pictogram, f.job.colour2);
}

/// A wooden gate door with a rounded top, its planks and an iron band.
void paintDoor(const Frame& f)
{
    const float hw = f.hw, hh = f.hh;
    const Distance door = [=](ShapePoint p) { return roundedBoxDistance(p, {0, 0}, hw * 0.92f, hh * 0.96f, hw * 0.8f); };
    solid(f, door, f.job.colour, false);
    for (float x : {-hw * 0.31f, hw * 0.31f})
        fillShape(f, [=](ShapePoint p) { return std::max(std::fabs(p.x - x) - 0.03f, door(p) + 0.12f); }, shade(f.job.colour, 0.6f));
    fillShape(f, [=](ShapePoint p) { return std::max(std::fabs(p.y - hh * 0.25f) - 0.09f, door(p) + 0.1f); }, f.job.colour2);
}

/// An open gate: the door frame round a dark way through.
void paintOpenDoor(const Frame& f)
{
    const float hw = f.hw, hh = f.hh;
    fillShape(f, [=](ShapePoint p) { return roundedBoxDistance(p, {0, 0}, hw * 0.92f, hh * 0.96f, hw * 0.8f); }, f.job.colour);
    fillShape(f, [=](ShapePoint p) { return roundedBoxDistance(p, {0, 0.1f}, hw * 0.68f, hh * 0.86f, hw * 0.6f); }, f.job.colour2);
}

/// A soft round glow, brightest at its centre.
void paintGlow(const Frame& f)
{
    const uint32_t rgb = f.job.colour & 0xFFFFFF00, alpha = f.job.colour & 0xFF;
    eachPixel(f, disc(0, 0, 1.0f), [&](int x, int y, float d, ShapePoint p) {
        const float t = std::clamp(1.0f - std::sqrt(p.x * p.x + p.y * p.y), 0.0f, 1.0f);
        if (d < 0.5f)
            f.image.over(x, y, rgb | static_cast<uint32_t>(alpha * t * t), 1.0f);
    });
}

/// A burst of light: twelve soft wedges from the centre, fading towards the rim of the quad.
void paintRays(const Frame& f)
{
    constexpr float kRays = 12.0f;
    constexpr float kTurn = 6.2831853f;
    const uint32_t rgb = f.job.colour & 0xFFFFFF00, alpha = f.job.colour & 0xFF;
    eachPixel(f, disc(0, 0, 1.0f), [&](int x, int y, float d, ShapePoint p) {
        if (d >= 0.5f)
            return;
        // 0 on a wedge's middle line, 1 halfway between two wedges
        const float turns = (std::atan2(p.y, p.x) / kTurn + 0.5f) * kRays;
        const float across = std::fabs(turns - std::floor(turns) - 0.5f) * 2.0f;
        const float wedge = std::clamp((0.55f - across) * 5.0f, 0.0f, 1.0f);
        const float fade = std::clamp(1.0f - std::sqrt(p.x * p.x + p.y * p.y), 0.0f, 1.0f);
        f.image.over(x, y, rgb | static_cast<uint32_t>(alpha * wedge * fade), coverageAt(d));
    });
}

/// A round pot brimming with gold coins.
void paintPot(const Frame& f)
{
    for (float x : {-0.45f, 0.0f, 0.45f})
        solid(f, disc(x, -0.45f + std::fabs(x) * 0.3f, 0.36f), f.job.colour2, false);
    solid(f, unite(disc(0, 0.3f, 0.7f), [](ShapePoint p) { return roundedBoxDistance(p, {0, -0.25f}, 0.82f, 0.12f, 0.1f); }),
          f.job.colour);
}

/// One leaf as long as the quad is wide: two arcs meeting at its ends, a darker vein along it.
void paintLeaf(const Frame& f)
{
    const float hw = f.hw, hh = f.hh;
    const float r = (hw * hw + hh * hh) / (2.0f * hh) * 0.95f;
    solid(f, [=](ShapePoint p) { return std::max(circleDistance(p, {0, r - hh}, r), circleDistance(p, {0, hh - r}, r)); },
          f.job.colour, false);
    fillShape(f, [=](ShapePoint p) { return std::max(std::fabs(p.y) - 0.05f, std::fabs(p.x) - hw * 0.8f); },
              shade(f.job.colour, 0.7f));
}

/// Leaves gathered in a corner of a screen: three overlapping round clumps.
void paintBush(const Frame& f)
{
    solid(f, unite(unite(disc(-0.4f, 0.2f, 0.55f), disc(0.4f, 0.25f, 0.5f)), disc(0.0f, -0.3f, 0.58f)), f.job.colour);
}

/// A television set: a rounded cabinet under two aerials, the cartoon's picture drawn on its screen.
void paintTelevision(const Frame& f)
{
    const float hw = f.hw, hh = f.hh;
    for (float side : {-1.0f, 1.0f})
        fillShape(f, [=](ShapePoint p) { return capsuleDistance(p, {0, -hh + 0.3f}, {side * 0.45f, -hh + 0.06f}, 0.05f); },
                  shade(f.job.colour, 0.7f));
    solid(f, [=](ShapePoint p) { return roundedBoxDistance(p, {0, 0.15f}, hw * 0.98f, hh - 0.17f, 0.25f); }, f.job.colour);
}

/// A level's button on the map: a big round sweet with a shine, its wrapper's ends short at the sides.
void paintLevelCandy(const Frame& f)
{
    const float w = f.hw;
    solid(f, polygon({{-w, -0.6f}, {-0.5f, 0.0f}, {-w, 0.6f}}), f.job.colour2);
    solid(f, polygon({{w, -0.6f}, {0.5f, 0.0f}, {w, 0.6f}}), f.job.colour2);
    solid(f, disc(0, 0, 0.9f), f.job.colour, false);
    fillShape(f, [](ShapePoint p) { return arcDistance(p, {0, 0}, 0.6f, 0.16f, -1.0f); }, shade(f.job.colour, 1.45f));
}

/// A clock face in its colour, white inside, its hands at ten past.
void paintClock(const Frame& f)
{
    solid(f, disc(0, 0, 0.96f), f.job.colour, false);
    fillShape(f, disc(0, 0, 0.72f), 0xFFFFFFFF);
    fillShape(f, unite([](ShapePoint p) { return capsuleDistance(p, {0, 0}, {0, -0.5f}, 0.16f); },
                       [](ShapePoint p) { return capsuleDistance(p, {0, 0}, {0.36f, -0.12f}, 0.16f); }),
              f.job.colour);
}

/// The frame of a part of the quad, in the units of its own shorter half side, painting `job`.
Frame within(const Frame& f, const PixelRect& box, const PaintJob& job)
{
    const float scale = std::max(1, std::min(box.w, box.h)) / 2.0f;
    return Frame{f.image, f.raster, box, job, scale, box.w / 2.0f / scale, box.h / 2.0f / scale};
}

Frame within(const Frame& f, const PixelRect& box)
{
    return within(f, box, f.job);
}

/// A round body of the colour standing on the frame's bottom edge, with its eyes and a smile in `mouth`.
void creature(const Frame& f, uint32_t body, uint32_t mouth)
{
    const float hw = f.hw, hh = f.hh;
    const float r = std::min(hw, hh) * 0.95f;
    fillShape(f, [=](ShapePoint p) { return circleDistance({p.x, (p.y - (hh - r)) * 1.05f}, {0, 0}, r); }, body);
    const float eyeY = hh - r - r * 0.3f, eyeX = r * 0.36f, eye = r * 0.26f;
    fillShape(f, unite(disc(-eyeX, eyeY, eye), disc(eyeX, eyeY, eye)), mouth);
    fillShape(f, unite(disc(-eyeX, eyeY, eye * 0.9f), disc(eyeX, eyeY, eye * 0.9f)), 0xFFFFFFFF);
    fillShape(f, unite(disc(-eyeX + eye * 0.25f, eyeY + eye * 0.15f, eye * 0.45f), disc(eyeX - eye * 0.25f, eyeY + eye * 0.15f, eye * 0.45f)),
              0x202020FF);
    const float mouthY = hh - r + r * 0.2f;
    fillShape(f, [=](ShapePoint p) { return arcDistance(p, {0, mouthY}, r * 0.42f, 0.06f * r, 1.0f); }, mouth);
}

/// The character drawn whole in one picture: a round green body with its eyes and a smile.
void paintCreature(const Frame& f)
{
    creature(f, f.job.colour, f.job.colour2);
}

/// Two friends side by side before a globe: the game's character in the first colour, a friend in the second,
/// the globe's lines between them telling that they play apart.
void paintFriends(const Frame& f)
{
    const float hh = f.hh;
    const Distance globe = disc(0, -hh * 0.1f, hh * 0.8f);
    solid(f, globe, 0x7CC4F0FF, false);
    const uint32_t line = 0x4A90C8FF;
    fillShape(f, [=](ShapePoint p) { return std::max(std::fabs(p.y + hh * 0.1f) - 0.04f, globe(p)); }, line);
    fillShape(f, [=](ShapePoint p) {
        return std::max(std::fabs(circleDistance({p.x * 2.2f, p.y}, {0, -hh * 0.1f}, hh * 0.8f)) - 0.05f, globe(p) + 0.02f);
    }, line);
    const PixelRect& q = f.quad;
    const int side = q.h * 3 / 4;
    const PixelRect left{q.x + q.w / 2 - side - side / 10, q.y + q.h - side, side, side};
    const PixelRect right{q.x + q.w / 2 + side / 10, q.y + q.h - side, side, side};
    creature(within(f, left), f.job.colour, 0x3A1010FF);
    creature(within(f, right), f.job.colour2, 0x3A1010FF);
}

/// The built-in promotion's poster: the level's sky and hills, the character on them at the left and a gift at the
/// right, the middle of its lower edge left to the caption a screen lays there.
void paintPoster(const Frame& f)
{
    paintSky(f);
    const PixelRect& q = f.quad;
    const int side = q.h * 11 / 20;
    creature(within(f, {q.x + q.w / 14, q.y + q.h * 17 / 20 - side, side, side}), 0x5CA838FF, 0x3A1010FF);
    PaintJob gift;
    gift.colour = 0xE8503AFF;
    gift.colour2 = 0xF2C230FF;
    const int box = q.h * 2 / 5;
    paintGift(within(f, {q.x + q.w - q.w / 12 - box, q.y + q.h * 4 / 5 - box, box, box}, gift));
}

/// A pointing hand: the index finger reaches the quad's upper left (where the animation puts the touched spot),
/// the other fingers curled on the palm, a sleeve's cuff in the second colour at the wrist.
void paintHand(const Frame& f)
{
    solid(f, polygon({{0.1f, 0.95f}, {0.78f, 0.5f}, {1.0f, 0.85f}, {0.38f, 1.25f}}), f.job.colour2);
    solid(f, unite(disc(0.2f, 0.48f, 0.6f), [](ShapePoint p) { return capsuleDistance(p, {-0.1f, 0.62f}, {-0.58f, 0.15f}, 0.34f); }),
          f.job.colour);
    for (const ShapePoint knuckle : {ShapePoint{0.74f, 0.36f}, ShapePoint{0.6f, 0.04f}, ShapePoint{0.34f, -0.14f}})
        solid(f, disc(knuckle.x, knuckle.y, 0.25f), f.job.colour);
    solid(f, [](ShapePoint p) { return capsuleDistance(p, {0.05f, 0.15f}, {-0.58f, -0.88f}, 0.4f); }, f.job.colour);
}

/// A flat oval as wide and as high as the quad: a shadow on the ground.
void paintOval(const Frame& f)
{
    const float hw = f.hw, hh = f.hh;
    fillShape(f, [=](ShapePoint p) { return circleDistance({p.x / hw, p.y / hh}, {0, 0}, 0.95f) * std::min(hw, hh); },
              f.job.colour);
}

/// A note card: a rounded face with a darker rim, lit from above.
void paintCard(const Frame& f)
{
    solid(f, box(f, 0.4f), f.job.colour);
}

/// A switch's knob: a lit pill 0.8 of the quad wide, as far as the knob's centre stops from the track's ends, so at
/// either end it stays on the track.
void paintKnob(const Frame& f)
{
    const float hw = f.hw * 0.8f, hh = f.hh * 0.9f;
    solid(f, [=](ShapePoint p) { return roundedBoxDistance(p, {0, 0}, hw, hh, hh); }, f.job.colour);
}

/// A plate or a card's face: lit from above over a darker rim, its corners a quarter of its shorter side; a long
/// plate's rim follows its length, so that a tall card's stays as thin as a strip's.
void paintPlate(const Frame& f)
{
    const float longer = std::max(f.hw, f.hh) * f.scale;
    solid(f, box(f, 0.25f), f.job.colour, true, kEdge * std::min(f.scale, 0.06f * longer));
    pictogram(f, 0.6f, pictogramColourOn(f.job.colour));
}

/// A page's corner turned up: the folded flap over the upper left half, the page going on under the lower right.
void paintFold(const Frame& f)
{
    const float hw = f.hw, hh = f.hh;
    fillShape(f, polygon({{hw, -hh}, {-hw, hh}, {-hw + 0.25f, hh}, {hw, -hh + 0.25f}}), 0x00000030);
    solid(f, polygon({{hw, -hh}, {-hw, hh}, {-hw, -hh}}), f.job.colour, false);
}

/// A grassy mound: a dome over the quad's width, flat at its bottom edge.
void paintHill(const Frame& f)
{
    const float hw = f.hw, hh = f.hh, k = std::min(hw, 2.0f * hh);
    solid(f, [=](ShapePoint p) { return circleDistance({p.x / hw, (p.y - hh) / (2.0f * hh)}, {0, 0}, 1.0f) * k; },
          f.job.colour);
}

/// The top left quarter of a tile's frame, which the screen mirrors into the other three: a rounded band round the
/// whole tile, open at the right and bottom edges where the mirrored copies go on with it.
void paintQuarterFrame(const Frame& f)
{
    const float hw = f.hw, hh = f.hh;
    solid(f, [=](ShapePoint p) {
        const float d = roundedBoxDistance(p, {hw, hh}, 2.0f * hw, 2.0f * hh, 0.35f);
        return std::max(d, -d - 0.16f);
    }, f.job.colour, false, 0.03f * f.scale);
}

/// The edge a list scrolls under: a band in its colour with a light line along its lower edge, over a shadow
/// fading down the last third of the quad.
void paintLedge(const Frame& f)
{
    const PixelRect& q = f.quad;
    const int band = q.h * 2 / 3;
    f.image.fill({q.x, q.y, q.w, band}, premultipliedColour(f.job.colour));
    f.image.fill({q.x, q.y + band - std::max(1, q.h / 12), q.w, std::max(1, q.h / 12)}, premultipliedColour(shade(f.job.colour, 1.4f)));
    for (int y = q.y + band; y < q.y + q.h; ++y) {
        const float t = 1.0f - static_cast<float>(y - q.y - band) / std::max(1, q.h - band);
        f.image.fill({q.x, y, q.w, 1}, premultipliedColour(static_cast<uint32_t>(0x60 * t)));
    }
}

/// A round-bottomed glass flask as high as the quad: its bowl on the bottom edge, a narrow neck with a lip above.
void paintFlask(const Frame& f)
{
    const float hw = f.hw, hh = f.hh, r = std::min(hw, hh);
    const Distance bowl = disc(0, hh - r, r * 0.98f);
    const Distance neck = [=](ShapePoint p) { return roundedBoxDistance(p, {0, -hh + 0.5f}, 0.3f * r, 0.5f, 0.05f); };
    const Distance lip = [=](ShapePoint p) { return roundedBoxDistance(p, {0, -hh + 0.08f}, 0.4f * r, 0.07f, 0.05f); };
    solid(f, unite(unite(bowl, neck), lip), f.job.colour);
}

/// A ribbon's right end: flat where it joins the ribbon at the left, cut into a swallowtail at the right.
void paintRibbonEnd(const Frame& f)
{
    const float hw = f.hw, hh = f.hh;
    fillShape(f, polygon({{-hw - 0.1f, -hh}, {hw, -hh}, {hw * 0.7f, 0}, {hw, hh}, {-hw - 0.1f, hh}}), f.job.colour);
}

/// A butterfly seen from above: two pairs of round wings `span` of the quad's half width out from a slim body.
void butterfly(const Frame& f, float span)
{
    const float w = f.hw * span;
    for (float side : {-1.0f, 1.0f}) {
        const float x = side * w * 0.5f;
        solid(f, unite(disc(x, -0.3f, std::min(w * 0.5f, 0.55f)), disc(x * 0.8f, 0.45f, std::min(w * 0.4f, 0.4f))),
              f.job.colour);
    }
    fillShape(f, [](ShapePoint p) { return capsuleDistance(p, {0, -0.75f}, {0, 0.8f}, 0.12f); }, f.job.colour2);
}

void paintButterfly(const Frame& f) { butterfly(f, 0.95f); }
void paintFoldingButterfly(const Frame& f) { butterfly(f, 0.5f); }

/// A popup's frame in three pieces laid one under the other: `reach` -1 the top piece (rounded at its top corners),
/// 0 the middle one a screen tiles down its height, +1 the bottom piece; flat where the pieces meet, each with the
/// same thin rim down its sides.
void popupPiece(const Frame& f, float reach)
{
    const float hw = f.hw, hh = f.hh, longer = std::max(hw, hh) * f.scale;
    const float extra = reach == 0.0f ? hh + 1.0f : 0.5f;
    const float radius = reach == 0.0f ? 0.0f : 0.4f;
    const ShapePoint centre{0, reach == 0.0f ? 0.0f : -reach * 0.5f};
    solid(f, [=](ShapePoint p) { return roundedBoxDistance(p, centre, hw, hh + extra, radius); }, f.job.colour, false,
          kEdge * std::min(f.scale, 0.06f * longer));
}

void paintPopupTop(const Frame& f) { popupPiece(f, -1.0f); }
void paintPopupMiddle(const Frame& f) { popupPiece(f, 0.0f); }
void paintPopupBottom(const Frame& f) { popupPiece(f, 1.0f); }

/// A balloon's ropes: three thin lines from close together under the balloon at the top out to the basket's rim.
void paintRopes(const Frame& f)
{
    const float hw = f.hw, hh = f.hh;
    for (float side : {-1.0f, 0.0f, 1.0f}) {
        const ShapePoint top{side * hw * 0.35f, -hh}, bottom{side * (hw - 0.06f), hh};
        fillShape(f, [=](ShapePoint p) { return capsuleDistance(p, top, bottom, 0.035f); }, f.job.colour);
    }
}

/// A frame's rim alone: a rounded band round the quad, clear inside, so whatever stands in it reads undimmed.
void paintOutline(const Frame& f)
{
    const float hw = f.hw, hh = f.hh;
    solid(f, [=](ShapePoint p) {
        const float d = roundedBoxDistance(p, {0, 0}, hw, hh, 0.3f);
        return std::max(d, -d - 0.1f);
    }, f.job.colour, false, 0.02f * f.scale);
}

/// A balloon on its string: a lit round skin over a small knot, the string down to the quad's bottom edge.
void paintBalloon(const Frame& f)
{
    const float hh = f.hh;
    fillShape(f, [=](ShapePoint p) { return capsuleDistance(p, {0, 0.3f}, {0.1f, hh}, 0.05f); }, 0x6B4A2AFF);
    solid(f, polygon({{-0.14f, 0.42f}, {0.14f, 0.42f}, {0.0f, 0.22f}}), shade(f.job.colour, 0.8f), false);
    solid(f, [](ShapePoint p) { return circleDistance({p.x, (p.y + 0.25f) * 0.88f}, {0, 0}, 0.58f); }, f.job.colour);
}

/// A horseshoe magnet open upwards, its poles' tips in the second colour.
void paintMagnet(const Frame& f)
{
    const Distance bend = [](ShapePoint p) { return arcDistance(p, {0, 0.05f}, 0.55f, 0.36f, 1.0f); };
    const Distance arms = unite([](ShapePoint p) { return capsuleDistance(p, {-0.55f, 0.05f}, {-0.55f, -0.55f}, 0.36f); },
                                [](ShapePoint p) { return capsuleDistance(p, {0.55f, 0.05f}, {0.55f, -0.55f}, 0.36f); });
    solid(f, unite(bend, arms), f.job.colour, false);
    for (float x : {-0.55f, 0.55f})
        fillShape(f, [=](ShapePoint p) { return roundedBoxDistance(p, {x, -0.62f}, 0.2f, 0.14f, 0.04f); }, f.job.colour2);
}

/// A pump's bellows: a leather body with its folds, a nozzle out to the left.
void paintPump(const Frame& f)
{
    fillShape(f, [](ShapePoint p) { return capsuleDistance(p, {-0.95f, 0.0f}, {-0.5f, 0.0f}, 0.16f); }, f.job.colour2);
    const Distance body = polygon({{-0.55f, -0.25f}, {0.8f, -0.7f}, {0.8f, 0.7f}, {-0.55f, 0.25f}});
    solid(f, body, f.job.colour, false);
    for (float x : {-0.1f, 0.35f})
        fillShape(f, [=](ShapePoint p) { return std::max(std::fabs(p.x - x) - 0.04f, body(p) + 0.06f); }, shade(f.job.colour, 0.6f));
}

/// A small helicopter: a round cabin with its window, the rotor over it and a tail out to the right.
void paintHelicopter(const Frame& f)
{
    const uint32_t dark = 0x444455FF;
    fillShape(f, [](ShapePoint p) { return capsuleDistance(p, {-0.85f, -0.7f}, {0.85f, -0.7f}, 0.1f); }, dark);
    fillShape(f, [](ShapePoint p) { return capsuleDistance(p, {0.0f, -0.7f}, {0.0f, -0.3f}, 0.1f); }, dark);
    fillShape(f, [](ShapePoint p) { return capsuleDistance(p, {0.3f, 0.15f}, {0.92f, -0.1f}, 0.16f); }, f.job.colour);
    solid(f, disc(-0.1f, 0.2f, 0.52f), f.job.colour);
    fillShape(f, disc(-0.28f, 0.1f, 0.22f), f.job.colour2);
}

/// A push button: a red dome on a grey plate.
void paintButton(const Frame& f)
{
    solid(f, [](ShapePoint p) { return std::max(circleDistance(p, {0, 0.35f}, 0.6f), p.y - 0.35f); }, f.job.colour);
    solid(f, [](ShapePoint p) { return roundedBoxDistance(p, {0, 0.5f}, 0.9f, 0.18f, 0.1f); }, f.job.colour2, false);
}

/// A goal's badge: a round face with the pictogram on its upper half and a dark plate across its lower half, where
/// the screen writes the goal's number.
void paintBadge(const Frame& f)
{
    solid(f, disc(0, 0, 0.96f), f.job.colour, false);
    fillShape(f, [](ShapePoint p) { return roundedBoxDistance(p, {0, 0.4f}, 0.68f, 0.3f, 0.12f); }, f.job.colour2);
    if (f.job.pictogram.empty())
        return;
    const PixelRect& q = f.quad;
    const int side = std::max(1, std::min(q.w, q.h) * 2 / 5);
    dropShadowed(f, {q.x + (q.w - side) / 2, q.y + q.h / 2 - side - q.h / 40, side, side}, 0xFFFFFFFF);
}

/// A thing a level forbids: its picture a little smaller, under a red ring crossed from its upper left.
void paintForbidden(const Frame& f, void (*paint)(const Frame&))
{
    const PixelRect& q = f.quad;
    const int w = q.w * 7 / 10, h = q.h * 7 / 10;
    paint(within(f, {q.x + (q.w - w) / 2, q.y + (q.h - h) / 2, w, h}));
    constexpr uint32_t kNo = 0xD8433AFF;
    fillShape(f, [](ShapePoint p) { return std::fabs(circleDistance(p, {0, 0}, 0.86f)) - 0.09f; }, kNo);
    fillShape(f, [](ShapePoint p) { return capsuleDistance(p, {-0.6f, -0.6f}, {0.6f, 0.6f}, 0.18f); }, kNo);
}

// --- the title character's parts ---

/// The character's body and head in one flat colour, so that wherever a look falls on it the character reads as itself.
void paintBody(const Frame& f)
{
    fillShape(f, box(f, 0.6f), f.job.colour);
}

void paintEyes(const Frame& f)
{
    const float x = f.hw * 0.48f, r = std::min(f.hh * 0.92f, f.hw * 0.44f);
    solid(f, unite(disc(-x, 0, r), disc(x, 0, r)), 0xFFFFFFFF);
    fillShape(f, unite(disc(-x + r * 0.2f, r * 0.15f, r * 0.45f), disc(x - r * 0.2f, r * 0.15f, r * 0.45f)), 0x202020FF);
    fillShape(f, unite(disc(-x + r * 0.05f, -r * 0.1f, r * 0.14f), disc(x - r * 0.35f, -r * 0.1f, r * 0.14f)), 0xFFFFFFFF);
}

/// Closed eyes: `side` +1 curves them down (asleep), -1 up (glad).
void closedEyes(const Frame& f, float side)
{
    const float x = f.hw * 0.48f, r = std::min(f.hh * 0.8f, f.hw * 0.36f);
    fillShape(f, unite([=](ShapePoint p) { return arcDistance(p, {-x, -side * r * 0.3f}, r, 0.16f, side); },
                       [=](ShapePoint p) { return arcDistance(p, {x, -side * r * 0.3f}, r, 0.16f, side); }),
              0x202020FF);
}

void paintShutEyes(const Frame& f) { closedEyes(f, 1.0f); }
void paintGladEyes(const Frame& f) { closedEyes(f, -1.0f); }

void paintOpenMouth(const Frame& f)
{
    const float hw = f.hw, hh = f.hh;
    solid(f, [=](ShapePoint p) { return circleDistance({p.x / hw, p.y / hh}, {0, 0}, 0.92f) * std::min(hw, hh); }, f.job.colour);
    fillShape(f, [=](ShapePoint p) { return roundedBoxDistance(p, {0, -hh * 0.6f}, hw * 0.45f, hh * 0.16f, 0.05f); }, 0xFFFFFFFF);
}

/// A mouth line: `side` +1 bends it down at the middle (a smile), -1 up (a frown).
void mouthLine(const Frame& f, float side, float width)
{
    const float r = f.hw * 0.8f;
    fillShape(f, [=](ShapePoint p) { return arcDistance(p, {0, -side * (r * 0.55f)}, r, width, side); }, f.job.colour);
}

void paintSmile(const Frame& f) { mouthLine(f, 1.0f, 0.18f); }
void paintFrown(const Frame& f) { mouthLine(f, -1.0f, 0.18f); }

void paintGrin(const Frame& f)
{
    const float hw = f.hw, hh = f.hh;
    solid(f, [=](ShapePoint p) { return std::max(circleDistance(p, {0, -hh * 0.9f}, hw * 0.95f), -p.y - hh * 0.7f); },
          f.job.colour);
    fillShape(f, [=](ShapePoint p) { return circleDistance(p, {0, hh * 0.45f}, hw * 0.35f); }, 0xE0607AFF);
}

void paintCheeks(const Frame& f)
{
    const float x = f.hw * 0.7f, r = std::min(f.hh, f.hw * 0.25f) * 0.8f;
    fillShape(f, unite(disc(-x, 0, r), disc(x, 0, r)), f.job.colour);
}

void paintTears(const Frame& f)
{
    const float x = f.hw * 0.55f;
    for (float side : {-1.0f, 1.0f})
        solid(f, unite(disc(side * x, 0.25f, 0.35f), polygon({{side * x - 0.3f, 0.1f}, {side * x + 0.3f, 0.1f}, {side * x, -0.7f}})),
              f.job.colour);
}

void paintLimb(const Frame& f)
{
    solid(f, box(f, 0.9f), f.job.colour, false);
}

/// A tiled fill: the whole quad in its colour, with a dark seam along its top and left edges where the tile repeats.
void paintTile(const Frame& f)
{
    const PixelRect& q = f.quad;
    f.image.fill(q, premultipliedColour(f.job.colour));
    f.image.fill({q.x, q.y, q.w, 1}, 0x202020FF);
    f.image.fill({q.x, q.y, 1, q.h}, 0x202020FF);
}

struct ShapeEntry {
    const char* name = nullptr;
    void (*paint)(const Frame&) = nullptr;
};

const ShapeEntry kShapes[] = {
    {"face", paintFace},     {"panel", paintPanel},         {"flag", paintFlag},         {"disc", paintDisc},        {"coin", paintCoin},
    {"ring", paintRing},     {"star", paintStar},           {"star_empty", paintEmptyStar}, {"bolt", paintBolt},
    {"heart", paintHeart},   {"lock", paintLock},           {"gift", paintGift},        {"chest", paintChest},
    {"medal", paintMedal},   {"hat", paintHat},             {"candy", paintCandy},      {"sweet", paintSweet},      {"clover", paintClover},
    {"fruit", paintFruit},   {"glyph", paintGlyph},         {"slash", paintSlash},      {"sky", paintSky},
    {"body", paintBody},     {"eyes", paintEyes},           {"eyes_shut", paintShutEyes}, {"eyes_glad", paintGladEyes}, {"mouth_open", paintOpenMouth},
    {"smile", paintSmile},   {"frown", paintFrown},         {"grin", paintGrin},        {"cheeks", paintCheeks},
    {"tears", paintTears}, {"tile", paintTile},   {"limb", paintLimb},
    {"half_panel", paintHalfPanel}, {"title", paintTitle}, {"sign", paintSign}, {"door", paintDoor}, {"door_open", paintOpenDoor},
    {"glow", paintGlow}, {"rays", paintRays}, {"pot", paintPot}, {"bush", paintBush}, {"creature", paintCreature},
    {"television", paintTelevision}, {"clock", paintClock}, {"level_candy", paintLevelCandy},
    {"cloud", paintCloud}, {"spider", paintSpider}, {"hand", paintHand}, {"oval", paintOval}, {"card", paintCard},
    {"knob", paintKnob}, {"plate", paintPlate}, {"fold", paintFold}, {"hill", paintHill},
    {"quarter_frame", paintQuarterFrame}, {"ledge", paintLedge},
    {"flask", paintFlask}, {"ribbon_end", paintRibbonEnd},
    {"butterfly", paintButterfly}, {"butterfly_folding", paintFoldingButterfly},
    {"ropes", paintRopes}, {"popup_top", paintPopupTop}, {"popup_middle", paintPopupMiddle}, {"popup_bottom", paintPopupBottom},
    {"friends", paintFriends}, {"outline", paintOutline}, {"balloon", paintBalloon}, {"magnet", paintMagnet},
    {"pump", paintPump}, {"helicopter", paintHelicopter}, {"button", paintButton}, {"badge", paintBadge}, {"poster", paintPoster}, {"leaf", paintLeaf},
};

/// A shape's name after the prefix of a forbidden thing, "no_".
constexpr std::string_view kForbidden = "no_";

const ShapeEntry* findShape(const std::string& name)
{
    for (const ShapeEntry& e : kShapes)
        if (name == e.name)
            return &e;
    return nullptr;
}

}  // namespace

uint32_t premultipliedColour(uint32_t rgba)
{
    const uint32_t a = rgba & 0xFF;
    auto channel = [&](int shift) { return (((rgba >> shift) & 0xFF) * a / 255) << shift; };
    return channel(24) | channel(16) | channel(8) | a;
}

uint32_t shade(uint32_t rgba, float factor)
{
    uint32_t out = rgba & 0xFF;
    for (int shift = 24; shift >= 8; shift -= 8) {
        const float c = static_cast<float>((rgba >> shift) & 0xFF);
        const float v = factor <= 1.0f ? c * factor : c + (255.0f - c) * (factor - 1.0f);
        out |= static_cast<uint32_t>(std::clamp(v, 0.0f, 255.0f) + 0.5f) << shift;
    }
    return out;
}

bool knownShape(const std::string& shape)
{
    return findShape(shape.starts_with(kForbidden) ? shape.substr(kForbidden.size()) : shape) != nullptr;
}

void paintQuad(RgbaImage& image, Raster& raster, const PixelRect& quad, const PaintJob& job)
{
    const bool forbidden = job.shape.starts_with(kForbidden);
    const ShapeEntry* entry = findShape(forbidden ? job.shape.substr(kForbidden.size()) : job.shape);
    if (!entry || quad.w <= 0 || quad.h <= 0)
        return;
    PaintJob shaded = job;
    if (job.pressed) {
        shaded.colour = shade(job.colour, 0.82f);
        shaded.colour2 = shade(job.colour2, 0.82f);
    }
    const float scale = std::min(quad.w, quad.h) / 2.0f;
    const Frame frame{image, raster, quad, shaded, scale, quad.w / 2.0f / scale, quad.h / 2.0f / scale};
    if (forbidden)
        paintForbidden(frame, entry->paint);
    else
        entry->paint(frame);
}
