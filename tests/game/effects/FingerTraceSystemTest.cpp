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
    ZAutoreleasePool::drain();
}
