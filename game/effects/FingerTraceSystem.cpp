/*
 * Keeps a queue of ageing points for each finger and draws them as fading strips. Points enter at
 * the back through addPoint, age in update and leave from the front when their time is up. Each
 * segment joins a point to the one before it unless the later one is marked as a start, which is
 * how separate swipes share one queue. Cutting is a separate path: addSwipeSegment tests ropes and
 * balloons and does not touch the traces, so a caller that wants both must call both.
 */
#include "game/effects/FingerTraceSystem.h"

#include "game/elements/Balloon.h"
#include "game/elements/Rope.h"
#include "game/scene/GameScene.h"
#include "nxbuild_generated/ResourceDefinitions.h"
#include "nxkit/ui/GLDrawing.h"
#include "nxkit/ui/ImageResources.h"
#include "nxkit/ui/Texture2D.h"

#include <GLES2/gl2.h>

#include <algorithm>
#include <vector>

namespace {

/// Two triangles from strip-ordered corners: top-left, top-right, bottom-right twice, bottom-left, top-left.
constexpr int32_t kTriangleCorners[6] = {0, 1, 3, 3, 2, 0};

} // namespace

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
    // The open flag is read before it is set below, so the first point after endTrace or clear is
    // a start and the next ones are not. Serials run on across traces; neither of those calls
    // resets them.
    m_traces[finger].push_back({point, 0.0f, !m_open[finger], m_serials[finger]++});
    ++m_pointCount;
    m_open[finger] = true;
}

void FingerTraceSystem::endTrace(int32_t finger)
{
    // Only the join is broken; the points already there stay and fade out in update.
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
        // No early exit: one swipe may cut several ropes, and each counts.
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
    // Must equal the sizes of all the queues together, as update returns early when it is 0.
    m_pointCount = 0;
}

int32_t FingerTraceSystem::getPointCount(int32_t finger) const
{
    return finger >= 0 && finger < FINGER_COUNT ? static_cast<int32_t>(m_traces[finger].size()) : 0;
}

int32_t FingerTraceSystem::getSegmentQuad(int32_t finger, int32_t point) const
{
    // Point 0 is refused too, since no segment ends at the oldest point.
    if (finger < 0 || finger >= FINGER_COUNT || point < 1 || point >= getPointCount(finger))
        return -1;
    return segmentQuad(m_traces[finger], static_cast<size_t>(point));
}

int32_t FingerTraceSystem::segmentQuad(const std::deque<Point>& points, size_t end) const
{
    const Point& a = points[end - 1];
    const Point& b = points[end];
    if (b.starts)
        return -1;
    // The oldest segment of a trace is its tail, and its older point sets the wear. Age 0.12 of
    // 0.2 s gives 0.6 * 4 = 2.4, so step 2 and quad 22.
    if (end == 1 || a.starts) {
        const int32_t worn = static_cast<int32_t>(a.age / LIFETIME * TAIL_COUNT);
        return FIRST_TAIL_QUAD + std::clamp(worn, 0, TAIL_COUNT - 1);
    }
    // Serial 8 gives 8 % 6 = 2, so quad 16. An index into the queue would shift with each point
    // dropped from the front, and the tiles would jump.
    return FIRST_TILE_QUAD + static_cast<int32_t>(b.serial % TILE_COUNT);
}

void FingerTraceSystem::update(float delta)
{
    BaseElement::update(delta);
    // most frames trace nothing, and most fingers nothing when one does
    if (m_pointCount == 0)
        return;
    for (std::deque<Point>& trace : m_traces) {
        if (trace.empty())
            continue;
        for (Point& p : trace)
            p.age += delta;
        // points are added in order, so the oldest lead
        while (!trace.empty() && trace.front().age >= LIFETIME) {
            trace.pop_front();
            --m_pointCount;
        }
        // Its predecessor may just have been dropped, so the new front has nothing left to join.
        if (!trace.empty())
            trace.front().starts = true;
    }
}

void FingerTraceSystem::draw()
{
    preDraw();
    Texture2D* atlas = ImageResources::findTexture(IMG_TRACES);
    // an atlas without the tail pictures leaves the flat strip
    if (atlas && !atlas->hasQuad(FIRST_TAIL_QUAD + TAIL_COUNT - 1))
        atlas = nullptr;
    // The draw call below receives only the texture's name, so a texture without one, or with an
    // upload pending, is bound first.
    if (atlas && (atlas->glName == Texture2D::kNoName || atlas->needsUpload))
        atlas->bind(false);
    for (const std::deque<Point>& trace : m_traces)
        drawTrace(trace, atlas);
    postDraw();
}

void FingerTraceSystem::drawTrace(const std::deque<Point>& points, Texture2D* atlas)
{
    // each joined pair is a quad whose ends fade with their points' age
    std::vector<float> corners;
    std::vector<float> colors;
    std::vector<float> texCoords;
    for (size_t i = 1; i < points.size(); ++i) {
        const int32_t quad = segmentQuad(points, i);
        if (quad < 0)
            continue;
        const Point& a = points[i - 1];
        const Point& b = points[i];
        // At right angles to the segment: from 0, 0 to 10, 0 it is 0, 10, which becomes 0, 4 at
        // half the width, so the corners lie 4 pixels to either side.
        b2Vec2 side(a.at.y - b.at.y, b.at.x - a.at.x);
        // Two points at the same place have no direction, so they give no quad.
        if (side.Normalize() <= 0.0f)
            continue;
        side *= WIDTH * 0.5f;
        const b2Vec2 quadCorners[4] = {a.at + side, a.at - side, b.at + side, b.at - side};
        // A point aged 0.05 s has alpha 0.75. Points reaching LIFETIME are dropped in update, so
        // alpha stays above 0 there.
        const float alphas[4] = {1.0f - a.age / LIFETIME, 1.0f - a.age / LIFETIME, 1.0f - b.age / LIFETIME,
                                 1.0f - b.age / LIFETIME};
        for (int32_t corner : kTriangleCorners) {
            corners.insert(corners.end(), {drawX + quadCorners[corner].x, drawY + quadCorners[corner].y});
            // the scene blends premultiplied colour, so the fade dims every channel
            const float alpha = alphas[corner];
            colors.insert(colors.end(), {alpha, alpha, alpha, alpha});
            if (atlas) {
                // The same corner number picks position, alpha and texture point, so all three
                // must keep the strip order.
                const Vector& uv = atlas->quadTexCoordsTable[quad].corners[corner];
                texCoords.insert(texCoords.end(), {uv.x, uv.y});
            }
        }
    }
    // Two floats a vertex: three joined points make two segments and 12 vertices.
    const auto count = static_cast<int32_t>(corners.size() / 2);
    if (count == 0)
        return;
    if (atlas)
        drawColoredTexturedVertices(corners.data(), colors.data(), texCoords.data(), count, atlas->glName, GL_TRIANGLES);
    else
        drawColoredVertices(corners.data(), colors.data(), count, GL_TRIANGLES);
}
