/*
 * Drives a small tree of screens through child activation, pending child paths and overlays,
 * calling update() and draw() by hand in place of a frame loop. The tests step update() between
 * asking for a switch and checking it, so that the transition can finish. One test also reads
 * pixels back, which is why the fixture sets up a GL context and a screen of the same size as its
 * drawable.
 */
#include "game/shell/view/Mok2View.h"

#include "nxkit/core/Services.h"
#include "nxkit/core/ZAutoreleasePool.h"
#include "nxkit/platform/host/HeadlessGL.h"
#include "nxkit/ui/GLES2State.h"
#include "nxkit/ui/RectangleElement.h"
#include "nxkit/ui/TextureRebindingTracker.h"
#include "nxkit/ui/TransformStack.h"
#include "nxkit/ui/ScreenSizeMgr.h"
#include "nxkit/ui/ViewTransitionInterface.h"
#include "tests/ui/render/WidgetRenderSupport.h"

#include <GLES2/gl2.h>
#include <gtest/gtest.h>

#include <memory>

namespace {

class Mok2ViewTest : public testing::Test {
protected:
    void SetUp() override
    {
        // Static, so one context is made on first use and serves the later tests too.
        static std::unique_ptr<GLContext> context = createHeadlessGLContext(64, 64);
        ASSERT_NE(context, nullptr) << "no GL context";
        GLES2State::install();
        ScreenSizeMgr::setScreenSize(64, 64);
        ScreenSizeMgr::setDrawableSize(64, 64);
        // screen() returns an autoreleased view, so the fixture takes its own reference and gives
        // it up in TearDown before the drain.
        parent = screen(nullptr);
        parent->retain();
    }

    void TearDown() override
    {
        parent->release();
        ZAutoreleasePool::drain();
    }

    /// An initialised screen, added to the view at the index when one is given.
    static Mok2View* screen(View* under, int32_t index = -1)
    {
        auto* view = new Mok2View();
        view->initWithParent(under);
        view->autorelease();
        if (under)
            under->addChildViewWithIndex(view, index);
        return view;
    }

    Mok2View* parent = nullptr;
};

} // namespace

// While the switch is pending, a transition that draws nothing takes the place of the view's own,
// which is parked as the saved one. The update that completes the switch puts it back and clears
// the saved slot.
TEST_F(Mok2ViewTest, AnImmediateActivationGivesTheViewItsOwnTransitionBack)
{
    screen(parent, 0);
    ViewTransitionInterface* own = parent->transition;
    parent->activateChildImmediately(0);
    EXPECT_STREQ(parent->transition->className(), "NoDrawLegacyImmediateTransition");
    parent->update(0.016f);
    EXPECT_EQ(parent->getActiveChildView(), parent->getChildView(0));
    EXPECT_EQ(parent->transition, own);
    EXPECT_EQ(parent->getSavedTransition(), nullptr);
}

TEST_F(Mok2ViewTest, NestedImmediateActivationsKeepTheFirstSavedTransition)
{
    screen(parent, 0);
    screen(parent, 1);
    ViewTransitionInterface* own = parent->transition;
    parent->activateChildImmediately(0);
    // The temporary transition is already installed here. Saving the current one again would
    // overwrite the view's own, and the update would restore the wrong one.
    parent->activateChildImmediately(1);
    parent->update(0.016f);
    EXPECT_EQ(parent->getActiveChildView(), parent->getChildView(1));
    ASSERT_EQ(parent->transition, own) << "the view lost its own transition for good";
    EXPECT_STRNE(parent->transition->className(), "NoDrawLegacyImmediateTransition");
}

TEST_F(Mok2ViewTest, APendingPathOpensOneNestedScreenPerLevel)
{
    Mok2View* packs = screen(parent, 2);
    screen(packs, 0);
    // The first index is used here and the rest goes to the child at once: parent takes 2 and
    // packs holds {0} before any update. Each update then opens one level.
    parent->runPendingChildSwitch({2, 0});
    EXPECT_EQ(packs->pendingChildPath, std::vector<int32_t>{0});
    parent->update(0.016f);
    EXPECT_EQ(parent->getActiveChildView(), packs);
    parent->update(0.016f);
    EXPECT_EQ(packs->getActiveChildView(), packs->getChildView(0));
    EXPECT_TRUE(packs->pendingChildPath.empty());
}

