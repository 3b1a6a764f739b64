#pragma once

#include "nxkit/core/ZAutoreleasePool.h"
#include "nxkit/ui/ScreenSizeMgr.h"
#include "nxkit/ui/TransformStack.h"

#include <gtest/gtest.h>

/// The 640×960 design on a drawable of the same size, no insets, fit mode,
/// and a freshly reset transform stack. Drains the pool after each test.
class UiTest : public ::testing::Test {
protected:
    void SetUp() override { layOut(640, 960, 0, 0); }
    void TearDown() override { ZAutoreleasePool::drain(); }

    static void layOut(int32_t width, int32_t height, float insetTop, float insetBottom, int32_t mode = 0)
    {
        ScreenSizeMgr::setScreenSize(640.0f, 960.0f);
        ScreenSizeMgr::setSafeAreaInsets(insetTop, insetBottom, 0.0f, 0.0f);
        ScreenSizeMgr::setDrawableSize(width, height);
        ScreenSizeMgr::setSafeAreaMode(mode);
        TransformStack::instance.reset();
    }
};

/// One count owned by the test, so the element outlives pool drains.
template <class T>
T* retained(T* object)
{
    object->retain();
    return object;
}
