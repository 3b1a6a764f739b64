#pragma once

#include <box2d/box2d.h>

/// Draws the world's shapes and joints over the level for developers, in
/// fixed colours, scaled from metres to pixels.
class DebugDraw : public b2Draw {
public:
    explicit DebugDraw(float scale) : m_scale(scale) {}

    void DrawPolygon(const b2Vec2* vertices, int32 vertexCount, const b2Color& color) override;
    void DrawSolidPolygon(const b2Vec2* vertices, int32 vertexCount, const b2Color& color) override;
    void DrawCircle(const b2Vec2& center, float radius, const b2Color& color) override;
    void DrawSolidCircle(const b2Vec2& center, float radius, const b2Vec2& axis, const b2Color& color) override;
    void DrawSegment(const b2Vec2& p1, const b2Vec2& p2, const b2Color& color) override;
    void DrawTransform(const b2Transform& xf) override;
    /// A small disc of the given size in pixels.
    void DrawPoint(const b2Vec2& p, float size, const b2Color& color) override;

    float getScale() const { return m_scale; }

private:
    float m_scale = 0.0f;
};
