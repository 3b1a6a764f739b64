/*
 * Turns a rope's points into a smooth ribbon of triangles and times its disappearance after the
 * cut. The fade stays full while the rope is one piece and counts down in update once there are
 * two. Both draw and a batch get their geometry from appendTriangles, which smooths each visible
 * piece and widens the curve to both sides. Once m_rope is null, update and appendTriangles leave
 * the rope alone.
 */
#include "game/effects/Bungee.h"

#include "game/elements/Rope.h"
#include "nxkit/ui/GLDrawing.h"

#include <GLES2/gl2.h>

namespace {

const RGBAColor kRopeColor = {0.55f, 0.36f, 0.18f, 1.0f};

// Point between p1 and p2 for t from 0 to 1; p0 and p3 only shape the bend. At t = 0 the sum is
// exactly p1 and at t = 1 it is p2, so neighbouring spans meet.
b2Vec2 catmullRom(const b2Vec2& p0, const b2Vec2& p1, const b2Vec2& p2, const b2Vec2& p3, float t)
{
    const float t2 = t * t;
    const float t3 = t2 * t;
    return 0.5f * ((2.0f * p1) + t * (p2 - p0) + t2 * (2.0f * p0 - 5.0f * p1 + 4.0f * p2 - p3) +
                   t3 * (-1.0f * p0 + 3.0f * p1 - 3.0f * p2 + p3));
}

} // namespace

Bungee* Bungee::create(Rope* rope)
{
    auto* drawer = new Bungee();
    drawer->initWith(rope);
    drawer->autorelease();
    return drawer;
}

Bungee* Bungee::initWith(Rope* rope)
{
    BaseElement::init();
    m_rope = rope;
    return this;
}

void Bungee::update(float delta)
{
    BaseElement::update(delta);
    if (!m_rope || m_rope->getPieceCount() < 2)
        return;
    m_fade -= delta;
    if (m_fade > 0.0f)
        return;
    m_fade = 0.0f;
    Rope* rope = m_rope;
    // Cleared before the removal, so whatever removeFromScene sets off already finds getRope()
    // null.
    m_rope = nullptr;
    rope->removeFromScene();
}

void Bungee::hidePieces(bool first, bool second)
{
    m_hideFirst = first;
    m_hideSecond = second;
}

std::vector<b2Vec2> Bungee::smooth(const std::vector<b2Vec2>& points)
{
    if (points.size() < 3)
        return points;
    std::vector<b2Vec2> curve;
    const size_t last = points.size() - 1;
    for (size_t i = 0; i < last; ++i) {
        // An end point stands in for its missing neighbour: with 4 points, span 0 uses 0, 0, 1, 2
        // and span 2 uses 1, 2, 3, 3.
        const b2Vec2& p0 = points[i > 0 ? i - 1 : 0];
        const b2Vec2& p3 = points[std::min(i + 2, last)];
        for (int32_t k = 0; k < SMOOTHING; ++k)
            curve.push_back(catmullRom(p0, points[i], points[i + 1], p3,
                                       static_cast<float>(k) / static_cast<float>(SMOOTHING)));
    }
    // Spans stop short of t = 1, so the final point is added here: 4 points give 3 * 3 + 1 = 10.
    curve.push_back(points[last]);
    return curve;
}

void Bungee::appendTriangles(const b2Vec2& origin, std::vector<float>& vertices, std::vector<float>& colors) const
{
    if (!m_rope)
        return;
    const float alpha = getOpacity();
    for (int32_t piece = 0; piece < m_rope->getPieceCount(); ++piece) {
        if (isPieceHidden(piece))
            continue;
        const std::vector<b2Vec2> curve = smooth(m_rope->getPiecePoints(piece));
        // each span a quad of two triangles, its corners pushed out across the curve
        std::vector<b2Vec2> left;
        std::vector<b2Vec2> right;
        for (size_t i = 0; i < curve.size(); ++i) {
            // Taken across both neighbours, so adjoining quads share an edge and the strip bends
            // without gaps.
            const b2Vec2 along = curve[std::min(i + 1, curve.size() - 1)] - curve[i > 0 ? i - 1 : 0];
            b2Vec2 side(-along.y, along.x);
            side.Normalize();
            side *= WIDTH * 0.5f;
            left.push_back(origin + curve[i] + side);
            right.push_back(origin + curve[i] - side);
        }
        for (size_t i = 0; i + 1 < curve.size(); ++i) {
            for (const b2Vec2& p : {left[i], right[i], left[i + 1], left[i + 1], right[i], right[i + 1]}) {
                vertices.insert(vertices.end(), {p.x, p.y});
                // Premultiplied by the fade: at opacity 0.5, red 0.55 goes in as 0.275.
                colors.insert(colors.end(), {kRopeColor.r * alpha, kRopeColor.g * alpha, kRopeColor.b * alpha,
                                             kRopeColor.a * alpha});
            }
        }
    }
}

void Bungee::draw()
{
    preDraw();
    if (!m_batched) {
        std::vector<float> vertices;
        std::vector<float> colors;
        appendTriangles(b2Vec2(drawX, drawY), vertices, colors);
        if (!vertices.empty())
            drawColoredVertices(vertices.data(), colors.data(), static_cast<int32_t>(vertices.size() / 2),
                                GL_TRIANGLES);
    }
    postDraw();
}
