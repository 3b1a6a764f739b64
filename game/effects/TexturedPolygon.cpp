#include "game/effects/TexturedPolygon.h"

#include "nxkit/ui/GLDrawing.h"

#include <GLES2/gl2.h>

namespace {

const RGBAColor kScratchColor = {1.0f, 1.0f, 1.0f, 0.6f};

} // namespace

TexturedPolygon* TexturedPolygon::create()
{
    auto* polygon = new TexturedPolygon();
    polygon->init();
    polygon->autorelease();
    return polygon;
}

void TexturedPolygon::addScratch(const std::vector<b2Vec2>& points, float lifetime)
{
    if (points.size() < 5)
        return;
    m_scratches.push_back({points, lifetime});
}

void TexturedPolygon::update(float delta)
{
    BaseElement::update(delta);
    for (Scratch& scratch : m_scratches)
        scratch.lifetime -= delta;
    // marks are added in order of expiry, so the expired ones lead
    while (!m_scratches.empty() && m_scratches.front().lifetime <= 0.0f)
        m_scratches.pop_front();
}

void TexturedPolygon::draw()
{
    preDraw();
    if (!m_triangles.empty()) {
        std::vector<float> points;
        points.reserve(2 * m_triangles.size());
        // element-local corners around the draw position the parent anchored us at
        for (const b2Vec2& p : m_triangles) {
            points.push_back(drawX + p.x);
            points.push_back(drawY + p.y);
        }
        drawSolidVertices(points.data(), static_cast<int32_t>(m_triangles.size()), GL_TRIANGLES, m_fill);
    }
    for (const Scratch& scratch : m_scratches) {
        for (size_t i = 1; i < scratch.points.size(); ++i) {
            const b2Vec2& a = scratch.points[i - 1];
            const b2Vec2& b = scratch.points[i];
            drawLine(drawX + a.x, drawY + a.y, drawX + b.x, drawY + b.y, kScratchColor);
        }
    }
    postDraw();
}
