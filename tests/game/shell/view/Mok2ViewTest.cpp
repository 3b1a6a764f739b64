#include "game/shell/view/Mok2View.h"

#include "nxkit/core/ZAutoreleasePool.h"
#include "nxkit/platform/host/HeadlessGL.h"
#include "nxkit/ui/GLES2State.h"
#include "nxkit/ui/ScreenSizeMgr.h"
#include "nxkit/ui/ViewTransitionInterface.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

class Mok2ViewTest : public testing::Test {
protected:
    void SetUp() override
    {
        static std::unique_ptr<GLContext> context = createHeadlessGLContext(64, 64);
        ASSERT_NE(context, nullptr) << "no GL context";
        GLES2State::install();
        ScreenSizeMgr::setScreenSize(64, 64);
        ScreenSizeMgr::setDrawableSize(64, 64);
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
