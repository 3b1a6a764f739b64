#pragma once

#include "nxkit/ui/BaseElement.h"

#include <box2d/box2d.h>

#include <deque>

class GameScene;

/// The fading strips the fingers leave while they swipe: one per touch id
/// 0-9, each point fading out over LIFETIME seconds. Pixels of the scene.
class FingerTraceSystem : public BaseElement {
public:
    static constexpr int32_t FINGER_COUNT = 10;
    static constexpr float LIFETIME = 0.2f;
    static constexpr float WIDTH = 8.0f;

    /// Swipes cut the ropes of the scene, which outlives the traces.
    static FingerTraceSystem* create(GameScene* scene = nullptr);

    const char* className() const override { return "FingerTraceSystem"; }
    void update(float delta) override;
    void draw() override;

    /// Extends the finger's trace; ids outside 0-9 are ignored.
    void addPoint(int32_t finger, const b2Vec2& point);
    /// The next point of the finger starts a new trace.
    void endTrace(int32_t finger);
    /// Every rope of the scene tests the segment (pixels); answers the ropes cut.
    /// A replay cuts through its own records, so in replay mode nothing is cut here.
    int32_t addSwipeSegment(int32_t finger, const b2Vec2& from, const b2Vec2& to);
    void setReplayMode(bool on) { m_replay = on; }
    bool isReplayMode() const { return m_replay; }
    void clear();
    /// Stopped, the traces keep fading but new points are not drawn.
    void setDrawing(bool on) { m_drawing = on; }
    bool isDrawing() const { return m_drawing; }
    int32_t getPointCount(int32_t finger) const;

private:
    struct Point {
        b2Vec2 at;
        float age;
        /// the first point of a trace joins nothing before it
        bool starts;
    };

    void drawTrace(const std::deque<Point>& points);

    std::deque<Point> m_traces[FINGER_COUNT];
    bool m_open[FINGER_COUNT] = {};
    bool m_drawing = true;
    bool m_replay = false;
    GameScene* m_scene = nullptr;
};
