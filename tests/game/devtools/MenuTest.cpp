/*
 * Drives the debug menu through a stage delegate and checks what its pages hold, how they are laid
 * out and how one leads to the next. Pages that the menu presents collect in delegate.presented,
 * and the fixture's helpers read titles and entries back out of a page by fixed child positions. A
 * press on an entry or on Back just schedules a change, so a test calls runFrame() before it looks
 * at the next page. Slides and status lines advance when a test passes seconds to a page's
 * update(). Layout tests skip the navigation and build a page or a label directly from the menu.
 */
#include "game/devtools/Menu.h"

#include "game/devtools/MenuEvents.h"
#include "nxkit/ui/ScrollableContainer.h"
#include "tests/game/devtools/MenuStage.h"

#include <memory>

namespace {

using mok::debugmenu::Menu;
using mok::debugmenu::MenuButton;
using mok::debugmenu::Section;
using mok::debugmenu::StatusLabel;

// The order in which a page holds its children. The values go straight into getChild(), so a child
// added to the page ahead of one of these shifts the lookups behind it.
enum MenuPageChild { kBlocker, kTitleBar, kBottomBar, kScroller };

class MenuTest : public MenuScreenTest {
protected:
    Menu menu{std::make_unique<StageMenuDelegate>()};
    // The menu owns the delegate, so this reference must stay declared after menu, from which it
    // is initialised. The cast holds because the line above hands in a StageMenuDelegate.
    StageMenuDelegate& delegate = static_cast<StageMenuDelegate&>(menu.getDelegate());

    // Null until a page has been presented. The helpers below dereference their page unchecked, so
    // call show() first.
    BaseElement* lastPage() const { return delegate.presented.empty() ? nullptr : delegate.presented.back(); }
    std::string titleOf(BaseElement* page) const { return delegate.textOf(page->getChild(kTitleBar)->getChild(0)); }
    static BaseElement* scrollerOf(BaseElement* page) { return page->getChild(kScroller); }
    /// The list's entries: a button's title, a status line's text.
    std::vector<std::string> entriesOf(BaseElement* page) const
    {
        std::vector<std::string> entries;
        BaseElement* scroller = scrollerOf(page);
        for (int32_t i = 0; i < scroller->childrenCount(); ++i) {
            BaseElement* entry = scroller->getChild(i);
            // An entry with exactly one child shows its text through that child; an entry with any
            // other count is asked for its own text.
            entries.push_back(entry->childrenCount() == 1 ? delegate.textOf(entry->getChild(0)) : delegate.textOf(entry));
        }
        return entries;
    }
    // Returns the first entry with this text, so entries with equal titles can't be told apart
    // here. ADD_FAILURE is used since the fatal assertions work only in functions that return
    // void; the test therefore runs on with a null entry.
    BaseElement* entry(BaseElement* page, const std::string& text) const
    {
        BaseElement* scroller = scrollerOf(page);
        for (int32_t i = 0; i < scroller->childrenCount(); ++i) {
            if (delegate.textOf(scroller->getChild(i)) == text)
                return scroller->getChild(i);
        }
        ADD_FAILURE() << "no entry " << text;
        return nullptr;
    }
    // The Back button is the bottom bar's first child. The page changes at the next runFrame(),
    // not here.
    void pressBack(BaseElement* page) const { delegate.press(page->getChild(kBottomBar)->getChild(0)); }
};

} // namespace

