#pragma once

#include "nxkit/ui/BaseElement.h"

#include <box2d/box2d.h>

#include <deque>

/// The fading strips the fingers leave while they swipe: one per touch id
/// 0-9, each point fading out over LIFETIME seconds. Pixels of the scene.
class FingerTraceSystem : public BaseElement {
public:
    static constexpr int32_t FINGER_COUNT = 10;
    static constexpr float LIFETIME = 0.2f;
    static constexpr float WIDTH = 8.0f;

    static FingerTraceSystem* create();

    const char* className() const override { return "FingerTraceSystem"; }
    void update(float delta) override;
    void draw() override;

    /// Extends the finger's trace; ids outside 0-9 are ignored.
    void addPoint(int32_t finger, const b2Vec2& point);
    /// The next point of the finger starts a new trace.
    void endTrace(int32_t finger);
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
};
