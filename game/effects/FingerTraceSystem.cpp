#include "game/effects/FingerTraceSystem.h"

#include "game/elements/Balloon.h"
#include "game/elements/Rope.h"
#include "game/scene/GameScene.h"
#include "nxkit/ui/GLDrawing.h"

#include <GLES2/gl2.h>

#include <vector>

FingerTraceSystem* FingerTraceSystem::create(GameScene* scene)
{
    auto* traces = new FingerTraceSystem();
    traces->init();
    traces->m_scene = scene;
    traces->autorelease();
    return traces;
}

void FingerTraceSystem::addPoint(int32_t finger, const b2Vec2& point)
{
    if (finger < 0 || finger >= FINGER_COUNT || !m_drawing)
        return;
    m_traces[finger].push_back({point, 0.0f, !m_open[finger]});
    m_open[finger] = true;
}

void FingerTraceSystem::endTrace(int32_t finger)
{
    if (finger >= 0 && finger < FINGER_COUNT)
        m_open[finger] = false;
}

int32_t FingerTraceSystem::addSwipeSegment(int32_t finger, const b2Vec2& from, const b2Vec2& to)
{
    if (finger < 0 || finger >= FINGER_COUNT || m_replay || !m_scene)
        return 0;
    int32_t cuts = 0;
    ZArray<BaseElement>* ropes = m_scene->getList(GameScene::ROPES);
    for (int32_t i = 0; ropes && i < ropes->count(); ++i) {
        auto* rope = static_cast<Rope*>(ropes->objectAtIndex(i));
        if (rope && rope->testSwipe(from.x, from.y, to.x, to.y))
            ++cuts;
    }
    // balloons pop when cut; they are not ropes cut
    ZArray<BaseElement>* balloons = m_scene->getList(GameScene::BALLOONS);
    for (int32_t i = 0; balloons && i < balloons->count(); ++i) {
        if (auto* balloon = static_cast<Balloon*>(balloons->objectAtIndex(i)))
            balloon->testSwipe(from.x, from.y, to.x, to.y);
    }
    return cuts;
}

void FingerTraceSystem::clear()
{
    for (int32_t i = 0; i < FINGER_COUNT; ++i) {
        m_traces[i].clear();
        m_open[i] = false;
    }
}

int32_t FingerTraceSystem::getPointCount(int32_t finger) const
{
    return finger >= 0 && finger < FINGER_COUNT ? static_cast<int32_t>(m_traces[finger].size()) : 0;
}

void FingerTraceSystem::update(float delta)
{
    BaseElement::update(delta);
    for (std::deque<Point>& trace : m_traces) {
        for (Point& p : trace)
            p.age += delta;
        // points are added in order, so the oldest lead
        while (!trace.empty() && trace.front().age >= LIFETIME)
            trace.pop_front();
        if (!trace.empty())
            trace.front().starts = true;
    }
}

void FingerTraceSystem::draw()
{
    preDraw();
    for (const std::deque<Point>& trace : m_traces)
        drawTrace(trace);
    postDraw();
}

void FingerTraceSystem::drawTrace(const std::deque<Point>& points)
{
    // each joined pair is a quad whose ends fade with their points' age
    std::vector<float> corners;
    std::vector<float> colors;
    for (size_t i = 1; i < points.size(); ++i) {
        const Point& a = points[i - 1];
        const Point& b = points[i];
        if (b.starts)
            continue;
        b2Vec2 side(a.at.y - b.at.y, b.at.x - a.at.x);
        if (side.Normalize() <= 0.0f)
            continue;
        side *= WIDTH * 0.5f;
        const float alphaA = 1.0f - a.age / LIFETIME;
        const float alphaB = 1.0f - b.age / LIFETIME;
        const b2Vec2 quad[6] = {a.at + side, a.at - side, b.at + side, b.at + side, a.at - side, b.at - side};
        const float alpha[6] = {alphaA, alphaA, alphaB, alphaB, alphaA, alphaB};
        for (int32_t k = 0; k < 6; ++k) {
            corners.insert(corners.end(), {drawX + quad[k].x, drawY + quad[k].y});
            colors.insert(colors.end(), {1.0f, 1.0f, 1.0f, alpha[k]});
        }
    }
    if (!corners.empty())
        drawColoredVertices(corners.data(), colors.data(), static_cast<int32_t>(corners.size() / 2), GL_TRIANGLES);
}