// Three alternating presses open the page and are used up by it: six of them give two pages, where
// a sliding window of three would give four.
TEST_F(MenuTest, TheVolumeGestureOpensTheRootPageOnAlternatingPresses)
{
    struct Case {
        const char* name = nullptr;
        std::vector<bool> presses; // true: volume up
        size_t pages = 0;
    };
    // In the third case the first up counts one, the second up breaks the alternation and counts
    // as one again, then down and up make two and three, so one page opens at the last press.
    const Case cases[] = {
        {"up down up", {true, false, true}, 1},
        {"down up down", {false, true, false}, 1},
        {"up up down up: the second up restarts", {true, true, false, true}, 1},
        {"down down down", {false, false, false}, 0},
        {"up down up down up down", {true, false, true, false, true, false}, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A menu per case, so that presses left over from one case can't count towards the next
        // and the stage holds this case's pages alone.
        Menu gestureMenu(std::make_unique<StageMenuDelegate>());
        auto& stage = static_cast<StageMenuDelegate&>(gestureMenu.getDelegate());
        for (bool up : c.presses) {
            if (up)
                NX3::getEventBus()->post(mok::debugmenu::events::VolumeUp{});
            else
                NX3::getEventBus()->post(mok::debugmenu::events::VolumeDown{});
        }
        ASSERT_EQ(stage.presented.size(), c.pages);
        if (c.pages > 0) {
            EXPECT_EQ(stage.textOf(stage.presented.back()->getChild(kTitleBar)->getChild(0)), "Debug Menu");
        }
    }
}

// Entries are grouped by kind, and within a kind they keep the order of adding: Refill stays
// before Empty although a status line and a sub-page were added between them.
TEST_F(MenuTest, APageListsSubPagesThenLinesThenButtonsWhateverTheAddingOrder)
{
    auto page = std::make_shared<Section>("Tools");
    page->addButton({"Refill", [] { }});
    page->addStatusLabel({[] { return std::string("coins: 12"); }});
    page->addSection(std::make_shared<Section>("Nested"));
    page->addButton({"Empty", [] { }});
    menu.addSection(page);
    menu.addSection(std::make_shared<Section>("Other"));
    menu.show();
    ASSERT_EQ(delegate.presented.size(), 1u);
    BaseElement* root = lastPage();
    EXPECT_EQ(titleOf(root), "Debug Menu");
    EXPECT_EQ(entriesOf(root), (std::vector<std::string>{"Tools", "Other"}));

    delegate.press(entry(root, "Tools"));
    EXPECT_EQ(delegate.presented.size(), 1u) << "a page changes on the next frame, not in the press";
    runFrame();
    ASSERT_EQ(delegate.presented.size(), 2u);
    EXPECT_EQ(titleOf(lastPage()), "Tools");
    EXPECT_EQ(entriesOf(lastPage()), (std::vector<std::string>{"Nested", "coins: 12", "Refill", "Empty"}));
}

TEST_F(MenuTest, APageIsTheVisibleScreenWithBarsOfThirteenPerCentAndAToucheBlocker)
{
    // Set before show(), as the page built there takes its width from it.
    ScreenSizeMgr::fullWidth = 720.0f; // a wider screen than the design
    menu.show();
    BaseElement* page = lastPage();
    EXPECT_FLOAT_EQ(page->width, 720.0f);
    EXPECT_FLOAT_EQ(page->height, 960.0f);
    EXPECT_EQ(page->anchor, BaseElement::CENTER);
    // The bars take their height from the screen's height, 124.8 of 960, and their width from the
    // whole screen, here 720.
    const float bar = 0.13f * 960.0f;
    struct Case {
        const char* name = nullptr;
        MenuPageChild child;
        int8_t anchor;
        float height = 0.0f;
    };
    const Case cases[] = {
        {"blocker", kBlocker, BaseElement::CENTER, 960.0f},
        {"title bar", kTitleBar, BaseElement::TOP | BaseElement::HCENTER, bar},
        {"bottom bar", kBottomBar, BaseElement::BOTTOM | BaseElement::HCENTER, bar},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        BaseElement* child = page->getChild(c.child);
        EXPECT_EQ(child->anchor, c.anchor);
        EXPECT_FLOAT_EQ(child->width, 720.0f);
        EXPECT_FLOAT_EQ(child->height, c.height);
    }
    // The blocker has to be a real Button as large as the page, and it comes first among the
    // children, ahead of the bars and the scroller.
    auto* blocker = dynamic_cast<Button*>(page->getChild(kBlocker));
    ASSERT_NE(blocker, nullptr);
    EXPECT_EQ(blocker->buttonId, -1);
    EXPECT_EQ(delegate.textOf(page->getChild(kBottomBar)->getChild(0)), "Back");
}

TEST_F(MenuTest, TheScrollerIsAsHighAsTheListUpToTheSpaceBetweenTheBars)
{
    auto shortPage = std::make_shared<Section>("Short");
    shortPage->addButton({"One", [] { }});
    shortPage->addButton({"Two", [] { }});
    auto longPage = std::make_shared<Section>("Long");
    for (int i = 0; i < 20; ++i)
        longPage->addButton({"Button", [] { }});
    // 960 less two bars of 124.8 leaves 710.4. Two buttons need 120, so twenty at that rate would
    // need 1200 and the height is cut to 710.4.
    const float between = 960.0f - 2.0f * 0.13f * 960.0f;
    struct Case {
        const char* name = nullptr;
        std::shared_ptr<Section> section;
        float height = 0.0f;
    };
    const Case cases[] = {{"two buttons", shortPage, 120.0f}, {"twenty buttons", longPage, between}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Builds the page without presenting it, so no frame has to run before it is measured.
        BaseElement* page = menu.createSectionView(c.section, {});
        auto* scroller = dynamic_cast<ScrollableContainer*>(scrollerOf(page));
        ASSERT_NE(scroller, nullptr);
        EXPECT_FLOAT_EQ(scroller->height, c.height);
        EXPECT_FLOAT_EQ(scroller->width, 640.0f);
        EXPECT_EQ(scroller->anchor, BaseElement::CENTER);
    }
}

// The scale is the smallest of 1, 80 % of the 640 screen width over the text's width, and the
// box's width and height over the text's own. The 80 % belongs to the screen and not to the box.
TEST_F(MenuTest, LabelsShrinkToEightyPerCentOfTheWidthOrTheHeightButNeverGrow)
{
    struct Case {
        const char* name = nullptr;
        size_t characters;
        float width;
        float height = 0.0f;
        float scale;
    };
    // A character is 12 wide here, so 100 of them make 1200 against 512. Twenty make 240 in a box
    // of 120, which gives 0.5 and not 0.4, as the box counts in full. A text 40 high in a box of
    // 20 gives 0.5 too. A box side of 0 sets no limit.
    const Case cases[] = {
        {"short title", 10, 640.0f, 124.8f, 1.0f},
        {"title wider than 80 %", 100, 640.0f, 124.8f, 512.0f / 1200.0f},
        {"narrower box", 20, 120.0f, 124.8f, 0.5f},
        {"lower box", 5, 640.0f, 20.0f, 0.5f},
        {"no box: only the 80 %", 10, 0.0f, 0.0f, 1.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        BaseElement* label = menu.createFittedLabel(std::string(c.characters, 'x'), c.width, c.height);
        EXPECT_FLOAT_EQ(label->scaleX, c.scale);
        EXPECT_FLOAT_EQ(label->scaleY, c.scale);
    }
}

TEST_F(MenuTest, AStatusLineIsReadOnceASecondAndAddedItemsWaitForARebuild)
{
    int coins = 5;
    auto page = std::make_shared<Section>("Wallet");
    // Captured by reference, so the next read sees the value assigned further down.
    page->addStatusLabel({[&coins] { return "coins: " + std::to_string(coins); }});
    menu.addSection(page);
    BaseElement* built = menu.createSectionView(page, {});
    delegate.stage->addChild(built);
    EXPECT_EQ(entriesOf(built), (std::vector<std::string>{"coins: 5"}));

    coins = 12;
    page->addButton({"Added later", [] { }});
    built->update(0.9f);
    EXPECT_EQ(entriesOf(built), (std::vector<std::string>{"coins: 5"})) << "not before a second";
    // 0.9 and 0.2 add up to 1.1 s, which passes the one-second mark.
    built->update(0.2f);
    EXPECT_EQ(entriesOf(built), (std::vector<std::string>{"coins: 12"})) << "the button waits for a rebuild";
    BaseElement* line = scrollerOf(built)->getChild(0);
    // "coins: 12" has nine characters where "coins: 5" had eight, so the width must follow the new
    // text.
    EXPECT_FLOAT_EQ(line->width, 9 * StageMenuDelegate::kCharWidth) << "the line takes its label's size";

    BaseElement* rebuilt = menu.createSectionView(page, {});
    EXPECT_EQ(entriesOf(rebuilt), (std::vector<std::string>{"coins: 12", "Added later"}));
}

// The later press replaces the pending transition. The second frame shows that the first one is
// dropped and not merely delayed: the count stays at the root page plus one.
TEST_F(MenuTest, TwoPressesInOneFrameRunOnlyTheLaterTransition)
{
    menu.addSection(std::make_shared<Section>("First"));
    menu.addSection(std::make_shared<Section>("Second"));
    menu.show();
    BaseElement* root = lastPage();
    delegate.press(entry(root, "First"));
    delegate.press(entry(root, "Second"));
    runFrame();
    runFrame();
    ASSERT_EQ(delegate.presented.size(), 2u);
    EXPECT_EQ(titleOf(lastPage()), "Second");
}

TEST_F(MenuTest, PagesSlideInAndOutAndBackRebuildsTheParent)
{
    auto second = std::make_shared<Section>("Second");
    auto third = std::make_shared<Section>("Third");
    second->addSection(third);
    menu.addSection(second);
    menu.show();
    BaseElement* root = lastPage();
    // A step of zero seconds puts the page at the start of its slide without moving it on.
    root->update(0.0f);
    EXPECT_FLOAT_EQ(root->x, 640.0f) << "the root page comes from the right";
    root->update(0.5f);
    EXPECT_FLOAT_EQ(root->x, 0.0f);

    delegate.press(entry(root, "Second"));
    runFrame();
    BaseElement* secondPage = lastPage();
    delegate.press(entry(secondPage, "Third"));
    runFrame();
    BaseElement* thirdPage = lastPage();
    ASSERT_EQ(titleOf(thirdPage), "Third");
    secondPage->update(0.5f);
    EXPECT_FLOAT_EQ(secondPage->x, -640.0f) << "an opened sub-page pushes its parent out to the left";

    // Added after the page of Second was built, so it can show up below only if Back builds that
    // page again from its section.
    second->addStatusLabel({[] { return std::string("added"); }});
    pressBack(thirdPage);
    runFrame();
    BaseElement* backPage = lastPage();
    ASSERT_NE(backPage, secondPage) << "built anew";
    EXPECT_EQ(titleOf(backPage), "Second");
    EXPECT_EQ(entriesOf(backPage), (std::vector<std::string>{"Third", "added"}));
    backPage->update(0.0f);
    EXPECT_FLOAT_EQ(backPage->x, -640.0f) << "back comes from the left";
    thirdPage->update(0.5f);
    EXPECT_FLOAT_EQ(thirdPage->x, 640.0f) << "and the page left to the right";
    EXPECT_FALSE(thirdPage->markedForRemoval);
    // 0.5 and 0.2 make 0.7 s, past the 0.6 s limit. At 0.5 s the page has already reached its end
    // position but is still kept.
    thirdPage->update(0.2f);
    EXPECT_TRUE(thirdPage->markedForRemoval) << "removed 0.6 s after it started leaving";

    // Of the two Back presses below, the first presents the parent page and the second presents
    // nothing, so the count grows by one.
    const size_t shown = delegate.presented.size();
    pressBack(backPage);
    runFrame();
    pressBack(root);
    runFrame();
    EXPECT_EQ(delegate.presented.size(), shown + 1) << "back on the root page closes the menu";
    root->update(0.7f);
    EXPECT_TRUE(root->markedForRemoval);
}
