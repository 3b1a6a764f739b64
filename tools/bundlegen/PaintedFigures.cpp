#include "PaintedShapes.h"

#include <cmath>
#include <vector>

// The creatures, cards, plates, popups and gadgets.
namespace paint {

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

} // namespace paint
