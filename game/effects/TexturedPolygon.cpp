#include "game/effects/TexturedPolygon.h"

#include "nxkit/ui/GLDrawing.h"
#include "nxkit/ui/ImageResources.h"
#include "nxkit/ui/Texture2D.h"
#include "nxkit/ui/TransformStack.h"

#include <GLES2/gl2.h>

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
        drawFill(points);
    }
    for (const Scratch& scratch : m_scratches) {
        for (size_t i = 1; i < scratch.points.size(); ++i) {
            const b2Vec2& a = scratch.points[i - 1];
            const b2Vec2& b = scratch.points[i];
            drawLine(drawX + a.x, drawY + a.y, drawX + b.x, drawY + b.y, m_style.outline);
        }
    }
    postDraw();
}

void TexturedPolygon::drawFill(const std::vector<float>& points)
{
    const int32_t count = static_cast<int32_t>(points.size() / 2);
    Texture2D* texture = ImageResources::findTexture(m_style.fillTexture);
    // binding decodes a texture that was only registered so far
    if (texture)
        texture->bind(false);
    // a texture that could not be decoded leaves the shape in its plain colour
    if (!texture || texture->contentWidth <= 0.0f || texture->contentHeight <= 0.0f) {
        drawSolidVertices(points.data(), count, GL_TRIANGLES, m_style.fill);
        return;
    }
    // fill textures have power-of-two sides, the only ones GL ES 2.0 repeats
    texture->parameters.wrapS = GL_REPEAT;
    texture->parameters.wrapT = GL_REPEAT;
    texture->applyParameters();
    std::vector<float> coords(points.size());
    for (size_t i = 0; i + 1 < points.size(); i += 2) {
        coords[i] = points[i] / texture->contentWidth * texture->maxS;
        coords[i + 1] = points[i + 1] / texture->contentHeight * texture->maxT;
    }
    TransformStack& stack = TransformStack::instance;
    stack.pushColor(m_style.fill.r, m_style.fill.g, m_style.fill.b, m_style.fill.a);
    drawTexturedVertices(points.data(), coords.data(), count, GL_TRIANGLES, texture->glName, false);
    stack.popColor();
}
