#pragma once

#include "nxkit/ui/BaseElement.h"

#include <box2d/box2d.h>

#include <deque>

class GameScene;
class Texture2D;

/// The fading strips the fingers leave while they swipe: one per touch id
/// 0-9, each point fading out over LIFETIME seconds. Pixels of the scene.
/// The strip lays the traces atlas's tile pictures one a segment in turn and
/// ends in a tail picture that wears down as the oldest point ages; without
/// the atlas it is a flat white strip.
class FingerTraceSystem : public BaseElement {
public:
    static constexpr int32_t FINGER_COUNT = 10;
    static constexpr float LIFETIME = 0.2f;
    static constexpr float WIDTH = 8.0f;
    /// Quads of the traces atlas: tile_01-06, then tail_01-04.
    static constexpr int32_t FIRST_TILE_QUAD = 14;
    static constexpr int32_t TILE_COUNT = 6;
    static constexpr int32_t FIRST_TAIL_QUAD = 20;
    static constexpr int32_t TAIL_COUNT = 4;

    /// Swipes cut each rope of the scene, which outlives the traces.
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
    /// The atlas quad of the segment that ends at the finger's point-th point
    /// (oldest first), −1 for none.
    int32_t getSegmentQuad(int32_t finger, int32_t point) const;

private:
    struct Point {
        b2Vec2 at{0.0f, 0.0f};
        float age = 0.0f;
        /// the first point of a trace joins nothing before it
        bool starts = false;
        /// counts the finger's points, so a segment keeps its tile while older ones fade
        uint32_t serial = 0;
    };

    int32_t segmentQuad(const std::deque<Point>& points, size_t end) const;
    void drawTrace(const std::deque<Point>& points, Texture2D* atlas);

    std::deque<Point> m_traces[FINGER_COUNT];
    bool m_open[FINGER_COUNT] = {};
    uint32_t m_serials[FINGER_COUNT] = {};
    // the points of every finger's trace together
    int32_t m_pointCount = 0;
    bool m_drawing = true;
    bool m_replay = false;
    GameScene* m_scene = nullptr;
};
