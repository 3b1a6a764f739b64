/*
 * Feeds touches and fixed-length frames to a SwitchButton and checks where the knob comes to rest,
 * which state is reported and which title the knob carries. Touch points come from the knob's draw
 * position, so a frame has to run after a state change before the next touch is aimed. A release
 * starts a slide that runs over later frames, and settle() steps until it ends. The owner's
 * callback collects the reports in one list, which tests clear or compare as a whole.
 */
#include "game/video/SwitchButton.h"

#include "nxkit/core/ZString.h"
#include "nxkit/text/RichText.h"
#include "tests/game/video/VideoBundleFixture.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

constexpr float kSwitchTestFrame = 1.0f / 60.0f;

/// A switch on a 640-wide screen, its centre at (320, 75), driven by touches and frames.
class SwitchButtonTest : public VideoBundleTest {
protected:
    void SetUp() override
    {
        // The base fixture loads the atlas from which the switch takes its pictures, so it has to
        // run before the switch is created.
        VideoBundleTest::SetUp();
        screen = BaseElement::createWithSize(640.0f, 960.0f);
        screen->retain();
        screen->setAnchors(BaseElement::LEFT | BaseElement::TOP, BaseElement::NO_PARENT_ANCHOR);
        button = SwitchButton::create(ZString::createWithUtf8("Featured"), ZString::createWithUtf8("Collections"));
        ASSERT_NE(button, nullptr);
        button->setAnchors(BaseElement::CENTER, BaseElement::TOP | BaseElement::HCENTER);
        button->y = 75.0f;
        screen->addChild(button);
        button->onStateChanged = [this](SwitchButtonState s) { reported.push_back(s); };
        // Gives the knob its first draw position; without it a test's first touch would be aimed
        // at stale coordinates.
        frame();
    }

    void TearDown() override
    {
        // The screen, and with it the switch, is released before the base fixture closes the
        // bundle.
        if (screen)
            screen->release();
        VideoBundleTest::TearDown();
    }

    /// An update and the draw positions a drawn frame would compute.
    void frame()
    {
        screen->update(kSwitchTestFrame);
        screen->updateDrawPositionsRecursive(true);
    }

    float knobCentreX() const { return button->knob->drawX + button->knob->width / 2.0f; }
    float knobCentreY() const { return button->knob->drawY + button->knob->height / 2.0f; }

    /// Frames until the slide ends; false when it never does.
    bool settle()
    {
        // The limit of 240 frames is four seconds of slide, so a knob that never arrives fails the
        // test instead of hanging it.
        for (int i = 0; i < 240 && button->dragState != SwitchButton::Idle; ++i)
            frame();
        return button->dragState == SwitchButton::Idle;
    }

    BaseElement* screen = nullptr;
    // Belongs to the screen through addChild and is not retained here, so it must not be used
    // after the screen is released.
    SwitchButton* button = nullptr;
    std::vector<SwitchButtonState> reported;
};

/// A press at a point, moves by x offsets (one frame apart), a release at the last point plus `releaseDx`.
struct SwitchGesture {
    const char* name = nullptr;
    SwitchButtonState start{};
    /// 0: on the knob's centre; otherwise this far from the switch's centre, off the knob.
    float pressX = 0.0f;
    // Offsets count from the press point, not from the previous move: {30, 60, 90} moves 30 units
    // per frame.
    std::vector<float> moves;
    float releaseDx = 0.0f;
    /// The speed a slide that lasts beyond its first frame starts at, 0 when the drag gives it.
    float slideSpeed = 0.0f;
    SwitchButtonState end{};
};

// The slow drags repeat their last offset, so the finger stands still for a frame before the
// release and position decides. The flick covers 35 units in its last frame, from -5 to -40.
// Releasing 3 units from the press still counts as a tap.
const SwitchGesture kSwitchGestures[] = {
    {"tap on the knob at the left goes right", SwitchButtonState::Left, 0, {}, 3, 1000, SwitchButtonState::Right},
    {"tap on the knob at the right goes left", SwitchButtonState::Right, 0, {}, -3, -1000, SwitchButtonState::Left},
    {"tap on the track goes to the other side", SwitchButtonState::Left, 120, {}, 0, 1000, SwitchButtonState::Right},
    {"press on the track released far keeps its side", SwitchButtonState::Left, 120, {}, 40, -500,
     SwitchButtonState::Left},
    {"slow drag past the middle snaps right", SwitchButtonState::Left, 0, {30, 60, 90, 100, 100}, 0, 0,
     SwitchButtonState::Right},
    {"slow drag short of the middle snaps back", SwitchButtonState::Left, 0, {20, 40, 60, 60}, 0, 0,
     SwitchButtonState::Left},
    {"drag past the end stays at the end and settles there", SwitchButtonState::Left, 0, {200, 400}, 0, 0,
     SwitchButtonState::Right},
    {"flick to the left from the right", SwitchButtonState::Right, 0, {-5, -40}, 0, 0, SwitchButtonState::Left},
};

}  // namespace

