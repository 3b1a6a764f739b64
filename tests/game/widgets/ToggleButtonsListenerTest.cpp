/*
 * Tests a listener that makes a set of toggle buttons behave like tabs. A pressed tab first
 * switches itself and then tells the listener, which turns the others off, remembers the pressed
 * one and passes its id to an outer delegate. The tests press tabs through their own handler, or
 * call the listener directly with an id that no tab has.
 */
#include "game/widgets/ToggleButtonsListener.h"

#include "nxkit/core/ZAutoreleasePool.h"
#include "nxkit/ui/ToggleButton.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

struct RecordingDelegate : ButtonDelegate {
    void onButtonPressed(int32_t buttonId) override { pressed.push_back(buttonId); }
    std::vector<int32_t> pressed;
};

BaseElement* box()
{
    return BaseElement::createWithSize(40, 20);
}

class ToggleButtonsListenerTest : public testing::Test {
protected:
    void SetUp() override { listener = (new ToggleButtonsListener())->initWithDelegate(&delegate); }
    void TearDown() override
    {
        listener->release();
        // The tabs were autoreleased in addTab, so they stay valid until after the listener is
        // gone.
        ZAutoreleasePool::drain();
    }

    ToggleButton* addTab(int32_t id, bool on)
    {
        ToggleButton* tab = ToggleButton::alloc();
        tab->initWithElements(box(), box(), box(), box(), id);
        tab->autorelease();
        // Switched on before the listener knows the tab, so this start state does not count as a
        // selection.
        if (on)
            tab->toggle();
        listener->addButton(tab);
        return tab;
    }
    /// A click on the tab's own button: it switches itself and tells its delegate.
    static void press(ToggleButton* tab) { tab->onButtonPressed(0); }

    using Ids = std::vector<int32_t>;
    RecordingDelegate delegate;
    ToggleButtonsListener* listener = nullptr;
};

TEST_F(ToggleButtonsListenerTest, PressedTabTurnsTheOthersOff)
{
    ToggleButton* a = addTab(1, true);
    ToggleButton* b = addTab(2, false);
    ToggleButton* c = addTab(3, false);
    EXPECT_EQ(b->delegate, listener);
    press(b);
    EXPECT_FALSE(a->isToggled());
    EXPECT_TRUE(b->isToggled());
    EXPECT_FALSE(c->isToggled());
    EXPECT_EQ(listener->selected, b);
    EXPECT_EQ(delegate.pressed, Ids{2});
    // The second press switches b off by itself, so the whole group ends up off, and the press is
    // still reported.
    press(b);
    EXPECT_FALSE(a->isToggled() || b->isToggled() || c->isToggled()) << "the listener turns nothing back on";
    EXPECT_EQ(delegate.pressed, (Ids{2, 2}));
}

TEST_F(ToggleButtonsListenerTest, GroupOfOneReportsEveryPress)
{
    ToggleButton* only = addTab(9, false);
    press(only);
    press(only);
    press(only);
    EXPECT_EQ(delegate.pressed, (Ids{9, 9, 9}));
    // Three presses go on, off, on: with no other tab, the listener leaves the state alone.
    EXPECT_TRUE(only->isToggled());
}

TEST_F(ToggleButtonsListenerTest, UnknownIdReportsTheLastSelectedOrNothing)
{
    ToggleButton* a = addTab(1, true);
    // 77 matches no tab, so none is spared and the lit one goes off too.
    listener->onButtonPressed(77);
    EXPECT_TRUE(delegate.pressed.empty()) << "nothing selected yet";
    EXPECT_FALSE(a->isToggled()) << "a tab that is on is still turned off";
    press(a);
    // After a real press of a, the same unknown id repeats the remembered tab's id, 1.
    listener->onButtonPressed(77);
    EXPECT_EQ(delegate.pressed, (Ids{1, 1}));
}

TEST_F(ToggleButtonsListenerTest, ListenerWithoutDelegateStillSwitchesTheGroup)
{
    // Cleared after the tabs' listener was set up, so only the outward report is lost.
    listener->delegate = nullptr;
    ToggleButton* a = addTab(1, true);
    ToggleButton* b = addTab(2, false);
    press(b);
    EXPECT_FALSE(a->isToggled());
    EXPECT_TRUE(b->isToggled());
}

} // namespace
