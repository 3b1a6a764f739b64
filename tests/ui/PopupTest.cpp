/*
 * Follows a popup from showing through button, touch and key input to hiding and removal. The
 * fixture shows a popup on a screen above an element that records touches, and tests move time on
 * in steps of 0.05 s. Showing takes 0.6 s, during which touchLock is set and input is refused;
 * hiding takes 0.3 s, after which the delegate hears of the dismissal and the parent removes the
 * popup on a later update. Recorded events and log lines are compared in order.
 */
#include "nxkit/ui/Popup.h"

#include "UiTestSupport.h"
#include "WidgetTestSupport.h"
#include "nxkit/core/Services.h"
#include "nxkit/core/ZString.h"
#include "nxkit/ui/IUiLog.h"
#include "nxkit/ui/PopupDelegate.h"
#include "nxkit/ui/View.h"
#include "nxkit/ui/WidgetHooks.h"

#include <memory>
#include <string>
#include <vector>

namespace {

// Gives tests an autoreleased popup of a chosen size, with no content added here.
class TestPopup : public Popup {
public:
    static TestPopup* make(float width, float height)
    {
        auto* popup = new TestPopup();
        popup->initWithSize(Vector{width, height});
        popup->autorelease();
        return popup;
    }
};

// Keeps all three callbacks in one list, so their order can be checked as well as their number.
struct RecordingPopupDelegate : PopupDelegate {
    void popupDismissed(Popup*) override { events.push_back("dismissed"); }
    void popupCloseButtonPressed(Popup*) override { events.push_back("close"); }
    void popupCustomButtonPressed(Popup*, int32_t id) override { events.push_back("custom " + std::to_string(id)); }
    std::vector<std::string> events;
};

struct RecordingUiLog : IUiLog {
    void write(const std::string& line) override { lines.push_back(line); }
    std::vector<std::string> lines;
};

/// A screen with an element under the popup that takes every touch in its area.
class PopupTest : public UiTest {
protected:
    void SetUp() override
    {
        UiTest::SetUp();
        // retained is paired with the release in TearDown; the popup hangs below this screen.
        screen = retained(box(640, 960));
        under = recordingTarget(640, 960, &underTouches);
        screen->addChild(under);
        popup = TestPopup::make(200, 100);
        popup->delegate = &delegate;
        popup->setName(ZString::createWithUtf8("shop"));
        // Starts the show animation but no time passes, so tests begin at its very first moment.
        popup->showIn(screen);
        placeTree(screen, 0, 0);
    }
    void TearDown() override
    {
        // Services is a singleton, so a log installed by one test has to be taken out again.
        NX3::Services::instance()->set<IUiLog>(nullptr);
        screen->release();
        UiTest::TearDown();
    }

    // Positions are refreshed at the end so that a tap can follow directly. A time of 0 makes no
    // update at all. The float counter gathers rounding errors and may allow one step more than
    // expected, so waits here are not exact to the step.
    void run(float seconds)
    {
        for (float t = 0; t < seconds; t += 0.05f)
            screen->update(0.05f);
        placeTree(screen, 0, 0);
    }

    // Returns whether the press was taken; the release is sent either way.
    bool tapScreen(float x, float y)
    {
        const bool down = screen->onTouchDown(touchAt(x, y));
        screen->onTouchUp(touchAt(x, y));
        return down;
    }

