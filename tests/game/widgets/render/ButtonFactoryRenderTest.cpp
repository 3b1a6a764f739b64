/*
 * Checks a button made from one atlas quad and a callback: it draws the quad, and a press and
 * release inside it run the callback once. An empty callback must leave the handler list empty.
 */
#include "game/widgets/ButtonFactory.h"

#include "nxkit/ui/Button.h"
#include "tests/game/widgets/render/WidgetsRenderFixture.h"

namespace {

constexpr int64_t kPanel = 60;

class ButtonFactoryRenderTest : public WidgetsRenderTest {
protected:
    void SetUp() override
    {
        WidgetsRenderTest::SetUp();
        // Placed at (20, 20), the 12 × 10 quad covers columns 20 to 31, so the probe at 25 hits it
        // and the one at 33 misses.
        addWhiteAtlas(kPanel, {Rect{0, 0, 12, 10}});
    }

    /// Presses and releases the first finger at (x, y).
    static void tap(Button* button, float x, float y)
    {
        button->onTouchDown(NX::Touch{0, x, y});
        button->onTouchUp(NX::Touch{0, x, y});
    }
};

TEST_F(ButtonFactoryRenderTest, QuadButtonShowsItsQuadAndRunsTheCallbackOnEveryClick)
{
    // The callback holds this by reference, so it is declared before the button.
    int clicks = 0;
    Button* button = Factory::createButton(ResourceId(kPanel, 0), [&clicks] { ++clicks; });
    button->setPosition(20, 20);
    root->addChild(button);
    drawFrame();
    expectProbes({{"inside the quad", 25, 25, kWhite}, {"right of it", 33, 25, kNothing}});
    // With no id and no delegate, a click can be heard only through the handler list.
    EXPECT_EQ(button->buttonId, -1);
    EXPECT_EQ(button->delegate, nullptr);
    EXPECT_FLOAT_EQ(button->width, 12.0f);

    tap(button, 25, 25);
    tap(button, 25, 25);
    EXPECT_EQ(clicks, 2);
    tap(button, 50, 50);
    EXPECT_EQ(clicks, 2) << "a tap far outside does not click";
}

TEST_F(ButtonFactoryRenderTest, EmptyCallbackAddsNoHandler)
{
    Button* button = Factory::createButton(ResourceId(kPanel, 0), {});
    root->addChild(button);
    EXPECT_TRUE(button->clickHandlers.empty());
}

} // namespace
