#pragma once

#include "game/effects/PolygonStyle.h"
#include "nxkit/ui/BaseElement.h"

#include <box2d/box2d.h>

#include <deque>
#include <vector>

/// A static shape's picture: its triangles filled with the environment's texture
/// repeated, and the scratch marks of straight swipes across it until they
/// expire. Points are element-local pixels. It keeps no GL objects of its own, so a
/// lost context needs nothing but the textures' own rebinding.
class TexturedPolygon : public BaseElement {
public:
    static TexturedPolygon* create();

    const char* className() const override { return "TexturedPolygon"; }
    void update(float delta) override;
    void draw() override;

    /// Three corners a triangle.
    void setTriangles(std::vector<b2Vec2> corners) { m_triangles = std::move(corners); }
    const std::vector<b2Vec2>& getTriangles() const { return m_triangles; }
    void setStyle(const PolygonStyle& style) { m_style = style; }
    const PolygonStyle& getStyle() const { return m_style; }
    /// A mark of at least five points that lives for lifetime seconds.
    void addScratch(const std::vector<b2Vec2>& points, float lifetime);
    int32_t getScratchCount() const { return static_cast<int32_t>(m_scratches.size()); }

private:
    struct Scratch {
        std::vector<b2Vec2> points;
        float lifetime = 0.0f;
    };

    void drawFill(const std::vector<float>& points);

    std::vector<b2Vec2> m_triangles;
    PolygonStyle m_style;
    std::deque<Scratch> m_scratches;
};