    BaseElement* screen = nullptr;
    BaseElement* under = nullptr;
    std::vector<int32_t> underTouches;
    TestPopup* popup = nullptr;
    // A fixture member, so it is still there when TearDown releases the screen.
    RecordingPopupDelegate delegate;
};

TEST_F(PopupTest, ShowsOnTopAndUnlocksAfterTheAnimation)
{
    EXPECT_EQ(screen->getChild(1), popup);
    EXPECT_TRUE(popup->isTimelinePlaying(popup->showTimelineIndex));
    EXPECT_EQ(popup->getChild(0)->getSize().x, 200.0f) << "the layer under everything";
    EXPECT_TRUE(popup->touchLock);
    run(0.7f);
    EXPECT_FALSE(popup->touchLock);
    EXPECT_FLOAT_EQ(popup->scaleX, 1.0f);
}

// The pop: from nothing to 1.1 wide and 1.0 tall in 0.3 s, down to 0.9 by 0.4 s, at rest at 0.6 s; away in 0.3 s.
TEST_F(PopupTest, ShowAndHideScaleThroughTheirKeyframes)
{
    // steps counts from the previous stop, not from the start: 6, 2 and 4 steps of 0.05 s reach
    // 0.3, 0.4 and 0.6 s.
    struct Stop {
        int steps;
        float scaleX;
        float scaleY;
    };
    const Stop shown[] = {{0, 0.0f, 0.0f}, {6, 1.1f, 1.0f}, {2, 0.9f, 0.9f}, {4, 1.0f, 1.0f}};
    for (const Stop& stop : shown) {
        for (int i = 0; i < stop.steps; ++i)
            screen->update(0.05f);
        EXPECT_NEAR(popup->scaleX, stop.scaleX, 1e-3f) << "after " << stop.steps << " more steps";
        EXPECT_NEAR(popup->scaleY, stop.scaleY, 1e-3f) << "after " << stop.steps << " more steps";
    }
    popup->hide();
    EXPECT_NEAR(popup->scaleX, 1.0f, 1e-3f);
    // Three steps are 0.15 s, half of the way out, hence a scale of 0.5.
    for (int i = 0; i < 3; ++i)
        screen->update(0.05f);
    EXPECT_NEAR(popup->scaleX, 0.5f, 1e-3f) << "linear on the way out";
    for (int i = 0; i < 3; ++i)
        screen->update(0.05f);
    EXPECT_NEAR(popup->scaleX, 0.0f, 1e-3f);
}

struct BlockCase {
    const char* name;
    bool modal;
    float waitBeforeTap;
    bool reachesUnder;
};

TEST_F(PopupTest, BlocksTouchesBeneathWhileModal)
{
    const BlockCase cases[] = {
        {"modal while animating", true, 0, false},
        {"modal, interactive, outside its children", true, 0.7f, false},
        {"not modal lets touches through", false, 0.7f, true},
    };
    // The cases share one popup and their waits add up, so the one that needs a running animation
    // has to come first.
    for (const BlockCase& c : cases) {
        SCOPED_TRACE(c.name);
        underTouches.clear();
        popup->modal = c.modal;
        run(c.waitBeforeTap);
        // Near the screen's corner, away from what the popup contains, but within the element
        // underneath.
        tapScreen(20, 20);
        EXPECT_EQ(!underTouches.empty(), c.reachesUnder);
    }
}

TEST_F(PopupTest, CloseDuringTheShowAnimationIsIgnored)
{
    // 0.5 s is short of the 0.6 s the animation takes, so the lock still holds and the press
    // leaves no trace.
    run(0.5f);
    popup->onButtonPressed(Popup::kCloseButtonId);
    EXPECT_TRUE(delegate.events.empty());
    EXPECT_FALSE(popup->isTimelinePlaying(popup->hideTimelineIndex));
}

TEST_F(PopupTest, HidesAndIsRemovedAfterTheAnimation)
{
    auto log = std::make_shared<RecordingUiLog>();
    // The popup was already shown in SetUp, before this log existed. The SHOWN line expected below
    // is therefore written during the run, not by showIn.
    NX3::Services::instance()->set<IUiLog>(log);
    run(0.7f);
    popup->onButtonPressed(3);
    popup->onButtonPressed(Popup::kCloseButtonId);
    // Hiding has begun with the close button; this second request must not add another dismissal
    // or HIDDEN line.
    popup->hide();
    EXPECT_TRUE(popup->touchLock);
    run(0.35f);
    EXPECT_EQ(delegate.events, (std::vector<std::string>{"custom 3", "close", "dismissed"}));
    // The popup lets go of its delegate once it has reported, before its parent removes it.
    EXPECT_EQ(popup->delegate, nullptr);
    run(0.1f);
    EXPECT_EQ(screen->getChild(1), nullptr) << "removed by its parent";
    EXPECT_EQ(log->lines, (std::vector<std::string>{"[POPUP SHOWN] shop", "[POPUP HIDDEN] shop"}));
}

TEST_F(PopupTest, BackKeyFollowsItsMode)
{
    struct KeyCase {
        const char* name;
        int32_t mode;
        int32_t key;
        bool handled;
        bool hiding;
    };
    // Key 0 is the back key. The closing case stands last because it starts the hide animation,
    // which would spoil the check of hiding in later cases.
    const KeyCase cases[] = {
        {"mode 1 swallows", 1, 0, true, false},
        {"mode 2 passes it on", 2, 0, false, false},
        {"other keys pass", 0, 5, false, false},
        {"mode 0 closes", 0, 0, true, true},
    };
    run(0.7f);
    for (const KeyCase& c : cases) {
        SCOPED_TRACE(c.name);
        popup->backKeyMode = c.mode;
        EXPECT_EQ(popup->onKeyDown(c.key), c.handled);
        EXPECT_EQ(popup->isTimelinePlaying(popup->hideTimelineIndex), c.hiding);
    }
    EXPECT_EQ(delegate.events, std::vector<std::string>{"close"});
}

TEST_F(PopupTest, ShowUsesTheDeepestActiveView)
{
    View* root = View::create();
    View* page = View::create();
    root->addChildView(page);
    root->activateChildView(page);
    TestPopup* other = TestPopup::make(50, 50);
    other->show();
    EXPECT_EQ(other->parent, nullptr) << "no root view installed";
    // The hook captures a local pointer, so it is cleared right after use. The third call thus
    // runs without a root view and must leave the popup where it is.
    WidgetHooks::rootView = [root] { return root; };
    other->show();
    WidgetHooks::rootView = nullptr;
    EXPECT_EQ(other->parent, page);
    other->show();
    EXPECT_EQ(page->childrenCount(), 1) << "shown again with its screen, not added twice";
}

TEST_F(PopupTest, AScreenLeftAndEnteredAgainKeepsItsOpenPopup)
{
    View* root = retained(View::create());
    View* menu = View::create();
    View* store = View::create();
    root->addChildView(menu);
    root->addChildView(store);
    root->activateChildView(menu);
    TestPopup* offer = TestPopup::make(100, 100);
    offer->delegate = &delegate;
    offer->showIn(menu);
    // 20 steps make 1 s, more than the 0.6 s of the show animation.
    for (int i = 0; i < 20; ++i)
        root->update(0.05f);
    ASSERT_FALSE(offer->touchLock) << "open and interactive";
    // the menu's tree is hidden while the store is up, and shown again on return
    root->activateChildView(store);
    root->activateChildView(menu);
    // Another second would be enough for a wrongly started hide to finish, so the checks would
    // find the popup gone and a dismissal recorded. The fixture's own popup shares this delegate
    // but gets no updates here, so it adds no events.
    for (int i = 0; i < 20; ++i)
        root->update(0.05f);
    EXPECT_FALSE(offer->isTimelinePlaying(offer->hideTimelineIndex));
    EXPECT_FALSE(offer->markedForRemoval);
    EXPECT_EQ(menu->getChild(0), offer) << "still on the menu";
    EXPECT_TRUE(delegate.events.empty()) << "nothing was closed or dismissed";
    EXPECT_FALSE(offer->touchLock);
    root->release();
}

} // namespace
