/*
 * Covers the special offers screen, the sponsor and personal offers in it, the balloons tutorial
 * and the moments when presses must be ignored. Most tests put global state in place first, such
 * as the running campaign, the registered services or the catalogue hook, and then build the
 * screen, because the screen reads that state while it fills its list. What follows is checked
 * through the rows of the list, events gathered from the event bus, and the player's balances.
 * Campaigns and services live in process-wide singletons, so the tests that set them clear them
 * again.
 */
#include "game/banners/SponsorshipEvents.h"
#include "game/banners/SponsorshipManager.h"
#include "game/features/personaloffer/StoreOffer.h"
#include "game/online/Config.h"
#include "game/online/PersonalOfferEvents.h"
#include "game/online/Product.h"
#include "game/store/screen/StoreF2pCategoryScreens.h"
#include "game/store/screen/StoreF2pItemsList.h"
#include "game/store/screen/StoreF2pOfferButtons.h"
#include "game/store/screen/StoreF2pSpecialOffersController.h"
#include "game/widgets/FingerTouchableHint.h"
#include "nxkit/core/EventBus.h"
#include "nxkit/core/Preferences.h"
#include "nxkit/core/Services.h"
#include "nxkit/ui/Touch.h"
#include "tests/game/store/screen/StoreScreensFixture.h"

#include <algorithm>
#include <string>
#include <vector>

namespace {

/// The class names of the list's rows and, for rows of cards, of the cards.
std::vector<std::string> rowsOf(StoreF2pItemsList* list)
{
    std::vector<std::string> rows;
    BaseElement* column = list->getColumn();
    // The column's first and last children are not rows and are left out. Testing i + 1 against
    // the count also gives an empty result for a column of two children or fewer.
    for (int32_t i = 1; i + 1 < column->childrenCount(); ++i) {
        BaseElement* row = column->getChild(i);
        std::string text = row->className();
        // A row of cards is described by its cards, joined as in "StoreF2pCoinsButton +
        // StoreF2pPowerupButton"; any other row keeps its own class name.
        if (text == "HBox") {
            text.clear();
            for (int32_t j = 0; j < row->childrenCount(); ++j)
                text += std::string(j ? " + " : "") + row->getChild(j)->className();
        }
        rows.push_back(text);
    }
    return rows;
}

NX::Touch touchAt(float x, float y)
{
    NX::Touch touch;
    touch.x = x;
    touch.y = y;
    return touch;
}

} // namespace

