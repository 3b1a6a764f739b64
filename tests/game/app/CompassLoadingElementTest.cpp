#include "game/app/CompassLoadingController.h"

#include "nxkit/core/Services.h"
#include "nxkit/core/ZAutoreleasePool.h"
#include "nxkit/platform/host/HeadlessGL.h"
#include "nxkit/ui/GLES2State.h"
#include "nxkit/ui/ScreenSizeMgr.h"
#include "nxkit/ui/TextureRebindingTracker.h"
#include "nxkit/ui/View.h"

#include <gtest/gtest.h>

#include <memory>

// The compass screen lives for the whole run but shows only between a level and the map: its screen-sized
// snapshot target is made when it is first drawn into or shown, not with the screen.
TEST(CompassLoadingElement, TheSnapshotTargetIsMadeOnFirstUse)
{
    static std::unique_ptr<GLContext> context = createHeadlessGLContext(64, 64);
    ASSERT_NE(context, nullptr) << "no GL context";
    GLES2State::install();
    ScreenSizeMgr::setScreenSize(64, 64);
    ScreenSizeMgr::setDrawableSize(64, 64);
    const auto tracker = std::make_shared<TextureRebindingTracker>();
    NX3::Services::instance()->set<TextureRebindingTracker>(tracker);
    struct Case {
        const char* name;
        bool renderFirst;
    };
    const Case kCases[] = {{"a snapshot of the screen left", true}, {"shown without a snapshot", false}};
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.name);
        CompassLoadingElement* compass = CompassLoadingElement::create();
        compass->retain();
        EXPECT_EQ(tracker->count(), 0);
        if (c.renderFirst) {
            View* left = View::create();
            compass->renderSnapshot(left);
        }
        compass->draw();
        EXPECT_EQ(tracker->count(), 1);
        compass->draw();
        EXPECT_EQ(tracker->count(), 1) << "one target for the screen's life";
        compass->release();
        ZAutoreleasePool::drain();
        EXPECT_EQ(tracker->count(), 0);
    }
    NX3::Services::instance()->set<TextureRebindingTracker>(nullptr);
}
