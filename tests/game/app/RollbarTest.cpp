#include "game/app/CoppaController.h"
#include "game/shell/PreferenceKeys.h"
#include "game/shell/PreferenceValues.h"
#include "game/shell/ScreenIndex.h"
#include "game/widgets/Rollbar.h"
#include "nxkit/platform/host/PngWriter.h"
#include "nxkit/ui/Touch.h"
#include "tests/game/app/ShellApp.h"
#include "tests/ui/WidgetTestSupport.h"

#include <cmath>

// The age gate's number wheel, on the real gate over the generated art: a
// row is 72 units high and the wheel covers (250, 276) to (390, 492), three rows.
namespace {

class RollbarTest : public ShellAppTest {
protected:
    void SetUp() override
    {
        ShellAppTest::SetUp();
        launch();
        ASSERT_TRUE(runUntilChild(ScreenIndex::AgeGate));
        gate = dynamic_cast<CoppaController*>(root()->getChildView(ScreenIndex::AgeGate));
        ASSERT_NE(gate, nullptr);
        roller = gate->getRoller();
    }

    /// Until the spin's end makes the wheel touchable.
    void spin()
    {
        ASSERT_TRUE(runUntil([this] { return roller->hasFlag(BaseElement::FLAG_TOUCHABLE); }));
    }

    /// The first and last screen rows with light digit pixels in the wheel's middle column band.
    std::pair<int32_t, int32_t> digitRows(int32_t top, int32_t bottom) const
    {
        std::pair<int32_t, int32_t> found{-1, -1};
        for (int32_t y = top; y <= bottom; ++y) {
            for (int32_t x = 290; x < 350; ++x) {
                const Pixel p = readPixel(x, y);
                if (p.r > 150 && p.g > 150 && p.b > 150) {
                    found = {found.first < 0 ? y : found.first, y};
                    break;
                }
            }
        }
        return found;
    }

    /// Rows from the centre line: 0 when a row sits exactly on it.
    double offGrid() const
    {
        const double rows = roller->getOffset() / roller->getRowHeight();
        return rows - std::round(rows);
    }

    /// A finger through the gate, one frame per step.
    void drag(float fromY, const std::vector<float>& moves)
    {
        gate->onTouchDown(touchAt(320.0f, fromY));
        frames(1);
        float y = fromY;
        for (float dy : moves) {
            y += dy;
            gate->onTouchMove(touchAt(320.0f, y));
            frames(1);
        }
        gate->onTouchUp(touchAt(320.0f, y));
    }

    CoppaController* gate = nullptr;
    Rollbar* roller = nullptr;
};

} // namespace

TEST_F(RollbarTest, TheSpinEndsWithTwentySixOnTheCentreLineAndStaysThereUntilDragged)
{
    EXPECT_FALSE(roller->onTouchDown(touchAt(320.0f, 450.0f))) << "no touches while it spins";
    spin();
    EXPECT_EQ(roller->getValue(), 26);
    EXPECT_FALSE(roller->dragged);
    EXPECT_NEAR(offGrid(), 0.0, 1e-4);
    const double rested = roller->getOffset();
    frames(300);
    EXPECT_DOUBLE_EQ(roller->getOffset(), rested) << "no spring before the first drag";
    // the centre row's digits, between the rows half a row above and below the centre line at 384
    const auto [top, bottom] = digitRows(384 - 36, 384 + 36);
    ASSERT_GE(top, 0) << "no digits on the centre line";
    EXPECT_NEAR((top + bottom) / 2.0, 384.0, 3.0) << "digits from " << top << " to " << bottom;
}

TEST_F(RollbarTest, TheValueIsTheRowNearestTheCentreLine)
{
    spin();
    struct Case {
        const char* name = nullptr;
        double rows;
        int32_t value;
    };
    const Case kCases[] = {
        {"just above half", -73.45, 26}, {"just below half", -73.55, 25}, {"a half rounds away from zero", -73.5, 25},
        {"zero", -99.0, 0},           {"ninety-nine", -100.0, 99},    {"one", -98.0, 1},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.name);
        roller->setPosition(static_cast<float>(-c.rows * roller->getRowHeight()));
        EXPECT_EQ(roller->getValue(), c.value);
    }
}

TEST_F(RollbarTest, TheStartPositionWrapsToTwentyFiveOnTheNextUpdate)
{
    spin();
    roller->setPosition(roller->getStartPosition());
    EXPECT_NEAR(roller->getOffset() / roller->getRowHeight(), 26.45, 1e-4);
    roller->update(ShellAppTest::kFrame);
    EXPECT_EQ(roller->getValue(), 25);
    EXPECT_NEAR(roller->getOffset() / roller->getRowHeight(), -73.55, 1e-4);
}

TEST_F(RollbarTest, AReleaseFlingsWithTwiceTheFingersRecentSpeed)
{
    spin();
    struct Case {
        const char* name = nullptr;
        std::vector<float> moves;
        int32_t heldFrames = 0;
        double velocity = 0.0;
    };
    const Case kCases[] = {
        {"12 units in a frame", {12.0f}, 0, 1440.0},
        {"a zero move after it, in the same frame", {12.0f, 0.0f}, 0, 1440.0},
        {"held still for half the window", {12.0f}, 3, 360.0},
        {"held still longer than the window", {12.0f}, 7, 0.0},
        {"down and up", {}, 0, 0.0},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.name);
        gate->onTouchDown(touchAt(320.0f, 450.0f));
        roller->update(ShellAppTest::kFrame);
        float y = 450.0f;
        for (float dy : c.moves) {
            y += dy;
            gate->onTouchMove(touchAt(320.0f, y));
        }
        for (int32_t i = 0; i < c.heldFrames; ++i)
            roller->update(ShellAppTest::kFrame);
        gate->onTouchUp(touchAt(320.0f, y));
        EXPECT_NEAR(roller->getVelocity(), c.velocity, 1e-3);
    }
}

