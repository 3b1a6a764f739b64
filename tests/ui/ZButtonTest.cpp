/*
 * Feeds touches straight into a button's touch methods and checks what comes out. Each touch
 * sequence of a table runs on a fresh button; the click handler and the delegate must fire equally
 * often, and the right one of the two pictures must be left showing. A second test covers the size
 * and content that create gives the button.
 */
#include "nxkit/ui/ZButton.h"

#include "UiTestSupport.h"
#include "WidgetTestSupport.h"

#include <memory>
#include <vector>

namespace {

using ZButtonTest = UiTest;

enum class Phase { Down, Move, Up };

// A step that names no id belongs to finger 0.
struct Step {
    Phase phase;
    float x, y;
    int32_t id = 0;
};

struct ZCase {
    const char* name;
    std::vector<Step> steps;
    bool allTouches;
    int clicks;
    bool pressedLook;
};

// A click needs a down and an up of the same finger, both inside. The up checks its own position,
// so an up at x 225, 5 past the right edge, gives no click even when no move came before it.
TEST_F(ZButtonTest, ClicksPerTrackedTouch)
{
    // 120 × 50 at (100, 100): x 100..220, y 100..150; no slack beyond it.
    const ZCase cases[] = {
        {"click", {{Phase::Down, 150, 125}, {Phase::Up, 150, 125}}, false, 1, false},
        {"dragged out and back in clicks once",
         {{Phase::Down, 150, 125}, {Phase::Move, 300, 125}, {Phase::Move, 150, 125}, {Phase::Up, 150, 125}},
         false,
         1,
         false},
        {"released outside does not click",
         {{Phase::Down, 150, 125}, {Phase::Move, 300, 125}, {Phase::Up, 300, 125}},
         false,
         0,
         false},
        {"released just outside without a move does not click",
         {{Phase::Down, 150, 125}, {Phase::Up, 225, 125}},
         false,
         0,
         false},
        {"down outside does not press", {{Phase::Down, 225, 125}, {Phase::Up, 150, 125}}, false, 0, false},
        {"an up of another finger is ignored",
         {{Phase::Down, 150, 125}, {Phase::Up, 150, 125, 1}},
         true,
         0,
         true},
        {"the tracked second finger clicks",
         {{Phase::Down, 150, 125, 1}, {Phase::Up, 150, 125, 0}, {Phase::Up, 150, 125, 1}},
         true,
         1,
         false},
        {"a second finger without all touches is not seen", {{Phase::Down, 150, 125, 1}}, false, 0, false},
    };
    for (const ZCase& c : cases) {
        SCOPED_TRACE(c.name);
        RecordingButtonDelegate delegate;
        int clicks = 0;
        ZButton* button = ZButton::create(box(100, 50), box(120, 40), 3, &delegate);
        button->addClickHandler(std::make_shared<std::function<void(ZButton*)>>([&](ZButton*) { ++clicks; }));
        button->setFlag(BaseElement::FLAG_ALL_TOUCHES, c.allTouches);
        // The touches are tested against the computed draw positions, so the tree has to be placed
        // before the first step.
        placeTree(button, 100, 100);
        for (const Step& s : c.steps) {
            const NX::Touch t = touchAt(s.x, s.y, s.id);
            if (s.phase == Phase::Down)
                button->onTouchDown(t);
            else if (s.phase == Phase::Move)
                button->onTouchMove(t);
            else
                button->onTouchUp(t);
        }
        EXPECT_EQ(clicks, c.clicks);
        EXPECT_EQ(delegate.pressed.size(), static_cast<size_t>(c.clicks));
        // When only another finger's up arrived, the tracked finger is still down at the end, so
        // the pressed picture must stay.
        EXPECT_EQ(button->downElement->visible, c.pressedLook);
        EXPECT_EQ(button->upElement->visible, !c.pressedLook);
    }
}

// Width and height are chosen separately: max(100, 120) = 120 comes from the down element and
// max(50, 40) = 50 from the up element.
TEST_F(ZButtonTest, SizedToTheLargerElementWithCentredContent)
{
    ZButton* button = ZButton::create(box(100, 50), box(120, 40), 3, nullptr);
    EXPECT_EQ(button->getSize().x, 120.0f);
    EXPECT_EQ(button->getSize().y, 50.0f);
    EXPECT_EQ(button->childrenCount(), 1);
    EXPECT_EQ(button->contentElement->anchor, BaseElement::CENTER);
    EXPECT_FALSE(button->downElement->visible);
    ZButton* broken = ZButton::create(nullptr, box(1, 1), 0, nullptr);
    EXPECT_EQ(broken->contentElement, nullptr) << "no up element: an empty element, no crash";
}

} // namespace