TEST_F(SwitchButtonTest, StartsOnTheLeftWithTheLeftTitleOnTheKnobAndReportsNothing)
{
    EXPECT_EQ(button->getState(), SwitchButtonState::Left);
    EXPECT_FLOAT_EQ(button->knob->x, button->minKnobX);
    EXPECT_TRUE(reported.empty());
    ASSERT_NE(button->knobLabel, nullptr);
    EXPECT_EQ(button->knobLabel->parent, button->knob);
    // the title under the knob is gone and the far one shows at 0.7
    EXPECT_FLOAT_EQ(button->rightLabel->color.a, 0.7f);
    // The negative value is expected as it is: the title's alpha is not clamped at zero.
    EXPECT_FLOAT_EQ(button->leftLabel->color.a, -0.7f);
    // the knob overlaps the track by a fifth of its width at either end
    EXPECT_FLOAT_EQ(button->maxKnobX, -button->minKnobX);
    EXPECT_NEAR(button->width / 2.0f - button->maxKnobX, 0.4f * button->knob->width, 0.001f);
}

TEST_F(SwitchButtonTest, TapAndDragTable)
{
    for (const SwitchGesture& g : kSwitchGestures) {
        SCOPED_TRACE(g.name);
        button->setState(g.start);
        frame();
        // setState reports to the owner as well, so its report is dropped here to leave just those
        // of the gesture.
        reported.clear();
        // The press lies on the side away from the knob: with pressX 120 it is at x 440 when the
        // switch starts left and at 200 when it starts right.
        const float x0 = g.pressX == 0 ? knobCentreX() : 320.0f + (g.start == SwitchButtonState::Left ? g.pressX
                                                                                                         : -g.pressX);
        const float y0 = knobCentreY();
        ASSERT_TRUE(button->onTouchDown({0, x0, y0}));
        float x = x0;
        for (float dx : g.moves) {
            // A frame passes between moves so that the drag has a speed to measure.
            frame();
            x = x0 + dx;
            EXPECT_TRUE(button->onTouchMove({0, x, y0}));
            // Holds even for the offset of 400, which carries the finger far beyond the track.
            EXPECT_GE(button->knob->x, button->minKnobX);
            EXPECT_LE(button->knob->x, button->maxKnobX);
        }
        ASSERT_TRUE(button->onTouchUp({0, x + g.releaseDx, y0}));
        // A release goes through the slide even when the knob already stands at its goal.
        EXPECT_EQ(button->dragState, SwitchButton::Sliding);
        const float before = button->knob->x;
        frame();
        // A short slide may arrive within this one frame and be cut off at the end position, so
        // the speed is checked just while it is still running. At 1000 units per second a frame
        // moves the knob about 16.67 units.
        if (g.slideSpeed != 0 && button->dragState == SwitchButton::Sliding) {
            EXPECT_NEAR(button->knob->x - before, g.slideSpeed * kSwitchTestFrame, 0.01f);
        }
        if (button->dragState == SwitchButton::Sliding) {
            EXPECT_FALSE(button->onTouchDown({1, knobCentreX(), y0})) << "touches are refused while it slides";
        }
        ASSERT_TRUE(settle());
        EXPECT_EQ(button->getState(), g.end);
        // Exactly one report per gesture, also when the switch ends on the side it started from.
        EXPECT_EQ(reported, std::vector<SwitchButtonState>{g.end});
        EXPECT_FLOAT_EQ(button->knob->x, g.end == SwitchButtonState::Right ? button->maxKnobX : button->minKnobX);
    }
}

TEST_F(SwitchButtonTest, ATouchOffTheSwitchIsNotTakenAndSetStateMovesTheTitle)
{
    // The switch is centred at y 75, so 600 is far below it. The release is refused too, since no
    // press was taken.
    EXPECT_FALSE(button->onTouchDown({0, 320.0f, 600.0f}));
    EXPECT_FALSE(button->onTouchUp({0, 320.0f, 600.0f}));
    RichText* first = button->knobLabel;
    button->setState(SwitchButtonState::Right);
    // Read before the next frame, while the old title is marked but has not yet been removed.
    EXPECT_TRUE(first->markedForRemoval);
    EXPECT_NE(button->knobLabel, first);
    EXPECT_EQ(button->knobLabel->parent, button->knob);
    // The titles take their new alpha in an update, not in setState itself.
    frame();
    EXPECT_FLOAT_EQ(button->leftLabel->color.a, 0.7f);
    EXPECT_EQ(reported, std::vector<SwitchButtonState>{SwitchButtonState::Right});
}

TEST_F(SwitchButtonTest, WithoutAnOwnerTheSwitchOnlyMoves)
{
    // An empty callback must be tolerated by the tap, the slide and its end.
    button->onStateChanged = nullptr;
    ASSERT_TRUE(button->onTouchDown({0, knobCentreX(), knobCentreY()}));
    ASSERT_TRUE(button->onTouchUp({0, knobCentreX(), knobCentreY()}));
    ASSERT_TRUE(settle());
    EXPECT_EQ(button->getState(), SwitchButtonState::Right);
}
