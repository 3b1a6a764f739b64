#include "nxkit/ui/ToggleButton.h"

#include "UiTestSupport.h"
#include "WidgetTestSupport.h"
#include "nxkit/ui/Button.h"

#include <memory>
#include <vector>

namespace {

class ToggleButtonTest : public UiTest {
protected:
    void SetUp() override
    {
        UiTest::SetUp();
        toggle = ToggleButton::alloc();
        toggle->initWithElements(box(80, 40), box(80, 40), box(80, 40), box(80, 40), 42);
        toggle->autorelease();
        toggle->delegate = &delegate;
        placeTree(toggle, 100, 100);
    }

    void click(float x, float y)
    {
        toggle->onTouchDown(touchAt(x, y));
        toggle->onTouchUp(touchAt(x, y));
    }

    ToggleButton* toggle = nullptr;
    RecordingButtonDelegate delegate;
};

/// Reads the toggle's state when told about the click.
struct StateReader : ButtonDelegate {
    void onButtonPressed(int32_t) override { seen.push_back(toggle->isToggled()); }
    ToggleButton* toggle = nullptr;
    std::vector<bool> seen;
};

TEST_F(ToggleButtonTest, ClicksSwapBeforeReportingWithItsOwnId)
{
    StateReader reader;
    reader.toggle = toggle;
    toggle->delegate = &reader;
    int handled = 0;
    toggle->addToggleHandler(std::make_shared<std::function<void(ToggleButton*)>>([&](ToggleButton*) { ++handled; }));
    click(140, 120);
    click(140, 120);
    EXPECT_EQ(reader.seen, (std::vector<bool>{true, false}));
    EXPECT_EQ(handled, 2);

    toggle->delegate = &delegate;
    click(140, 120);
    EXPECT_EQ(delegate.pressed, (std::vector<int32_t>{42}));
    EXPECT_TRUE(toggle->isToggled());
}

TEST_F(ToggleButtonTest, TouchesOutsideDoNotToggle)
{
    click(300, 300);
    EXPECT_FALSE(toggle->isToggled());
    EXPECT_TRUE(delegate.pressed.empty());
}

TEST_F(ToggleButtonTest, ToggleFlipsEachButton)
{
    toggle->toggle();
    toggle->toggle();
    EXPECT_FALSE(toggle->isToggled());
    toggle->secondButton->setEnabled(true);
    toggle->toggle();
    EXPECT_FALSE(toggle->firstButton->isEnabled());
    EXPECT_FALSE(toggle->secondButton->isEnabled());
}

TEST_F(ToggleButtonTest, TouchAreaIncreaseReachesBothButtons)
{
    toggle->setTouchAreaIncrease(1, 2, 3, 4);
    for (Button* b : {toggle->firstButton, toggle->secondButton}) {
        EXPECT_EQ(b->touchAreaIncreaseLeft, 1.0f);
        EXPECT_EQ(b->touchAreaIncreaseBottom, 4.0f);
    }
    EXPECT_EQ(toggle->getSize().x, 80.0f);
}

} // namespace
