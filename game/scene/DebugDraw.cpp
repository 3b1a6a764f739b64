/*
 * Draws Box2D's debug shapes through the GL helpers. Positions and radii arrive in metres and are
 * multiplied by the scale; the colours Box2D passes in are ignored in favour of fixed ones.
 */
#include "game/scene/DebugDraw.h"

#include "nxkit/ui/GLDrawing.h"

#include <GLES2/gl2.h>

#include <vector>

namespace {

const RGBAColor kBlue = {0.0f, 0.0f, 1.0f, 1.0f};
const RGBAColor kGreen = {0.0f, 1.0f, 0.0f, 1.0f};
const RGBAColor kRed = {1.0f, 0.0f, 0.0f, 1.0f};
const int32_t kCircleSegments = 16;

std::vector<float> scaled(const b2Vec2* vertices, int32 count, float scale)
{
    // Interleaved x and y, two floats a vertex: with a scale of 10, the vertices (1, 2) and (3, 4)
    // give 10, 20, 30, 40.
    std::vector<float> points(2 * count);
    for (int32 i = 0; i < count; ++i) {
        points[2 * i] = vertices[i].x * scale;
        points[2 * i + 1] = vertices[i].y * scale;
    }
    return points;
}

} // namespace

void DebugDraw::DrawPolygon(const b2Vec2* vertices, int32 vertexCount, const b2Color&)
{
    const std::vector<float> points = scaled(vertices, vertexCount, m_scale);
    drawPolygonOutline(points.data(), vertexCount, kBlue);
}

void DebugDraw::DrawSolidPolygon(const b2Vec2* vertices, int32 vertexCount, const b2Color&)
{
    const std::vector<float> points = scaled(vertices, vertexCount, m_scale);
    // The fill goes first, or it would cover the inner half of the outline. A fan is enough
    // because Box2D polygons are convex.
    drawSolidVertices(points.data(), vertexCount, GL_TRIANGLE_FAN, kBlue);
    drawPolygonOutline(points.data(), vertexCount, kGreen);
}

void DebugDraw::DrawCircle(const b2Vec2& center, float radius, const b2Color&)
{
    drawCircleOutline(kCircleSegments, center.x * m_scale, center.y * m_scale, radius * m_scale, kGreen);
}

void DebugDraw::DrawSolidCircle(const b2Vec2& center, float radius, const b2Vec2&, const b2Color&)
{
    drawFilledCircle(kCircleSegments, center.x * m_scale, center.y * m_scale, radius * m_scale, kGreen);
}

void DebugDraw::DrawSegment(const b2Vec2& p1, const b2Vec2& p2, const b2Color&)
{
    // Line width is GL state that outlasts the call, so it is put back to 1 afterwards.
    glLineWidth(3.0f);
    drawLine(p1.x * m_scale, p1.y * m_scale, p2.x * m_scale, p2.y * m_scale, kRed);
    glLineWidth(1.0f);
}

void DebugDraw::DrawTransform(const b2Transform&)
{
}

void DebugDraw::DrawPoint(const b2Vec2& p, float size, const b2Color&)
{
    // The size is already a diameter in pixels, so it is halved but not scaled.
    drawFilledCircle(kCircleSegments, p.x * m_scale, p.y * m_scale, 0.5f * size, kRed);
}
