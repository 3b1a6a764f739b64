#include "PaintedShapes.h"

#include <cmath>
#include <vector>

// Buttons, badges, forbidden things and the character's parts.
namespace paint {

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

} // namespace paint
