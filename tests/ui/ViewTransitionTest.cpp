/*
 * Drives view transitions by hand through start, update and draw, and compares what they report
 * with exact lists of strings. Switch events go to the delegate's log, while the updates and draws
 * that reach the views go to a frame log. Some tests use a bare recording delegate; others install
 * the transition in a parent view, which is then the delegate itself and activates its children
 * from the reports. For the colour fade, progress decides which view is drawn and how strongly the
 * colour covers it.
 */
#include "nxkit/ui/ImmediateTransition.h"
#include "nxkit/ui/LegacyColorTransition.h"
#include "nxkit/ui/LegacyImmediateTransition.h"

#include "RecordingGLState.h"
#include "RecordingView.h"
#include "UiTestSupport.h"
#include "nxkit/ui/RectangleElement.h"

#include <cmath>

namespace {

using ViewTransitionTest = UiTest;

using Log = std::vector<std::string>;

// Null is logged as "null", so a switch from no view can be checked as text. Any other view must
// have its name set.
std::string nameOf(View* view)
{
    return view ? view->name->getUtf8String() : "null";
}

/// A delegate that only records what the transition reports.
class RecordingDelegate : public ViewTransitionDelegate {
public:
    void transitionEnteredView(View* view) override { log.push_back("entered " + nameOf(view)); }
    void transitionLeftView(View* view) override { log.push_back("left " + nameOf(view)); }
    void transitionStarted(View* from, View* to) override
    {
        log.push_back("started " + nameOf(from) + " " + nameOf(to));
    }
    void transitionFinished(View* from, View* to) override
    {
        log.push_back("finished " + nameOf(from) + " " + nameOf(to));
    }
    Log log;
};

// Both views write to one log, so the order of frames across them shows too. frames is declared
// first because members are built in declaration order and the views are given its address.
struct Views {
    Log frames;
    RecordingView* a = RecordingView::create("A", &frames);
    RecordingView* b = RecordingView::create("B", &frames);
    Views()
    {
        a->logFrames = true;
        b->logFrames = true;
    }
};

TEST_F(ViewTransitionTest, ImmediateDoesTheWholeSwitchInStart)
{
    RecordingDelegate delegate;
    Views v;
    ImmediateTransition* transition = ImmediateTransition::create(&delegate);
    transition->start(v.a, v.b);
    EXPECT_EQ(delegate.log, (Log{"started A B", "left A", "entered B", "finished A B"}));
    EXPECT_FALSE(transition->isActive());
    EXPECT_STREQ(transition->className(), "ImmediateTransition");
}

// Here start reports only itself; leaving, entering and finishing wait for the first update. That
// update is not passed on to the views: the frame log holds draws alone, although logFrames is
// set.
TEST_F(ViewTransitionTest, LegacyImmediateSwitchesOnTheNextUpdate)
{
    RecordingDelegate delegate;
    Views v;
    LegacyImmediateTransition* transition = LegacyImmediateTransition::create(&delegate);
    transition->start(v.a, v.b);
    EXPECT_TRUE(transition->isActive());
    transition->draw();
    EXPECT_EQ(v.frames, (Log{"A draw"}));
    EXPECT_EQ(delegate.log, (Log{"started A B"}));

    transition->update(0.1f);
    EXPECT_FALSE(transition->isActive());
    EXPECT_EQ(delegate.log, (Log{"started A B", "left A", "entered B", "finished A B"}));
    transition->draw();
    EXPECT_EQ(v.frames, (Log{"A draw", "B draw"}));
    transition->update(0.1f);
    EXPECT_EQ(delegate.log.size(), 4u);
}

// Once installed, this transition counts as active even without a start. Its first update finishes
// with no view to enter, so the parent logs just the finish and child 0 is no longer its active
// child.
TEST_F(ViewTransitionTest, LegacyImmediateInstalledWithoutStartEntersNothing)
{
    Log log;
    RecordingView* parent = RecordingView::create("parent", &log);
    RecordingView* child = RecordingView::create("child", &log, parent);
    parent->addChildView(child);
    parent->activateChild(0);
    log.clear();
    parent->setTransition(LegacyImmediateTransition::create(parent));
    EXPECT_TRUE(parent->isTransitionActive());
    parent->update(0.1f);
    EXPECT_EQ(log, (Log{"parent finished"}));
    EXPECT_EQ(parent->getActiveChildView(), nullptr);
}

struct FadeFrame {
    int frame;
    Log events;
};

// A step of 0.1 s would be 0.1 / 0.4 = 0.25 of the fade, but the cap makes it 0.08. Six frames
// reach 0.48; the seventh would reach 0.56, is held at 0.5 and switches the views. Six more reach
// 0.98, and the fourteenth passes 1 and finishes.
TEST_F(ViewTransitionTest, ColorFadeWithCappedStepsSwitchesAtHalfTime)
{
    RecordingDelegate delegate;
    Views v;
    LegacyColorTransition* fade = LegacyColorTransition::create(&delegate, true, 0.4f, 1.0f, 1.0f, 1.0f, 1.0f);
    EXPECT_FALSE(fade->isActive());
    fade->start(v.a, v.b);
    EXPECT_TRUE(fade->isActive());

    int switchFrame = 0;
    int finishFrame = 0;
    for (int frame = 1; frame <= 20 && fade->isActive(); ++frame) {
        SCOPED_TRACE(frame);
        const size_t before = delegate.log.size();
        fade->update(0.1f);
        // before is the index of the first entry this update added, which is "left A" in the frame
        // of the switch.
        if (delegate.log.size() > before && delegate.log[before] == "left A") {
            switchFrame = frame;
            EXPECT_FLOAT_EQ(fade->progress, 0.5f);
            EXPECT_FLOAT_EQ(fade->elapsed, 0.2f);
        }
        if (!fade->isActive()) {
            finishFrame = frame;
        } else if (frame < 7) {
            EXPECT_NEAR(fade->progress, 0.08f * frame, 1e-5f);
        }
    }
    EXPECT_EQ(switchFrame, 7);
    EXPECT_EQ(finishFrame, 14);
    EXPECT_EQ(delegate.log, (Log{"started A B", "left A", "entered B", "finished A B"}));
    // Frame 7 updates B, not A, because the switch comes before the update is passed on. Frame 14
    // updates neither, which leaves 6 + 7 entries.
    Log expectedFrames(6, "A update");
    expectedFrames.insert(expectedFrames.end(), 7, "B update");
    EXPECT_EQ(v.frames, expectedFrames);
    EXPECT_FLOAT_EQ(fade->progress, -1.0f);
}

// Without the cap, a step of 1.0 s is 2.5 times the whole fade, so one update passes both the
// middle and the end. The reports must still come in order.
TEST_F(ViewTransitionTest, ColorFadeInOneLongFrame)
{
    RecordingDelegate delegate;
    Views v;
    LegacyColorTransition* fade = LegacyColorTransition::create(&delegate, false, 0.4f, 1.0f, 1.0f, 1.0f, 1.0f);
    fade->start(v.a, v.b);
    fade->update(1.0f);
    EXPECT_EQ(delegate.log, (Log{"started A B", "left A", "entered B", "finished A B"}));
    EXPECT_TRUE(v.frames.empty());
    EXPECT_FALSE(fade->isActive());

    // an idle transition can start again; a null from view leaves nothing
    delegate.log.clear();
    fade->start(nullptr, v.a);
    fade->update(1.0f);
    EXPECT_EQ(delegate.log, (Log{"started null A", "entered A", "finished null A"}));
}

struct AlphaCase {
    float progress;
    float alpha;
    const char* drawn;
};

TEST_F(ViewTransitionTest, ColorFadeOverlayCoversTheScreenWithTheFadedColour)
{
    // 1125 pixels map to 640 units, a factor of 0.5689. Without the 132 and 102 pixels at the
    // ends, 2202 pixels or 1252.7 units remain, 292.7 more than 960, half of it on each side. The
    // overlay therefore starts at -(146.35 + 75.09) = -221.44 and ends at 960 + 146.35 + 58.03.
    layOut(1125, 2436, 132, 102);
    RecordingGLState gl;
    RecordingDelegate delegate;
    Views v;
    LegacyColorTransition* fade = LegacyColorTransition::create(&delegate, true, 0.4f, 1.0f, 0.0f, 0.0f, 1.0f);
    fade->start(v.a, v.b);
    // Alpha is the distance to the nearer end of the fade divided by 0.45, at most 1: progress 0.8
    // gives (1 - 0.8) / 0.45 = 0.444. The colour is opaque around 0.5, which hides the change from
    // A to B.
    const AlphaCase cases[] = {
        {0.2f, 0.2f / 0.45f, "A draw"},
        {0.46f, 1.0f, "A draw"},
        {0.5f, 1.0f, "B draw"},
        {0.8f, 0.2f / 0.45f, "B draw"},
    };
    for (const AlphaCase& c : cases) {
        SCOPED_TRACE(c.progress);
        gl.quads.clear();
        v.frames.clear();
        fade->progress = c.progress;
        fade->draw();
        EXPECT_EQ(v.frames, Log{c.drawn});
        ASSERT_EQ(gl.quads.size(), 1u);
        const RecordingGLState::QuadDraw& quad = gl.quads[0];
        // red, premultiplied by the faded alpha
        EXPECT_NEAR(quad.color.r, c.alpha, 1e-5f);
        EXPECT_FLOAT_EQ(quad.color.g, 0.0f);
        EXPECT_NEAR(quad.color.a, c.alpha, 1e-5f);
        EXPECT_NEAR(quad.quad.corners[0].x, 0.0f, 1e-3f);
        EXPECT_NEAR(quad.quad.corners[0].y, -221.440f, 1e-3f);
        EXPECT_NEAR(quad.quad.corners[3].x, 640.0f, 1e-3f);
        EXPECT_NEAR(quad.quad.corners[3].y, 960.0f + 204.373f, 1e-3f);
    }
}

/// A screen controller that installs its next transition when a switch ends,
/// as the product's root controller does.
class ReplacingView : public RecordingView {
public:
    static ReplacingView* create(Log* log)
    {
        ReplacingView* view = new ReplacingView();
        view->initWithParent(nullptr);
        view->tag = "parent";
        view->log = log;
        view->setName(ZString::createWithCString("parent"));
        view->autorelease();
        return view;
    }
    // The base runs first, so the finish is logged before the transition is replaced. The
    // replacement happens inside the fade's own report, while its update is still on the call
    // stack.
    void onTransitionFinished(View* from, View* to) override
    {
        RecordingView::onTransitionFinished(from, to);
        setTransition(ImmediateTransition::create(this));
    }
};

TEST_F(ViewTransitionTest, ViewSwitchesThroughTheColourFadeFrameByFrame)
{
    Log log;
    ReplacingView* parent = retained(ReplacingView::create(&log));
    RecordingView* child0 = RecordingView::create("child0", &log, parent);
    RecordingView* child1 = RecordingView::create("child1", &log, parent);
    parent->addChildView(child0);
    parent->addChildView(child1);
    parent->activateChild(0);
    child0->logFrames = true;
    child1->logFrames = true;
    parent->setTransition(LegacyColorTransition::create(parent, true, 0.4f, 1.0f, 1.0f, 1.0f, 1.0f));
    // the view holds the transition's only count, which the finish hook drops
    ZAutoreleasePool::drain();
    log.clear();

    parent->activateChild(1);
    for (int frame = 1; frame <= 14; ++frame) {
        parent->update(0.1f);
        parent->draw();
    }
    Log expected{"parent willActivate 1", "parent started"};
    for (int frame = 1; frame <= 6; ++frame) {
        expected.push_back("child0 update");
        expected.push_back("child0 draw");
    }
    // Frame 7 in full: its update takes child0 down and brings child1 up, each child's line before
    // the parent's, then updates child1, so the draw after it already shows child1.
    for (const char* line : {"child0 deactivated", "parent childDeactivated 0", "child1 activated",
                             "parent childActivated 1", "child1 update", "child1 draw"})
        expected.push_back(line);
    for (int frame = 8; frame <= 13; ++frame) {
        expected.push_back("child1 update");
        expected.push_back("child1 draw");
    }
    // the last frame finishes the fade and draws the new child directly
    expected.push_back("parent finished");
    expected.push_back("child1 draw");
    EXPECT_EQ(log, expected);
    EXPECT_EQ(parent->getActiveChildView(), child1);
    EXPECT_FALSE(parent->isTransitionActive());
    EXPECT_STREQ(parent->transition->className(), "ImmediateTransition");
    // One entry left on each stack means that the pushes made while drawing the fade were all
    // popped.
    EXPECT_EQ(TransformStack::instance.matrices.size(), 1u);
    EXPECT_EQ(TransformStack::instance.colors.size(), 1u);
    parent->release();
}

} // namespace
