/*
 * Sends touches to a Button and checks when a press turns into a click, which child is shown and
 * which area reacts. The tests place a button at known coordinates, call its touch handlers in
 * sequence and read the click handler's count, the delegate's record and the button's state. A
 * click takes a down that presses and an up near enough, both from a finger the button accepts.
 */
#include "nxkit/ui/Button.h"

#include "UiTestSupport.h"
#include "WidgetTestSupport.h"

#include <memory>
#include <vector>

namespace {

using ButtonTest = UiTest;

enum class Phase { Down, Move, Up, Cancel };

struct Step {
    Phase phase;
    float x, y;
    // 0 is the first finger, the one a button listens to unless FLAG_ALL_TOUCHES is set.
    int32_t id = 0;
};

bool send(BaseElement* element, const Step& s)
{
    const NX::Touch t = touchAt(s.x, s.y, s.id);
    switch (s.phase) {
    case Phase::Down:
        return element->onTouchDown(t);
    case Phase::Move:
        return element->onTouchMove(t);
    case Phase::Up:
        return element->onTouchUp(t);
    case Phase::Cancel:
        return element->onTouchCancel(t);
    }
    // Reached only with a value outside Phase, since each enumerator returns inside the switch.
    return false;
}

/// A 100 × 50 button at (100, 100): x 100..200, y 100..150.
Button* makeButton(RecordingButtonDelegate* delegate, int* clicks)
{
    // The first box is the child shown while released, the second the one shown while pressed; 7
    // is the id the delegate gets to see on a click.
    Button* button = Button::createWithElements(box(100, 50), box(100, 50), 7);
    button->delegate = delegate;
    button->addClickHandler(std::make_shared<std::function<void(Button*)>>([clicks](Button*) { ++*clicks; }));
    placeTree(button, 100, 100);
    return button;
}

struct ClickCase {
    const char* name;
    std::vector<Step> steps;
    bool increase;
    uint32_t extraFlags;
    bool clicked;
};

TEST_F(ButtonTest, ClicksPerSlackAndTouchIdRules)
{
    // The right edge lies at x 200: an up at 210 still clicks, one at 220 does not. A move to 230
    // drops the press for good, so coming back to 150 does not restore it. The slack helps only a
    // press that is already held: a down at 90, 10 left of the edge, needs the area widened by 12.
    const ClickCase cases[] = {
        {"press and release inside", {{Phase::Down, 150, 125}, {Phase::Up, 150, 125}}, false, 0, true},
        {"release 10 outside is within the slack", {{Phase::Down, 150, 125}, {Phase::Up, 210, 125}}, false, 0, true},
        {"release 20 outside is not", {{Phase::Down, 150, 125}, {Phase::Up, 220, 125}}, false, 0, false},
        {"down 10 outside does not press", {{Phase::Down, 90, 125}, {Phase::Up, 150, 125}}, false, 0, false},
        {"down 10 outside with increase 12 presses", {{Phase::Down, 90, 125}, {Phase::Up, 150, 125}}, true, 0, true},
        {"second finger ignored", {{Phase::Down, 150, 125, 1}, {Phase::Up, 150, 125, 1}}, false, 0, false},
        {"second finger with all touches",
         {{Phase::Down, 150, 125, 1}, {Phase::Up, 150, 125, 1}},
         false,
         BaseElement::FLAG_ALL_TOUCHES,
         true},
        {"second finger cannot release the first's press",
         {{Phase::Down, 150, 125}, {Phase::Up, 150, 125, 1}},
         false,
         0,
         false},
        {"out of the slack and back in",
         {{Phase::Down, 150, 125}, {Phase::Move, 230, 125}, {Phase::Move, 150, 125}, {Phase::Up, 150, 125}},
         false,
         0,
         false},
        {"move within the slack keeps the press",
         {{Phase::Down, 150, 125}, {Phase::Move, 205, 125}, {Phase::Up, 150, 125}},
         false,
         0,
         true},
        {"cancel releases without a click", {{Phase::Down, 150, 125}, {Phase::Cancel, 150, 125}}, false, 0, false},
    };
    for (const ClickCase& c : cases) {
        SCOPED_TRACE(c.name);
        RecordingButtonDelegate delegate;
        int clicks = 0;
        Button* button = makeButton(&delegate, &clicks);
        button->setFlag(c.extraFlags, c.extraFlags != 0);
        if (c.increase)
            button->setTouchAreaIncrease(12, 12, 12, 12);
        for (const Step& s : c.steps)
            send(button, s);
        EXPECT_EQ(clicks, c.clicked ? 1 : 0);
        EXPECT_EQ(delegate.pressed, c.clicked ? std::vector<int32_t>{7} : std::vector<int32_t>{});
        // Cases that end with a second finger are left out, because a finger that cannot release
        // the first one's press leaves the button held.
        if (c.steps.back().id == 0) {
            EXPECT_EQ(button->state, Button::STATE_RELEASED);
        }
    }
}

TEST_F(ButtonTest, StateShowsOneChild)
{
    RecordingButtonDelegate delegate;
    int clicks = 0;
    Button* button = makeButton(&delegate, &clicks);
    BaseElement* up = button->getChild(0);
    BaseElement* down = button->getChild(1);
    EXPECT_TRUE(up->isEnabled());
    EXPECT_FALSE(down->isEnabled());
    EXPECT_TRUE(button->onTouchDown(touchAt(150, 125)));
    EXPECT_FALSE(up->isEnabled());
    EXPECT_TRUE(down->isEnabled());
    // x 250 is 50 past the edge, beyond the slack. The touch is refused, but the button must still
    // return to its released look.
    EXPECT_FALSE(button->onTouchUp(touchAt(250, 125))) << "a release outside is not handled";
    EXPECT_TRUE(up->isEnabled());
    // No child belongs to state 5, so neither is shown.
    button->setState(5);
    EXPECT_FALSE(up->isEnabled());
    EXPECT_FALSE(down->isEnabled());
}

TEST_F(ButtonTest, SizedByTheDownElementAndHandlersKeptOnce)
{
    // The boxes differ in size so that the result tells which one counts.
    Button* button = Button::createWithElements(box(100, 50), box(120, 60), -1);
    EXPECT_EQ(button->getSize().x, 120.0f);
    EXPECT_EQ(button->getSize().y, 60.0f);
    EXPECT_EQ(button->getChild(0)->parentAnchor, BaseElement::LEFT | BaseElement::TOP);
    int calls = 0;
    auto handler = std::make_shared<std::function<void(Button*)>>([&](Button*) { ++calls; });
    button->addClickHandler(handler);
    // The same shared pointer is kept once; a second entry would turn the single click below into
    // 2 calls.
    button->addClickHandler(handler);
    placeTree(button, 0, 0);
    button->onTouchDown(touchAt(10, 10));
    button->onTouchUp(touchAt(10, 10));
    EXPECT_EQ(calls, 1);
}

TEST_F(ButtonTest, TouchAreaFollowsTheDrawnTransform)
{
    RecordingButtonDelegate delegate;
    int clicks = 0;
    Button* button = makeButton(&delegate, &clicks);
    // As if drawn moved right by 300 units.
    button->cachedTransform = Matrix3::translation(300, 0);
    // The placement at x 100 is unchanged and only the transform differs, so the old spot must
    // miss and 150 + 300 = 450 must hit.
    EXPECT_FALSE(button->isInTouchArea(true, 150, 125));
    EXPECT_TRUE(button->isInTouchArea(true, 450, 125));
}

} // namespace
