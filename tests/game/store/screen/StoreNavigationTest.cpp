/*
 * Drives the store as a player would, opening it on a category, pressing the back key and the
 * counters, and checks which screen is on top after each step. Two levels of views are involved:
 * the host view holds the store, and the store holds at most one active category screen over its
 * main page. Steps that start a transition are followed by a run of one second, so that it has
 * ended before the state is read or another key is sent. Loops close the store at the end of each
 * pass, which lets the next one start from an empty host.
 */
#include "game/shell/HatEvents.h"
#include "game/store/screen/StoreF2pCategoryScreens.h"
#include "game/store/screen/StoreF2pItemsList.h"
#include "game/store/screen/StoreF2pSpecialOffersController.h"
#include "nxkit/core/EventBus.h"
#include "tests/game/store/screen/StoreScreensFixture.h"

#include <string>

namespace {

// One way of opening the store and the screen expected on top of it. A null screen also decides
// how many back presses the test sends.
struct OpenCase {
    const char* name;
    int32_t category;
    int32_t subCategory;
    /// The screen shown over the main page; null: the main page alone.
    const char* screen;
};

// The subcategory doesn't change which class opens, just where that screen starts. Main, the
// sponsor offer and an unknown number such as 9 all leave the main page uncovered.
const OpenCase kOpenCases[] = {
    {"coins", StoreHelper::Coins, StoreHelper::None, "StoreF2pCoinsController"},
    {"special offers", StoreHelper::Sale, StoreHelper::None, "StoreF2pSpecialOffersController"},
    {"power-ups", StoreHelper::Powerups, StoreHelper::None, "StoreF2pPowerupsController"},
    {"power-ups at balloons", StoreHelper::Powerups, StoreHelper::Balloons, "StoreF2pPowerupsController"},
    {"power-ups at teleports", StoreHelper::Powerups, StoreHelper::Teleports, "StoreF2pPowerupsController"},
    {"power-ups at bombs", StoreHelper::Powerups, StoreHelper::Bombs, "StoreF2pPowerupsController"},
    {"hints", StoreHelper::Hints, StoreHelper::None, "StoreF2pHintsController"},
    {"customization", StoreHelper::Customization, StoreHelper::None, "StoreF2pCustomizationsController"},
    {"customization with a subcategory", StoreHelper::Customization, StoreHelper::CandySkins,
     "StoreF2pCustomizationsController"},
    {"main", StoreHelper::Main, StoreHelper::None, nullptr},
    {"sponsor offer", StoreHelper::SponsorOffer, StoreHelper::None, nullptr},
    {"beyond the types", 9, StoreHelper::None, nullptr},
};

// Null means that no category covers the main page, so callers must check it before comparing it
// as a string.
const char* activeScreen(View* store)
{
    View* child = store->getActiveChildView();
    return child ? child->className() : nullptr;
}

} // namespace

TEST_F(StoreScreensTest, OpeningOnEachCategoryAndBackTwiceToTheHost)
{
    for (const OpenCase& c : kOpenCases) {
        SCOPED_TRACE(c.name);
        StoreF2pController* store = open(c.category, c.subCategory);
        ASSERT_EQ(view->getActiveChildView(), store);
        if (!c.screen) {
            EXPECT_EQ(activeScreen(store), nullptr);
        } else {
            ASSERT_NE(activeScreen(store), nullptr);
            EXPECT_STREQ(activeScreen(store), c.screen);
            // The first back press leaves the category and keeps the store. The run has to follow,
            // since a press during the transition would be ignored.
            store->onKeyDown(0);
            run(1.0f);
            EXPECT_EQ(activeScreen(store), nullptr) << "back on the main page";
            // Category screens are registered under their category number, so a null here shows
            // that the view is gone and not merely hidden.
            EXPECT_EQ(store->getChildView(c.category), nullptr) << "the category screen is destroyed once left";
            EXPECT_EQ(view->getActiveChildView(), store);
        }
        // For a category this is the second back press, for the main page the first; in both cases
        // it closes the store itself.
        store->onKeyDown(0);
        run(1.0f);
        EXPECT_EQ(view->getActiveChildView(), nullptr) << "the store closed";
    }
}