// The age a player leaves the wheel on is the age saved: a finger that stopped flings nothing, whichever way it
// dragged. From 26, a row of 72 units up shows 25 and one down 27.
TEST_F(RollbarTest, TheSavedAgeIsTheRowTheFingerLeft)
{
    struct Case {
        const char* name = nullptr;
        float step = 0.0f;
        int32_t steps = 0;
        int32_t heldFrames = 0;
        int32_t lowest = 0;
        int32_t highest = 0;
    };
    const Case kCases[] = {
        {"fast flick up", -36.0f, 4, 0, 1, 20},
        {"fast flick down", 36.0f, 4, 0, 32, 99},
        {"slow drag up", -1.0f, 144, 0, 24, 24},
        {"slow drag down", 1.0f, 144, 0, 28, 28},
        {"drag up, held 5 frames", -36.0f, 4, 5, 21, 24},
        {"drag up, held 30 frames", -36.0f, 4, 30, 24, 24},
        {"drag up, held 60 frames", -36.0f, 4, 60, 24, 24},
        {"drag down, held 30 frames", 36.0f, 4, 30, 28, 28},
        {"drag down 4 rows, held 60 frames", 36.0f, 8, 60, 30, 30},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.name);
        if (&c != kCases) {
            Preferences::instance->removeKey(PREFS_USER_AGE, true);
            relaunch();
            ASSERT_TRUE(runUntilChild(ScreenIndex::AgeGate));
            gate = dynamic_cast<CoppaController*>(root()->getChildView(ScreenIndex::AgeGate));
            ASSERT_NE(gate, nullptr);
            roller = gate->getRoller();
        }
        spin();
        ASSERT_EQ(roller->getValue(), 26);
        float y = 450.0f;
        gate->onTouchDown(touchAt(320.0f, y));
        for (int32_t i = 0; i < c.steps; ++i) {
            frames(1);
            y += c.step;
            gate->onTouchMove(touchAt(320.0f, y));
        }
        frames(c.heldFrames);
        gate->onTouchUp(touchAt(320.0f, y));
        frames(1);
        ASSERT_TRUE(runUntil([this] { return std::abs(roller->getVelocity()) < 0.01; }));
        gate->onButtonPressed(CoppaController::kOkButton);
        const int32_t saved = readPrefsInt(PREFS_USER_AGE);
        EXPECT_GE(saved, c.lowest);
        EXPECT_LE(saved, c.highest);
    }
}

TEST_F(RollbarTest, ADraggedWheelSettlesOnAWholeRow)
{
    spin();
    drag(450.0f, {20.0f, 20.0f, 15.0f});
    EXPECT_TRUE(roller->dragged);
    frames(600);
    EXPECT_NEAR(offGrid(), 0.0, 0.01);
    EXPECT_NEAR(roller->getVelocity(), 0.0, 0.5);
}

TEST_F(RollbarTest, AResetWheelComesToRestOnAWholeRow)
{
    spin();
    struct Case {
        const char* name = nullptr;
        bool dragged = false;
    };
    // the back key clears the drag before its reset; a rejected OK keeps it
    const Case kCases[] = {{"never dragged", false}, {"after a drag", true}};
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.name);
        roller->dragged = c.dragged;
        roller->resetPosition();
        frames(1);
        ASSERT_TRUE(runUntil([this] { return std::abs(roller->getVelocity()) < 0.01; }));
        EXPECT_NEAR(offGrid(), 0.0, 0.01);
    }
}

TEST_F(RollbarTest, OnlyTouchesThatWentDownOnTheWheelTurnIt)
{
    spin();
    const double rested = roller->getOffset();
    gate->onTouchDown(touchAt(100.0f, 450.0f));
    gate->onTouchMove(touchAt(320.0f, 500.0f));
    gate->onTouchUp(touchAt(320.0f, 500.0f));
    EXPECT_FALSE(roller->onTouchDown(touchAt(320.0f, 450.0f, 1))) << "a second finger";
    EXPECT_DOUBLE_EQ(roller->getOffset(), rested);
    EXPECT_FALSE(roller->dragged);
}

TEST_F(RollbarTest, AScriptedDragShowsTheDigitsOfTheNewValue)
{
    spin();
    // down by three rows turns larger numbers to the centre line
    // and held still for longer than the fling looks back, so the wheel stays there
    drag(400.0f, {72.0f, 72.0f, 72.0f, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f});
    frames(600);
    EXPECT_EQ(roller->getValue(), 29);
    frames(1);
    const std::string shot = NX3::applicationDataFolder() + "/roller.png";
    writeFramebufferPng(shot, 640, 960);
    std::printf("wheel screenshot: %s\n", shot.c_str());
    // the dark wheel under the window's light tint
    const Pixel background{80, 83, 80, 255};
    int32_t bright = 0;
    for (int32_t x = 290; x < 350; ++x) {
        // the centre row's digits are drawn light over the dark wheel
        const Pixel p = readPixel(x, 384);
        if (p.r > 150 && p.g > 150 && p.b > 150)
            ++bright;
    }
    EXPECT_GT(bright, 3) << "digits on the centre line";
    EXPECT_PIXEL_NEAR(readPixel(255, 384), background);
}
