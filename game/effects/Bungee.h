#pragma once

#include "nxkit/ui/BaseElement.h"

#include <box2d/box2d.h>

#include <vector>

class Rope;

/// Draws one rope: each piece a smooth flat-colour strip through the rope's
/// points. After the cut the pieces fade for FADE_TIME seconds, then the rope
/// leaves the scene. A batched drawer draws nothing itself: its batch does.
class Bungee : public BaseElement {
public:
    static constexpr float WIDTH = 6.0f;
    static constexpr float FADE_TIME = 2.0f;
    /// Curve points between two rope points.
    static constexpr int32_t SMOOTHING = 3;

    static Bungee* create(Rope* rope);

    Bungee* initWith(Rope* rope);
    const char* className() const override { return "Bungee"; }
    void update(float delta) override;
    void draw() override;

    /// Pieces told hidden stay hidden; both flags are set each call.
    void hidePieces(bool first, bool second);
    bool isPieceHidden(int32_t piece) const { return piece == 0 ? m_hideFirst : m_hideSecond; }
    /// 1 until the cut, then down to 0 over FADE_TIME.
    float getOpacity() const { return m_fade / FADE_TIME; }
    /// Null once the rope has left the scene.
    Rope* getRope() const { return m_rope; }
    /// The rope is going away.
    void forgetRope() { m_rope = nullptr; }
    void setBatched(bool on) { m_batched = on; }
    /// The visible pieces' strips as separate triangles, offset by origin (pixels).
    void appendTriangles(const b2Vec2& origin, std::vector<float>& vertices, std::vector<float>& colors) const;

    /// Points along a Catmull-Rom curve through the given points, SMOOTHING per span.
    static std::vector<b2Vec2> smooth(const std::vector<b2Vec2>& points);

private:
    Rope* m_rope = nullptr;
    bool m_hideFirst = false;
    bool m_hideSecond = false;
    bool m_batched = false;
    float m_fade = FADE_TIME;
};
