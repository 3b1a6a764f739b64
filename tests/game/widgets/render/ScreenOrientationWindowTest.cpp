/*
 * Takes one headless window through a sequence of orientation modes and checks after each that
 * window size, orientation mask and layout size agree.
 */
#include "game/widgets/ScreenOrientation.h"
#include "nxkit/platform/host/GLContext.h"
#include "nxkit/platform/host/HeadlessGL.h"
#include "nxkit/platform/host/HostOrientation.h"
#include "nxkit/ui/ScreenSizeMgr.h"

#include <gtest/gtest.h>

TEST(ScreenOrientationWindow, TheHeadlessWindowTurnsToLandscapeAndBack)
{
    auto context = createHeadlessGLContext(640, 960);
    ASSERT_NE(context, nullptr);
    struct Step {
        const char* name;
        int32_t mode;
        int32_t width, height;
        uint32_t mask;
    };
    // The steps share one context, so each starts from the state the last one left. The repeated
    // landscape shows that a second request keeps 960 × 640 instead of swapping the sides again.
    const Step kSteps[] = {
        {"landscape", 1, 960, 640, 24},
        {"landscape again", 1, 960, 640, 24},
        {"portrait", 0, 640, 960, 2},
        {"an unknown mode", 7, 640, 960, 2},
    };
    for (const Step& s : kSteps) {
        SCOPED_TRACE(s.name);
        setScreenOrientation(s.mode, 0);
        EXPECT_EQ(context->width(), s.width);
        EXPECT_EQ(context->height(), s.height);
        EXPECT_EQ(NX3::Host::supportedOrientations(), s.mask);
        EXPECT_EQ(ScreenSizeMgr::designWidth, static_cast<float>(s.width)) << "the layout has the window's shape";
        EXPECT_EQ(ScreenSizeMgr::designHeight, static_cast<float>(s.height));
    }
}
