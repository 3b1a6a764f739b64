#include "PaintedShapes.h"

#include <cmath>
#include <vector>

// Faces, panels, tokens, scenery and signs.
namespace paint {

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

} // namespace paint