TEST_F(Mok2ViewTest, AnEmptyPathOrAMissingChildChangesNothing)
{
    parent->runPendingChildSwitch({});
    EXPECT_EQ(parent->getSavedTransition(), nullptr);
    // Child 5 does not exist, so the remaining {1} has nowhere to go and no child becomes active.
    parent->runPendingChildSwitch({5, 1});
    parent->update(0.016f);
    EXPECT_EQ(parent->getActiveChildView(), nullptr);
}

TEST_F(Mok2ViewTest, AnOverlayFreezesTheScreenUntilItMarksItselfForRemoval)
{
    Mok2View* child = screen(parent, 0);
    parent->activateChild(0);
    parent->update(0.016f);
    BaseElement* overlay = BaseElement::create();
    parent->showOverlay(overlay);
    EXPECT_EQ(parent->getOverlay(), overlay);
    overlay->markedForRemoval = true;
    parent->update(0.016f);
    EXPECT_EQ(parent->getOverlay(), nullptr);
    EXPECT_EQ(parent->getActiveChildView(), child);
    EXPECT_STREQ(parent->className(), "Mok2View");
}

// The frozen screen under an overlay is drawn from a render target; a screen that never shows an overlay makes none.
TEST_F(Mok2ViewTest, TheSnapshotTargetComesWithTheFirstOverlayAndHoldsTheFrozenScreen)
{
    const auto tracker = std::make_shared<TextureRebindingTracker>();
    NX3::Services::instance()->set<TextureRebindingTracker>(tracker);
    Mok2View* shown = screen(nullptr);
    shown->retain();
    RectangleElement* fill = solid(64, 64, RGBAColor{0.0f, 0.0f, 1.0f, 1.0f});
    shown->addChild(fill);
    // draw() is called directly, so the GL state and the transform are first set to values that
    // earlier tests can't disturb.
    glViewport(0, 0, 64, 64);
    TransformStack::instance.reset();
    glDisable(GL_SCISSOR_TEST);
    glDisable(GL_STENCIL_TEST);
    glClearColor(0.0f, 0.0f, 0.0f, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT);
    shown->draw();
    EXPECT_EQ(tracker->count(), 0) << "no render target before an overlay";
    EXPECT_EQ(readPixel(32, 32).b, 255);

    // a green overlay over the left half: the first frame shows only the snapshot
    RectangleElement* overlay = solid(32, 64, RGBAColor{0.0f, 1.0f, 0.0f, 1.0f});
    shown->showOverlay(overlay);
    glClear(GL_COLOR_BUFFER_BIT);
    shown->draw();
    EXPECT_EQ(tracker->count(), 1);
    EXPECT_EQ(readPixel(16, 32).b, 255) << "no overlay in the snapshot's frame";
    EXPECT_EQ(readPixel(16, 32).g, 0) << "no overlay in the snapshot's frame";
    // the screen changes under the overlay, and the frozen picture stays
    fill->rectColor = RGBAColor{1.0f, 0.0f, 0.0f, 1.0f};
    glClear(GL_COLOR_BUFFER_BIT);
    shown->draw();
    // x 48 lies right of the 32-wide overlay and shows the frozen screen: blue from the snapshot,
    // not the red the fill has now.
    const Pixel frozen = readPixel(48, 32);
    EXPECT_EQ(frozen.b, 255);
    EXPECT_EQ(frozen.r, 0);
    EXPECT_EQ(readPixel(16, 32).g, 255) << "the overlay from the second frame on";
    // The view has to be gone before the count is read, since its render target goes with it and
    // takes the count from 1 to 0.
    shown->release();
    ZAutoreleasePool::drain();
    EXPECT_EQ(tracker->count(), 0);
    NX3::Services::instance()->set<TextureRebindingTracker>(nullptr);
}
