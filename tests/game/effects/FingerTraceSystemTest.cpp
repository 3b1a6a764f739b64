#include "game/effects/FingerTraceSystem.h"

#include "nxkit/core/ZAutoreleasePool.h"

#include <gtest/gtest.h>

// Points of a trace fade out after their lifetime, oldest first; fingers
// outside 0-9 leave nothing; a stopped system takes no new points.
TEST(FingerTraceSystem, PointsFadeOutPerFinger)
{
    FingerTraceSystem* traces = FingerTraceSystem::create();
    traces->addPoint(0, {10.0f, 10.0f});
    traces->update(0.1f);
    traces->addPoint(0, {20.0f, 10.0f});
    traces->addPoint(9, {30.0f, 10.0f});
    traces->addPoint(10, {40.0f, 10.0f});
    traces->addPoint(-1, {40.0f, 10.0f});
    EXPECT_EQ(traces->getPointCount(0), 2);
    EXPECT_EQ(traces->getPointCount(9), 1);
    EXPECT_EQ(traces->getPointCount(10), 0);

    traces->update(0.11f);
    EXPECT_EQ(traces->getPointCount(0), 1) << "the first point is 0.21 s old";
    traces->update(0.1f);
    EXPECT_EQ(traces->getPointCount(0), 0);

    traces->setDrawing(false);
    traces->addPoint(1, {1.0f, 1.0f});
    EXPECT_EQ(traces->getPointCount(1), 0);
    traces->setDrawing(true);
    traces->addPoint(1, {1.0f, 1.0f});
    traces->clear();
    EXPECT_EQ(traces->getPointCount(1), 0);

    // after a clear, one finger's points fade while another's newer ones stay
    traces->addPoint(2, {1.0f, 1.0f});
    traces->update(0.15f);
    traces->addPoint(3, {1.0f, 1.0f});
    traces->update(0.1f);
    EXPECT_EQ(traces->getPointCount(2), 0);
    EXPECT_EQ(traces->getPointCount(3), 1);
    traces->update(0.15f);
    EXPECT_EQ(traces->getPointCount(3), 0);
    ZAutoreleasePool::drain();
}

// Segments take the tail picture at a trace's oldest end, worn by its age, and
// the tiles in turn elsewhere; a tile stays with its segment as older points
// fade; nothing joins the last point of one trace to the next trace.
TEST(FingerTraceSystem, SegmentsTakeTheTailThenTheTiles)
{
    const int32_t tail = FingerTraceSystem::FIRST_TAIL_QUAD;
    const int32_t tile = FingerTraceSystem::FIRST_TILE_QUAD;
    FingerTraceSystem* traces = FingerTraceSystem::create();
    for (int32_t i = 0; i < 4; ++i) {
        traces->addPoint(2, {10.0f * float(i), 0.0f});
        traces->update(0.03f);
    }
    traces->endTrace(2);
    traces->addPoint(2, {0.0f, 50.0f});
    traces->addPoint(2, {20.0f, 50.0f});
    struct Row {
        const char* name;
        int32_t point;
        int32_t quad;
    };
    // the first point is 0.12 s old: 0.6 of its life, the third tail picture
    const Row rows[] = {{"no segment ends at the first point", 0, -1},
                        {"the oldest segment", 1, tail + 2},
                        {"the second segment", 2, tile + 2},
                        {"the third segment", 3, tile + 3},
                        {"a new trace starts", 4, -1},
                        {"the new trace's tail", 5, tail},
                        {"past the points", 6, -1}};
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(traces->getSegmentQuad(2, row.point), row.quad);
    }
    traces->update(0.09f);
    ASSERT_EQ(traces->getPointCount(2), 5) << "the first point is gone";
    EXPECT_EQ(traces->getSegmentQuad(2, 1), tail + 3) << "the second segment is the tail now";
    EXPECT_EQ(traces->getSegmentQuad(2, 2), tile + 3) << "the third keeps its tile";
    EXPECT_EQ(traces->getSegmentQuad(11, 1), -1);
    ZAutoreleasePool::drain();
}
