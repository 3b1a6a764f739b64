#include "game/menus/MoreGamesScrollableContainer.h"
#include "nxkit/ui/ButtonDelegate.h"
#include "nxkit/ui/Button.h"
#include "nxkit/ui/RectangleElement.h"
#include "tests/game/menus/MenuPopupsFixture.h"

#include <string>
#include <vector>

namespace {

/// Notes the touches it is given.
class RecordingElement : public BaseElement {
public:
    bool onTouchDown(const NX::Touch& touch) override
    {
        // Coordinates are cut to whole numbers, so a touch at (100, 50) reads "down 100,50".
        events.push_back("down " + std::to_string(int(touch.x)) + "," + std::to_string(int(touch.y)));
        return true;
    }
    std::vector<std::string> events;
};

struct Presses : ButtonDelegate {
    void onButtonPressed(int32_t id) override { pressed.push_back(id); }
    std::vector<int32_t> pressed;
};

// A list 200 wide and 300 high over content twice as high, one entry button at its top; the pages beside it get
// what a horizontal swipe starts.
class MoreGamesScrollableContainerTest : public MenuPopupsTest {
protected:
    void SetUp() override
    {
        MenuPopupsTest::SetUp();
        content = BaseElement::createWithSize(200.0f, 600.0f);
        RectangleElement* face = RectangleElement::create();
        face->setSize(200.0f, 100.0f);
        entry = Button::createWithElements(face, nullptr, 7);
        entry->setSize(200.0f, 100.0f);
        entry->delegate = &presses;
        content->addChild(entry);
        list = MoreGamesScrollableContainer::alloc();
        list->initWithViewSize(content, 200.0f, 300.0f);
        list->horizontalTarget = &pages;
        // the more-games page's options: the entries are offered every touch first
        list->yieldDownToChildren = list->yieldMoveToChildren = list->yieldUpToChildren = true;
        list->setAnchors(BaseElement::TOP | BaseElement::LEFT, BaseElement::TOP | BaseElement::LEFT);
        view->addChild(list);
        // The view holds the list from here on; the raw pointer is good only while it stays there.
        list->release();
        // a frame places the entries where touches find them
        run(1.0f / 60.0f);
        drawView();
    }

    static NX::Touch at(float x, float y)
    {
        NX::Touch touch;
        touch.x = x;
        touch.y = y;
        return touch;
    }

    /// Down at (100, 50), then a move by (dx, dy).
    void drag(float dx, float dy)
    {
        // No touch-up is sent, so a caller can read the state while the finger is down and must
        // end the gesture itself.
        list->onTouchDown(at(100.0f, 50.0f));
        list->onTouchMove(at(100.0f + dx, 50.0f + dy));
    }

    Presses presses;
    RecordingElement pages;
    BaseElement* content = nullptr;
    Button* entry = nullptr;
    MoreGamesScrollableContainer* list = nullptr;
};

TEST_F(MoreGamesScrollableContainerTest, ADragDecidesOnceOneDirectionDominates)
{
    struct Row {
        const char* name;
        float dx;
        float dy;
        int32_t state;
    };
    // The rows fit one rule: a direction wins when it is over 20 units and more than twice the
    // other. 30 by 20 fails because 30 is under 40, and 41 by 20 passes.
    const Row rows[] = {
        {"20 units across: not yet", 20.0f, 0.0f, MoreGamesScrollableContainer::Deciding},
        {"21 across: the pages'", 21.0f, 0.0f, MoreGamesScrollableContainer::Horizontal},
        {"21 down: the list's", 0.0f, -21.0f, MoreGamesScrollableContainer::Vertical},
        {"a diagonal, 30 by 20: nothing", 30.0f, 20.0f, MoreGamesScrollableContainer::Deciding},
        {"40 across, exactly twice 20 down: nothing", 40.0f, 20.0f, MoreGamesScrollableContainer::Deciding},
        {"41 across, 20 down: the pages'", 41.0f, 20.0f, MoreGamesScrollableContainer::Horizontal},
        {"50 down, 24 across: the list's", 24.0f, 50.0f, MoreGamesScrollableContainer::Vertical},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        pages.events.clear();
        drag(row.dx, row.dy);
        EXPECT_EQ(list->getGestureState(), row.state);
        const bool handedOver = row.state == MoreGamesScrollableContainer::Horizontal;
        // The pages get the point where the finger went down, not where it has moved to.
        EXPECT_EQ(pages.events, handedOver ? std::vector<std::string>{"down 100,50"} : std::vector<std::string>{});
        const bool handled = list->onTouchUp(at(100.0f + row.dx, 50.0f + row.dy));
        if (handedOver) {
            EXPECT_FALSE(handled) << "the pages' swipe";
        }
        // The same list serves the next row, which has to start from Idle.
        EXPECT_EQ(list->getGestureState(), MoreGamesScrollableContainer::Idle);
    }
    EXPECT_TRUE(presses.pressed.empty()) << "no drag presses the entry";
}

TEST_F(MoreGamesScrollableContainerTest, ATapReachesItsEntry)
{
    list->onTouchDown(at(100.0f, 50.0f));
    list->onTouchUp(at(100.0f, 50.0f));
    run(0.5f);
    EXPECT_EQ(presses.pressed, std::vector<int32_t>{7});
}

TEST_F(MoreGamesScrollableContainerTest, AVerticalDragScrollsTheList)
{
    // From y 50 to 20 is 30 units with none across, enough to settle on vertical; the later moves
    // add distance to scroll.
    drag(0.0f, -30.0f);
    list->onTouchMove(at(100.0f, -60.0f));
    list->onTouchMove(at(100.0f, -120.0f));
    EXPECT_NE(list->getScrollPosition().y, 0.0f);
    list->onTouchUp(at(100.0f, -120.0f));
}

} // namespace