TEST_F(StoreScreensTest, TheSpecialOffersMixKindsInRowsOfTwoAndCloseWhenTheyRunOut)
{
    // three coins packs and two power-up packs on sale; the royal bundle is offered
    TimerElement::clock = [] { return int64_t{2'000'000'000}; };
    // The text's length so far serves as the unique id: 1 for the first sale, then a larger number
    // each time as the string grows. The ids differ but are not consecutive. All the windows
    // contain the clock's time set above.
    std::string sales;
    for (const char* action : {"coins1", "coins2", "coins3", "bombs5", "balloons5"})
        sales += std::string(R"(<sale uniqueId=")") + std::to_string(sales.size() + 1) + R"(" action=")" + action +
                 R"(" count="9" cost="50" timestampStart="0" timestampFinish="4102444800"/>)";
    auto provider = providerOf("<c><sales>" + sales + R"(</sales><category type="0"><product action="coins1" count="150"/>
        <product action="coins2" count="500"/><product action="coins3" count="900"/></category>
        <category type="2"><subcategory subtype="3"><product action="bombs5" count="5" cost="150"/></subcategory>
        <subcategory subtype="1"><product action="balloons5" count="5" cost="100"/></subcategory></category></c>)");
    // The hook hands the shop the very provider the test keeps, so purchases made on the screen
    // show up in the counts read at the end. It has to be set before the store opens.
    StoreF2pController::catalogue = [provider] { return provider; };
    StoreF2pController* shop = open(StoreHelper::Sale);
    auto* screen = dynamic_cast<StoreF2pSpecialOffersController*>(shop->getActiveChildView());
    ASSERT_NE(screen, nullptr);
    // Coins packs come before power-ups and the five cards are paired without regard to kind: two
    // coins, then the third coins pack with the first power-up, then the last power-up alone.
    EXPECT_EQ(rowsOf(screen->getItemsList()),
              (std::vector<std::string>{"StoreF2pRoyalBundleButton", "StoreF2pCoinsButton + StoreF2pCoinsButton",
                                        "StoreF2pCoinsButton + StoreF2pPowerupButton", "StoreF2pPowerupButton"}));

    // every offer bought: the screen closes itself
    addCoins(1000, 0, kFreeCoins);
    // The loops go over copies, because a purchase takes the product off sale and would change the
    // provider's list while it is being walked. Two packs at the sale cost of 50 need 100 of the
    // 1000 coins.
    for (const auto& product : std::vector(provider->getPowerupProductsOnSale()))
        screen->onPowerupButtonPressed(nullptr, product);
    for (const auto& product : std::vector(provider->getCoinsProductsOnSale())) {
        // A coins pack goes through the platform store, so the press merely starts the purchase
        // and deliver completes it. Power-ups are paid from the coin balance and need no such
        // step.
        screen->onCoinsButtonPressed(nullptr, product);
        store->deliver();
    }
    screen->onRoyalBundleButtonPressed(nullptr, provider->getRoyalBundleProduct());
    store->deliver();
    // The screen closes through a transition, which needs time to end before the shop has no
    // active child.
    run(2.0f);
    EXPECT_EQ(provider->getSpecialOffersCount(), 0);
    EXPECT_EQ(shop->getActiveChildView(), nullptr) << "no offer left";
}

// The banner system's store banner heads the offers only while the running campaign has its store pictures.
TEST_F(StoreScreensTest, TheSponsorshipsStoreBannerLeadsTheOffersOnlyWithItsPictures)
{
    SponsorshipDef running;
    running.id = 31;
    for (const bool pictures : {false, true}) {
        // The flag is changed before the campaign is set and the provider made; a provider from
        // the previous pass would still reflect the old value.
        running.storeImagesExist = pictures;
        SponsorshipManager::instance()->setSponsorship(running);
        // the catalogue reads the campaign when it is made
        auto provider = providerOf(sampleCatalogue());
        auto* screen = (new StoreF2pSpecialOffersController())->initWithParent(view, provider);
        screen->autorelease();
        const std::vector<std::string> rows = rowsOf(screen->getItemsList());
        ASSERT_FALSE(rows.empty());
        EXPECT_EQ(rows.front() == "SponsorshipStoreBanner", pictures) << "store pictures " << pictures;
        // Checking the first row alone would miss a second banner further down, so the count is
        // checked too.
        EXPECT_EQ(std::count(rows.begin(), rows.end(), "SponsorshipStoreBanner"), pictures ? 1 : 0);
    }
    SponsorshipManager::instance()->setSponsorship(std::nullopt);
}

TEST_F(StoreScreensTest, ACurrentPersonalOfferIsShownAloneAndPostsItsShowingOncePerDisplay)
{
    auto offer = mok2::personaloffer::allProducts().front();
    // The offer has to be current, active in the config and backed by a registered card before the
    // screen is built, as the list is filled during initWithParent.
    mok2::personaloffer::setCurrentProduct(offer);
    auto config = std::make_shared<mok2::personaloffer::Config>();
    config->getOffer(offer->getId()).active = true;
    NX3::Services::instance()->set<mok2::personaloffer::Config>(config);
    NX3::Services::instance()->set<PersonalOfferCard>(std::make_shared<mok2::personaloffer::StoreOffer>());
    std::vector<int32_t> placements;
    // The handler writes into the local vector, which is declared first and so outlives the
    // subscription.
    NX3::Subscription shown = NX3::getEventBus()->subscribeVoid<mok2::personaloffer::events::PersonalOfferShown>(
        [&placements](const mok2::personaloffer::events::PersonalOfferShown& event) {
            placements.push_back(event.placement);
        });
    auto provider = providerOf(sampleCatalogue());
    auto* screen = (new StoreF2pSpecialOffersController())->initWithParent(view, provider);
    screen->autorelease();
    // The whole list is this one row; the regular offers of the sample catalogue are left out
    // while a personal offer is shown.
    EXPECT_EQ(rowsOf(screen->getItemsList()), std::vector<std::string>{"Content"});
    EXPECT_EQ(placements, std::vector<int32_t>{1});
    screen->updateItemsList();
    EXPECT_EQ(placements, (std::vector<int32_t>{1, 1})) << "a rebuild shows it again";
    // bought already: the regular offers instead
    offer->grant(true);
    // The two earlier showings are cleared, so an empty vector after the rebuild means that this
    // rebuild posted nothing.
    placements.clear();
    screen->updateItemsList();
    EXPECT_TRUE(placements.empty());
    EXPECT_NE(rowsOf(screen->getItemsList()), std::vector<std::string>{"Content"});
    // The current offer and both services would otherwise stay set for the tests that run after
    // this one.
    mok2::personaloffer::setCurrentProduct(nullptr);
    NX3::Services::instance()->set<PersonalOfferCard>(nullptr);
    NX3::Services::instance()->set<mok2::personaloffer::Config>(nullptr);
}

TEST_F(StoreScreensTest, TheSponsorsGiftReportsItsShowingAndPresses)
{
    std::vector<std::string> events;
    NX3::Subscription shown = NX3::getEventBus()->subscribeVoid<Events::Sponsorship::Shown>(
        [&events](const Events::Sponsorship::Shown& e) { events.push_back("shown " + std::to_string(e.bannerId)); });
    NX3::Subscription pressed = NX3::getEventBus()->subscribeVoid<Events::Sponsorship::Pressed>(
        [&events](const Events::Sponsorship::Pressed& e) { events.push_back("pressed " + std::to_string(e.bannerId)); });
    auto offer = std::make_shared<StoreF2pSponsorshipProduct>();
    // Built and pressed with no campaign running: neither step may post an event, and the press
    // has to cope with there being no campaign.
    auto* quiet = new StoreF2pSponsorshipButton();
    quiet->autorelease();
    quiet->initWith(offer, nullptr);
    quiet->onButtonPressed(0);
    EXPECT_TRUE(events.empty()) << "no campaign runs";

    SponsorshipDef running;
    running.id = 77;
    // The campaign must run before the card is built, since the showing is reported while the card
    // is set up and not on a press.
    SponsorshipManager::instance()->setSponsorship(running);
    auto* card = new StoreF2pSponsorshipButton();
    card->autorelease();
    card->initWith(offer, nullptr);
    card->onButtonPressed(0);
    card->onButtonPressed(0);
    SponsorshipManager::instance()->setSponsorship(std::nullopt);
    // One showing for one card, however often it is pressed, but an event for each press. The
    // campaign is already cleared here; the ids were recorded as the events came.
    EXPECT_EQ(events, (std::vector<std::string>{"shown 77", "pressed 77", "pressed 77"}));
}

TEST_F(StoreScreensTest, TheBalloonsTutorialGivesFiveBalloonsThenLeadsOutOfTheStore)
{
    // The gift is checked against this starting amount, so the test doesn't depend on how many
    // balloons a new player has.
    const int32_t balloons = amount("balloons");
    StoreF2pController* shop = open(StoreHelper::Powerups, StoreHelper::Balloons, StoreHelper::TutorialPowerups);
    auto* screen = dynamic_cast<StoreF2pPowerupsController*>(shop->getActiveChildView());
    ASSERT_NE(screen, nullptr);
    ASSERT_EQ(screen->getTutorialState(), StoreF2pPowerupsController::kWaitingForBalloons);
    FingerTouchableHint* hint = screen->getHint();
    ASSERT_NE(hint, nullptr);
    // the hint's centre in screen points
    const float x = hint->x + ScreenSizeMgr::fullWidth / 2.0f - ScreenSizeMgr::offsetX;
    // A hint's position counts from the middle of the full screen and a touch's from the visible
    // corner, so half the full size is added and the offset taken off. With a full height of 1000
    // and an offset of 20, a hint at 0 is touched at 480.
    const float y = hint->y + ScreenSizeMgr::fullHeight / 2.0f - ScreenSizeMgr::offsetY;

    shop->onKeyDown(0);
    run(1.0f);
    EXPECT_EQ(shop->getActiveChildView(), screen) << "the back key does nothing in the tutorial";

    // The point is moved sideways alone, so its distance from the hint is exactly the radius plus
    // 10, just outside the circle.
    const float far = StoreF2pPowerupsController::kHintRadius + 10.0f;
    EXPECT_FALSE(screen->onTouchDown(touchAt(x + far, y)));
    EXPECT_FALSE(screen->onTouchUp(touchAt(x + far, y)));
    EXPECT_EQ(amount("balloons"), balloons) << "a tap outside the finger's radius is ignored";

    // The same tap at the hint's centre is taken. It gives the balloons, records them as earned
    // for free, stores the shown flag and moves the tutorial on to its next state.
    screen->onTouchDown(touchAt(x, y));
    screen->onTouchUp(touchAt(x, y));
    EXPECT_EQ(amount("balloons"), balloons + 5);
    EXPECT_EQ(PurchaseHelper::getEarnedForFreeCount(PurchaseHelper::makeItemId("balloons")), 5);
    EXPECT_TRUE(Preferences::instance->getBooleanForKey(ZString::createWithUtf8("TUTORIAL_1CANDY_BALLOONS_SHOWN"), false));
    EXPECT_EQ(screen->getTutorialState(), StoreF2pPowerupsController::kWaitingForBack);
    EXPECT_EQ(getCoinsBalance(), 0) << "nothing spent";

    // The hint is fetched again because the new state has its own, pointing at the way back. The
    // old position would no longer be the right one to tap.
    FingerTouchableHint* back = screen->getHint();
    ASSERT_NE(back, hint);
    const float bx = back->x + ScreenSizeMgr::fullWidth / 2.0f - ScreenSizeMgr::offsetX;
    const float by = back->y + ScreenSizeMgr::fullHeight / 2.0f - ScreenSizeMgr::offsetY;
    screen->onTouchDown(touchAt(bx, by));
    screen->onTouchUp(touchAt(bx, by));
    // Leaving the category also has to close the store behind it, so this run is longer than the
    // one second used for a single transition.
    run(3.0f);
    EXPECT_EQ(view->getActiveChildView(), nullptr) << "leaving the category left the store";
}

TEST_F(StoreScreensTest, PressesDuringTheTransitionOrUnderTheBusyOverlayAreIgnored)
{
    addCoins(1000, 0, kFreeCoins);
    StoreF2pController* shop = StoreHelper::showStore(view, kStoreChild, "test", StoreHelper::Hints,
                                                      StoreHelper::None, StoreHelper::TutorialNone);
    run(1.0f);
    auto* screen = dynamic_cast<StoreF2pHintsController*>(shop->getActiveChildView());
    ASSERT_NE(screen, nullptr);
    // A copy of the product pointer is kept, since the same pack is pressed again on a screen
    // opened later.
    const auto pack = screen->getDataProvider()->getPowerupProducts()[0];
    // The back key starts the transition and nothing is run after it, so the press below falls in
    // the middle. A full balance shows that it was refused.
    screen->onKeyDown(0);
    ASSERT_TRUE(shop->isTransitionActive());
    screen->onPowerupButtonPressed(nullptr, pack);
    EXPECT_EQ(getCoinsBalance(), 1000) << "during the transition";
    run(1.0f);

    shop->openCategory(StoreHelper::Hints, StoreHelper::None);
    run(1.0f);
    // The earlier screen was destroyed when its category was left, so the pointer must be taken
    // anew before it is used again.
    screen = dynamic_cast<StoreF2pHintsController*>(shop->getActiveChildView());
    ASSERT_NE(screen, nullptr);
    Mok2ProcessingSupervisor::instance().show();
    screen->onPowerupButtonPressed(nullptr, pack);
    screen->onKeyDown(0);
    // Gives a back key that was wrongly accepted the time to leave the screen, so that the check
    // below would notice it.
    run(1.0f);
    EXPECT_EQ(getCoinsBalance(), 1000) << "under the busy overlay";
    EXPECT_EQ(shop->getActiveChildView(), screen) << "the back key waits too";
    Mok2ProcessingSupervisor::instance().hide();
    // The identical press now goes through and costs the pack's price, which shows that the
    // overlay caused the refusal and not the pack or the balance.
    screen->onPowerupButtonPressed(nullptr, pack);
    EXPECT_EQ(getCoinsBalance(), 1000 - pack->getCost());
}
