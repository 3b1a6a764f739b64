#include "nxkit/ui/View.h"

#include "RecordingGLState.h"
#include "RecordingView.h"
#include "UiTestSupport.h"
#include "nxkit/core/Services.h"
#include "nxkit/ui/IUiLog.h"
#include "nxkit/ui/LegacyImmediateTransition.h"
#include "nxkit/ui/RectangleElement.h"

#include <memory>

namespace {

using ViewTest = UiTest;

using Log = std::vector<std::string>;

struct Family {
    Log log;
    RecordingView* parent = nullptr;
    RecordingView* child0 = nullptr;
    RecordingView* child1 = nullptr;

    Family()
    {
        parent = RecordingView::create("parent", &log);
        child0 = RecordingView::create("child0", &log, parent);
        child1 = RecordingView::create("child1", &log, parent);
        parent->addChildView(child0);
        parent->addChildView(child1);
    }
};

TEST_F(ViewTest, ImmediateSwitchesCallTheHooksInOrder)
{
    Family f;
    EXPECT_FLOAT_EQ(f.parent->width, 640.0f);
    EXPECT_FLOAT_EQ(f.parent->height, 960.0f);
    f.parent->activateChild(0);
    f.parent->activateChild(1);
    EXPECT_EQ(f.log, (Log{"parent willActivate 0", "parent started", "child0 activated", "parent childActivated 0",
                          "parent finished", "parent willActivate 1", "parent started", "child0 deactivated",
                          "parent childDeactivated 0", "child1 activated", "parent childActivated 1",
                          "parent finished"}));
    EXPECT_EQ(f.parent->getActiveChildView(), f.child1);
    EXPECT_EQ(f.parent->getDeepestActiveView(), f.child1);
}

TEST_F(ViewTest, ActivateGoesThroughTheParentView)
{
    Family f;
    f.parent->activate();
    EXPECT_TRUE(f.log.empty());
    f.child1->activate();
    EXPECT_EQ(f.parent->getActiveChildView(), f.child1);
    EXPECT_EQ(f.log.front(), "parent willActivate 1");
    f.child1->deactivate();
    EXPECT_EQ(f.parent->getActiveChildView(), nullptr);
    EXPECT_EQ(f.parent->getActiveViewOrSelf(), f.parent);
}

TEST_F(ViewTest, ActivatingAMissingIndexLeavesNoActiveChild)
{
    Family f;
    f.parent->activateChild(0);
    f.log.clear();
    f.parent->activateChild(5);
    EXPECT_EQ(f.log, (Log{"parent willActivate 5", "parent started", "child0 deactivated", "parent childDeactivated 0",
                          "parent finished"}));
    EXPECT_EQ(f.parent->getActiveChildView(), nullptr);
}

TEST_F(ViewTest, ActiveChildIsDrawnInsteadOfTheViewsOwnElements)
{
    RecordingGLState gl;
    Family f;
    f.parent->addChild(RectangleElement::create());
    RectangleElement* childContent = RectangleElement::create();
    childContent->setPosition(7.0f, 0.0f);
    f.child0->addChild(childContent);
    f.parent->color = RGBAColor{1.0f, 1.0f, 1.0f, 0.5f};

    f.parent->activateChild(0);
    f.parent->draw();
    ASSERT_EQ(gl.quads.size(), 1u);
    EXPECT_FLOAT_EQ(gl.quads[0].quad.corners[0].x, 7.0f);
    EXPECT_FLOAT_EQ(gl.quads[0].color.a, 0.5f);
    EXPECT_EQ(TransformStack::instance.colors.size(), 1u);

    f.parent->deactivateActiveChild();
    EXPECT_EQ(f.parent->getActiveChildView(), nullptr);
    gl.quads.clear();
    f.parent->draw();
    ASSERT_EQ(gl.quads.size(), 1u);
    EXPECT_FLOAT_EQ(gl.quads[0].quad.corners[0].x, 0.0f);
}

TEST_F(ViewTest, InputIsHeldBackWhileATransitionRuns)
{
    Family f;
    f.parent->activateChild(0);
    int touches = 0;
    BaseElement* button = BaseElement::create();
    button->setSize(640.0f, 960.0f);
    button->setFlag(BaseElement::FLAG_TOUCH_HANDLERS, true);
    button->addTouchHandler(BaseElement::TOUCH_DOWN, [&touches](const NX::Touch&) { return ++touches > 0; });
    button->addTouchHandler(BaseElement::TOUCH_UP, [&touches](const NX::Touch&) { return ++touches > 0; });
    button->setKeyHandler(1, [] { return false; });
    f.child0->addChild(button);
    f.parent->draw();

    const NX::Touch touch{0, 10.0f, 10.0f};
    EXPECT_TRUE(f.parent->onTouchDown(touch));
    EXPECT_FALSE(f.parent->onKeyDown(1));
    f.parent->setTransition(LegacyImmediateTransition::create(f.parent));
    f.parent->activateChild(1);
    EXPECT_TRUE(f.parent->isTransitionActive());
    EXPECT_TRUE(f.parent->onKeyDown(1));
    EXPECT_FALSE(f.parent->onTouchDown(touch));
    EXPECT_FALSE(f.parent->onTouchUp(touch));
    EXPECT_FALSE(f.parent->onTouchMove(touch));
    EXPECT_FALSE(f.parent->onTouchCancel(touch));
    EXPECT_EQ(touches, 1);
}

TEST_F(ViewTest, FrozenActiveChildStopsTheWholeUpdate)
{
    Family f;
    f.parent->activateChild(0);
    int parentRuns = 0;
    int childRuns = 0;
    f.parent->scheduleCallback([&parentRuns] { ++parentRuns; }, 0.0f, true);
    f.child0->scheduleCallback([&childRuns] { ++childRuns; }, 0.0f, true);
    f.parent->update(0.1f);
    EXPECT_EQ(parentRuns, 0);
    EXPECT_EQ(childRuns, 1);
    f.child0->updateable = false;
    f.parent->update(0.1f);
    EXPECT_EQ(parentRuns, 0);
    EXPECT_EQ(childRuns, 1);
    f.parent->deactivateActiveChild();
    f.parent->update(0.1f);
    EXPECT_EQ(parentRuns, 1);
}

class ViewRecordingUiLog : public IUiLog {
public:
    void write(const std::string& line) override { lines.push_back(line); }
    Log lines;
};

TEST_F(ViewTest, TransitionTrailGoesToTheUiLogWhenOneIsRegistered)
{
    Family f;
    f.parent->activateChild(0);
    auto uiLog = std::make_shared<ViewRecordingUiLog>();
    NX3::Services::instance()->set<IUiLog>(uiLog);
    f.parent->activateChild(1);
    f.parent->deactivateActiveChild();
    NX3::Services::instance()->set<IUiLog>(std::shared_ptr<IUiLog>());
    f.parent->activateChild(0);
    EXPECT_EQ(uiLog->lines, (Log{"[TR START] (child0) > (child1)", "[TR END] > (child1)",
                                 "[TR START] (child1) > (parent)", "[TR END] > (parent)"}));
}

TEST_F(ViewTest, ChildViewSlots)
{
    Family f;
    EXPECT_EQ(f.parent->indexOfChildView(f.child1), 1);
    EXPECT_EQ(f.parent->indexOfChildView(nullptr), -1);
    EXPECT_EQ(f.parent->getChildView(99), nullptr);
    f.parent->removeChildView(0);
    EXPECT_EQ(f.parent->getChildView(0), nullptr);
    EXPECT_EQ(f.parent->indexOfChildView(f.child1), 1);
    f.parent->addChildViewWithIndex(f.child0, 0);
    EXPECT_EQ(f.parent->indexOfChildView(f.child0), 0);
}

// Dropping or replacing the active child makes the parent the active view again: it used to keep pointing at the
// freed child, and the next switch read it.
TEST_F(ViewTest, DroppingTheActiveChildLeavesTheParentActive)
{
    for (const bool replaced : {false, true}) {
        SCOPED_TRACE(replaced ? "replaced" : "removed");
        Family f;
        f.parent->activateChild(0);
        ASSERT_EQ(f.parent->getActiveChildView(), f.child0);
        if (replaced)
            f.parent->addChildViewWithIndex(RecordingView::create("child2", &f.log, f.parent), 0);
        else
            f.parent->removeChildView(0);
        EXPECT_EQ(f.parent->getActiveChildView(), nullptr);
        EXPECT_EQ(f.parent->getActiveViewOrSelf(), f.parent);
        f.parent->activateChild(1);
        EXPECT_EQ(f.parent->getActiveChildView(), f.child1);
    }
}

} // namespace
