/*
 * Checks the reset screen's hold-to-confirm button and the layout of its column. SetUp opens the
 * screen, draws it once, finds the column and confirm button by child position and redirects the
 * button's reports to a recorder. The timing test then feeds chosen frame times between touch down
 * and touch up, and the layout test reads the drawn positions.
 */
#include "game/menus/ResetController.h"

#include "game/widgets/AnimatedTimedButton.h"
#include "nxkit/core/ZString.h"
#include "nxkit/text/Text.h"
#include "nxkit/ui/Button.h"
#include "nxkit/ui/VBox.h"
#include "tests/game/menus/MenuFixture.h"

#include <vector>

namespace {

/// Records the ids the buttons report instead of acting on them.
struct RecordedPresses : ButtonDelegate {
    // Presses are kept in order, so an empty list proves that nothing was reported and a single
    // entry that it was reported once.
    void onButtonPressed(int32_t buttonId) override { ids.push_back(buttonId); }
    std::vector<int32_t> ids;
};

class ResetViewTest : public MenuTest {
protected:
    void SetUp() override
    {
        MenuTest::SetUp();
        reset = ResetController::create();
        reset->initWithParent(nullptr);
        root->addChild(reset);
        // Draw positions are read below to place the finger, so a frame has to be drawn first.
        drawFrame();
        column = dynamic_cast<VBox*>(reset->getChild(2));
        // A fatal failure in SetUp keeps the test body from running, so the tests can use column
        // and confirm without null checks.
        ASSERT_NE(column, nullptr);
        confirm = dynamic_cast<AnimatedTimedButton*>(column->getChild(2));
        ASSERT_NE(confirm, nullptr);
        // With the recorder as delegate a completed hold is noted and the player's progress isn't
        // reset.
        confirm->delegate = &presses;
        finger = touchAt(confirm->drawX + confirm->width / 2, confirm->drawY + confirm->height / 2);
    }

    /// Frames on the screen alone, while the finger is down.
    void holdFor(const std::vector<float>& frames)
    {
        for (float frame : frames)
            reset->update(frame);
    }

    ResetController* reset = nullptr;
    VBox* column = nullptr;
    AnimatedTimedButton* confirm = nullptr;
    NX::Touch finger;
    RecordedPresses presses;
};

} // namespace

TEST_F(ResetViewTest, TheConfirmButtonReportsOnlyAfterThreeSecondsHeldAndReleasedOnIt)
{
    // frame times that add up exactly in binary fractions
    const std::vector<float> almost{0.5f, 0.5f, 0.5f, 0.5f, 0.5f, 0.375f, 0.025f};
    // Six halves give 3.0, exactly the hold duration, so reaching the limit has to be enough. The
    // list above stops at 2.5 + 0.375 + 0.025 = 2.9.
    const std::vector<float> exactly{0.5f, 0.5f, 0.5f, 0.5f, 0.5f, 0.5f};
    const std::vector<float> longer{1.0f, 1.0f, 1.0f, 1.0f};
    struct Case {
        const char* name = nullptr;
        std::vector<float> frames;
        bool slideOff = false;
        std::vector<int32_t> reported;
    };
    const Case cases[] = {
        {"2.9 s", almost, false, {}},
        {"3.0 s", exactly, false, {0}},
        {"4.0 s", longer, false, {0}},
        {"3.0 s, then slid off", exactly, true, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        presses.ids.clear();
        ASSERT_TRUE(confirm->onTouchDown(finger));
        holdFor(c.frames);
        if (c.slideOff) {
            // The hold is already complete before the finger moves, so the empty report comes from
            // where it was released and not from a short hold.
            EXPECT_TRUE(confirm->readyShown) << "the completion already played";
            const NX::Touch away = touchAt(finger.x, finger.y + 400.0f);
            confirm->onTouchMove(away);
            confirm->onTouchUp(away);
        } else {
            confirm->onTouchUp(finger);
        }
        EXPECT_EQ(presses.ids, c.reported);
        // Time passes with no finger down before the next case touches the same button again.
        reset->update(0.5f);
    }
}

TEST_F(ResetViewTest, TheColumnHoldsTitleExplanationConfirmAndCancelWithTheConfirmButton42BelowTheText)
{
    EXPECT_EQ(reset->childrenCount(), 4) << "background, overlay, column, back button";
    ASSERT_EQ(column->childrenCount(), 4);
    EXPECT_EQ(column->anchor, BaseElement::CENTER);
    EXPECT_FLOAT_EQ(column->width, 0.9f * 640.0f);
    auto* explanation = dynamic_cast<Text*>(column->getChild(1));
    ASSERT_NE(explanation, nullptr);
    // laid out with a box 16 taller than its text, then the gap of 16 and 10 more; drawn, the text is its own height
    const float textBottom = explanation->drawY + explanation->height;
    // 16 of extra box, 16 of gap and 10 more make 42. Between confirm and cancel only the gap of
    // 16 remains.
    EXPECT_NEAR(confirm->drawY - textBottom, 42.0f, 0.01f);
    EXPECT_NEAR(column->getChild(3)->drawY - (confirm->drawY + confirm->height), 16.0f, 0.01f);

    auto* cancel = dynamic_cast<Button*>(column->getChild(3));
    auto* back = dynamic_cast<Button*>(reset->getChild(3));
    ASSERT_NE(cancel, nullptr);
    ASSERT_NE(back, nullptr);
    EXPECT_EQ(cancel->buttonId, 1);
    EXPECT_EQ(back->buttonId, 2);
    EXPECT_EQ(confirm->buttonId, 0);
    EXPECT_FLOAT_EQ(confirm->holdDuration, 3.0f);
}