TEST_F(StoreScreensTest, CounterPressesOpenTheirCategoryFromTheMainPageAndFromACategory)
{
    struct Case {
        const char* name;
        int32_t openOn;
        int32_t counter;
        const char* screen;
    };
    const Case cases[] = {
        {"hints from the main page", StoreHelper::Main, StoreF2pCommonElement::kHints, "StoreF2pHintsController"},
        {"bombs from the main page", StoreHelper::Main, StoreF2pCommonElement::kBombs, "StoreF2pPowerupsController"},
        {"balloons from the hints", StoreHelper::Hints, StoreF2pCommonElement::kBalloons,
         "StoreF2pPowerupsController"},
        {"teleports from the coins", StoreHelper::Coins, StoreF2pCommonElement::kTeleports,
         "StoreF2pPowerupsController"},
        {"bombs on the power-ups: nothing new", StoreHelper::Powerups, StoreF2pCommonElement::kBombs,
         "StoreF2pPowerupsController"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        StoreF2pController* store = open(c.openOn);
        View* before = store->getActiveChildView();
        // With no category open the store is the screen on show, and its own frame takes the
        // press. Both share the base class that owns the frame.
        auto* screen = dynamic_cast<StoreF2pControllerBase*>(before ? before : store);
        ASSERT_NE(screen, nullptr);
        screen->getFrame()->onButtonPressed(c.counter);
        run(1.0f);
        EXPECT_STREQ(activeScreen(store), c.screen);
        if (c.openOn == StoreHelper::Powerups) {
            // Comparing pointers matters here: a rebuilt power-ups screen would have the same
            // class name and pass the check above.
            EXPECT_EQ(store->getActiveChildView(), before) << "the same screen stays";
        }
        store->deactivate();
        run(1.0f);
    }
}

TEST_F(StoreScreensTest, TheMainPageListsTheCategoriesTheCatalogueHas)
{
    StoreF2pController* store = open(StoreHelper::Main);
    BaseElement* column = store->getItemsList()->getColumn();
    std::vector<std::string> names;
    // Children without a name are passed over, so the list holds just the named ones, in the order
    // they are shown.
    for (int32_t i = 0; i < column->childrenCount(); ++i) {
        if (BaseElement* child = column->getChild(i); child && child->name)
            names.push_back(child->name->getUtf8String());
    }
    // the bundle's catalogue runs a bombs sale, so the special offers come first
    EXPECT_EQ(names, (std::vector<std::string>{"CHILD_NAME_CATEGORY_BUTTON_1", "CHILD_NAME_CATEGORY_BUTTON_0",
                                               "CHILD_NAME_CATEGORY_BUTTON_3", "CHILD_NAME_CATEGORY_BUTTON_2",
                                               "CHILD_NAME_CATEGORY_BUTTON_4"}));
    // The badge is not in the names collected above, so it isn't a direct child of the column; the
    // lookup reaches it further down.
    BaseElement* badge = column->getChildWithName(ZString::createWithUtf8("CHILD_NAME_SALE_BADGE"));
    ASSERT_NE(badge, nullptr);
}

TEST_F(StoreScreensTest, AStoreOpenedFromAnEmptyCatalogueShowsAnEmptyListAndNoTitles)
{
    auto provider = providerOf("<c/>");
    for (int32_t category : {StoreHelper::Coins, StoreHelper::Customization}) {
        SCOPED_TRACE(category);
        // The two branches create different classes, and the cast of the first to View* gives the
        // conditional a common type. The screens are built straight on the host view, because the
        // provider to test is passed in by hand.
        View* screen = category == StoreHelper::Coins
                           ? static_cast<View*>((new StoreF2pCoinsController())->initWithParent(view, provider))
                           : (new StoreF2pCustomizationsController())->initWithParent(view, provider);
        screen->autorelease();
        EXPECT_EQ(screen->getChild(StoreF2pControllerBase::kTitleChild), nullptr);
    }
}

// Opening the customizations screen puts the hats on show, one hat impression; no other store screen does.
TEST_F(StoreScreensTest, OnlyTheCustomizationsScreenCountsAHatImpression)
{
    int shown = 0;
    // The handler refers to the local counter, so the subscription is declared after it and is
    // destroyed before it.
    NX3::Subscription hats = NX3::getEventBus()->subscribeVoid<mok2::hats::events::Shown>(
        [&shown](const mok2::hats::events::Shown&) { ++shown; });
    const std::pair<int32_t, int> cases[] = {{StoreHelper::Main, 0},        {StoreHelper::Coins, 0},
                                             {StoreHelper::Hints, 0},       {StoreHelper::Powerups, 0},
                                             {StoreHelper::Customization, 1}};
    for (const auto& [category, impressions] : cases) {
        SCOPED_TRACE(category);
        // Reset before opening, so that the check sees this opening's impressions and nothing left
        // from the previous category.
        shown = 0;
        StoreF2pController* store = open(category);
        EXPECT_EQ(shown, impressions);
        store->deactivate();
        run(1.0f);
    }
}
