/*
 * Buys items through the store's category screens by calling their press handlers directly, then
 * compares coins, owned amounts, thank-you popups and the busy state. Most tests open a category,
 * cast the shop's active child to its concrete controller and take a product from its data
 * provider; some build a screen or popup by hand to control the catalogue or callback. Coin spends
 * settle inside the press, while a real-money purchase stays busy until store->deliver() hands
 * over the answer. Balances carry over between the rounds of a looped test, and each round closes
 * or removes its store before the next one opens.
 */
#include "game/economy/RoyalBundle.h"
#include "game/level/hud/AmountContainer.h"
#include "game/store/screen/StoreF2pCategoryScreens.h"
#include "game/store/screen/StoreF2pCoinsPopup.h"
#include "game/store/screen/StoreF2pCustomizationButton.h"
#include "game/store/screen/ThanksPopup.h"
#include "game/store/screen/StoreF2pSpecialOffersController.h"
#include "nxkit/ui/Button.h"
#include "tests/game/store/screen/StoreScreensFixture.h"

#include <memory>
#include <string>
#include <vector>

namespace {

// Looks up by action, so a test does not depend on the catalogue's order. Callers hand the result
// straight to a press handler, so the action has to exist in the catalogue in use; an unknown one
// gives nullptr.
std::shared_ptr<StoreF2pPowerupProduct> productOf(const StoreF2pDataProvider& provider, const std::string& action)
{
    for (const auto& product : provider.getPowerupProducts()) {
        if (product->getAction() == action)
            return product;
    }
    return nullptr;
}

std::shared_ptr<StoreF2pCustomizationProduct> itemOf(const StoreF2pDataProvider& provider, const std::string& action)
{
    for (const auto& product : provider.getCustomizationProducts()) {
        if (product->getAction() == action)
            return product;
    }
    return nullptr;
}

// Follows the chain of active child views down from root and looks at the direct children of each
// screen, so a popup nested deeper is not counted. A popup already marked for removal counts as
// gone even while it is still in the tree.
int32_t thanksShown(View* root)
{
    int32_t count = 0;
    for (View* screen = root; screen; screen = screen->getActiveChildView()) {
        for (int32_t i = 0; i < screen->childrenCount(); ++i) {
            if (auto* popup = dynamic_cast<ThanksPopup*>(screen->getChild(i)); popup && !popup->markedForRemoval)
                ++count;
        }
    }
    return count;
}

/// The label of a power-up counter of the screen's frame.
RichText* counterLabel(StoreF2pControllerBase* screen, int32_t id)
{
    // The buttons sit one level down, inside the row's first child. An empty row gives a null
    // base, which skips the loop and returns nullptr.
    BaseElement* base = screen->getFrame()->getCounterRow()->getChild(0);
    for (int32_t i = 0; base && i < base->childrenCount(); ++i) {
        auto* button = dynamic_cast<Button*>(base->getChild(i));
        if (!button || button->buttonId != id)
            continue;
        // The first button with the id decides the result: if it has no "amount" child the answer
        // is nullptr, and no later button is tried.
        auto* amount = dynamic_cast<AmountContainer*>(button->getChildWithName(ZString::createWithUtf8("amount")));
        return amount ? amount->getAmountText() : nullptr;
    }
    return nullptr;
}

} // namespace

TEST_F(StoreScreensTest, APowerupBoughtForCoinsUpdatesItsCounterAtOnce)
{
    struct Case {
        const char* name;
        const char* action;
        int32_t spent;
        int32_t gained;
    };
    // the bundle's catalogue runs a bombs sale on "bombs5": 8 bombs for 120 coins instead of 5 for 150
    const Case cases[] = {{"balloons, no sale", "balloons5", 100, 5}, {"bombs on sale", "bombs5", 120, 8}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The top-up lands on what the previous round left, so the balance is read after it. Round
        // one goes from 1000 to 900; round two starts at 1900 and ends at 1780.
        addCoins(1000, 0, kFreeCoins);
        const int32_t coins = getCoinsBalance();
        // rfind with position 0 can match only at the start, so this is a prefix test: "bombs5"
        // gives "bombs", and "balloons5" falls to the other branch.
        const char* counter = std::string(c.action).rfind("bombs", 0) == 0 ? "bombs" : "balloons";
        const int32_t before = amount(counter);
        StoreF2pController* shop = open(StoreHelper::Powerups);
        auto* screen = dynamic_cast<StoreF2pPowerupsController*>(shop->getActiveChildView());
        ASSERT_NE(screen, nullptr);
        const int32_t counterId =
            std::string(counter) == "bombs" ? StoreF2pCommonElement::kBombs : StoreF2pCommonElement::kBalloons;
        // Both label pointers are taken before the press, because the checks below compare
        // identity: a counter that was written again has a new label object, and an untouched one
        // keeps its old object. The old label is compared but not dereferenced.
        RichText* label = counterLabel(screen, counterId);
        RichText* hintsLabel = counterLabel(screen, StoreF2pCommonElement::kHints);
        ASSERT_NE(label, nullptr);
        screen->onPowerupButtonPressed(nullptr, productOf(*screen->getDataProvider(), c.action));
        EXPECT_EQ(getCoinsBalance(), coins - c.spent);
        EXPECT_EQ(amount(counter), before + c.gained);
        EXPECT_EQ(thanksShown(view), 1);
        EXPECT_NE(counterLabel(screen, counterId), label) << "the frame's counter was written again at once";
        EXPECT_EQ(counterLabel(screen, StoreF2pCommonElement::kHints), hintsLabel) << "the other counters stay";
        // The next round expects exactly one thank-you again, so this round's store and popup have
        // to be gone before another store opens.
        shop->deactivate();
        run(3.0f);
    }
}

TEST_F(StoreScreensTest, AFreeSaleCostsNothingAndANegativeCountGrantsNothing)
{
    // the catalogue's -1 means "absent": a sale without a cost is free, one without a count adds nothing
    auto provider = providerOf(R"(<c><sales><sale uniqueId="7" action="balloons5" timestampStart="0"
        timestampFinish="4102444800" count="3"/><sale uniqueId="8" action="teleports5" timestampStart="0"
        timestampFinish="4102444800" cost="20"/></sales>
        <category type="2"><subcategory subtype="1"><product action="balloons5" count="5" cost="100"/></subcategory>
        <subcategory subtype="2"><product action="teleports5" count="5" cost="100"/></subcategory></category></c>)");
    // The screen is built straight on the small catalogue above instead of through open(), so the
    // products passed to it below come from the same provider.
    auto* screen = (new StoreF2pPowerupsController())->initWithParent(view, provider, StoreHelper::None, 0);
    screen->autorelease();
    const int32_t balloons = amount("balloons");
    const int32_t teleports = amount("teleports");
    // 50 coins cover the teleports sale at 20 but not the regular price of 100, so charging the
    // regular price for either product could not give the balances expected below.
    addCoins(50, 0, kFreeCoins);
    // The regular offer is 5 for 100. The sale sets a count of 3 and no cost, so 3 balloons arrive
    // and the balance stays at 50.
    screen->onPowerupButtonPressed(nullptr, productOf(*provider, "balloons5"));
    EXPECT_EQ(getCoinsBalance(), 50) << "free";
    EXPECT_EQ(amount("balloons"), balloons + 3);
    // The reverse case: the sale sets a cost of 20 and no count, so the balance drops from 50 to
    // 30 while the teleports stay as they were. The absent count must not be added as -1, which
    // would take one away.
    screen->onPowerupButtonPressed(nullptr, productOf(*provider, "teleports5"));
    EXPECT_EQ(getCoinsBalance(), 30);
    EXPECT_EQ(amount("teleports"), teleports) << "a count of -1 adds nothing";
}

TEST_F(StoreScreensTest, AShortfallOffersTheFirstCoveringPackAndTheSpendIsRetriedAfterItsPurchase)
{
    StoreF2pController* shop = open(StoreHelper::Customization);
    auto* screen = dynamic_cast<StoreF2pCustomizationsController*>(shop->getActiveChildView());
    ASSERT_NE(screen, nullptr);
    // The hat costs 150, so 100 coins leave it 50 short, and that shortage is what the popup's
    // pack has to cover.
    addCoins(100, 0, kFreeCoins);
    auto hat = itemOf(*screen->getDataProvider(), "hat2");
    screen->onCustomizationButtonPressed(nullptr, hat);
    StoreF2pCoinsPopup* popup = screen->getStrategy()->getCoinsPopup();
    ASSERT_NE(popup, nullptr) << "150 coins against 100";
    EXPECT_EQ(popup->getProduct()->getAction(), "coins1") << "the first pack giving at least 50";
    EXPECT_EQ(getCoinsBalance(), 100);
    // presses on other items are ignored while the popup is open
    screen->onCustomizationButtonPressed(nullptr, itemOf(*screen->getDataProvider(), "hat3"));
    // Comparing the pointer shows that the press neither replaced the popup nor dropped it, so the
    // pending purchase still belongs to hat2.
    EXPECT_EQ(screen->getStrategy()->getCoinsPopup(), popup);
    run(1.0f);
    popup->onButtonPressed(StoreF2pCoinsPopup::kBuy);
    EXPECT_TRUE(busy()) << "the purchase runs";
    // Until this call the store's answer is outstanding. Delivering it adds the pack's coins, and
    // the popup's success then leads the screen to spend on the hat again.
    store->deliver();
    EXPECT_FALSE(busy());
    // The pack's 150 coins come in and the hat's 150 go out, which leaves the 100 from before. The
    // balance alone would look the same if nothing had happened, so the hat's state on the next
    // line is what proves the retry.
    EXPECT_EQ(getCoinsBalance(), 100 + 150 - 150);
    EXPECT_EQ(amount("hat2"), PurchaseHelper::Selected);
    EXPECT_EQ(thanksShown(view), 1);
    run(2.0f);
    EXPECT_EQ(screen->getStrategy()->getCoinsPopup(), nullptr) << "hidden, then forgotten";
}

TEST_F(StoreScreensTest, ClosingTheCoinsPopupChangesNothingAndAFailedSecondSpendGrantsNothing)
{
    StoreF2pController* shop = open(StoreHelper::Hints);
    auto* screen = dynamic_cast<StoreF2pHintsController*>(shop->getActiveChildView());
    ASSERT_NE(screen, nullptr);
    const int32_t hints = amount("hints");
    // No coins were added, so the whole price of 550 is missing. The packs of 150 and 500 are too
    // small, which makes coins3 the first that fits.
    screen->onPowerupButtonPressed(nullptr, productOf(*screen->getDataProvider(), "hints25"));
    StoreF2pCoinsPopup* popup = screen->getStrategy()->getCoinsPopup();
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(popup->getProduct()->getAction(), "coins3") << "550 coins short: the first pack of at least 550";
    run(1.0f);
    popup->onButtonPressed(StoreF2pCoinsPopup::kClose);
    run(2.0f);
    EXPECT_EQ(screen->getStrategy()->getCoinsPopup(), nullptr);
    EXPECT_EQ(getCoinsBalance(), 0);
    EXPECT_EQ(amount("hints"), hints);

    // bought coins that still do not cover the price: nothing is granted
    screen->onPowerupButtonPressed(nullptr, productOf(*screen->getDataProvider(), "hints25"));
    popup = screen->getStrategy()->getCoinsPopup();
    ASSERT_NE(popup, nullptr);
    run(1.0f);
    spendCoins(0, 6);
    useStore("[]", "{}");
    // A popup opened by the screen offers a pack that covers the shortage, so a pack that falls
    // short has to be made by hand: 150 coins against a price of 550.
    auto small = std::make_shared<StoreF2pCoinsProduct>(StoreF2pCoinsProduct::Fields{.count = 150, .action = "coins1"});
    auto* second = StoreF2pCoinsPopup::alloc();
    second->autorelease();
    second->initWith(small, screen->getDataProvider(), screen->getCategory());
    int32_t retried = 0;
    // This callback takes the place of the screen's own retry. It counts its calls and tries the
    // 550 spend with 150 coins in hand, which has to be refused. The counter is captured by
    // reference, so it must outlive the purchase.
    second->setOnPurchased([&retried](StoreF2pCoinsPopup*) {
        ++retried;
        EXPECT_FALSE(spendCoins(550, 6));
    });
    view->addChild(second);
    run(1.0f);
    second->onButtonPressed(StoreF2pCoinsPopup::kBuy);
    store->deliver();
    EXPECT_EQ(retried, 1);
    // The bought coins remain: the refused spend took no part of the 150.
    EXPECT_EQ(getCoinsBalance(), 150);
    EXPECT_EQ(amount("hints"), hints);
}

TEST_F(StoreScreensTest, AnOwnedHatIsSelectedForFreeAndItsCardPlaysTheNewLooks)
{
    // hat1 starts as the worn item so that selecting another has something to displace, and hat3
    // starts as owned so that choosing it needs no payment.
    PurchaseHelper::setState(PurchaseHelper::makeItemId("hat1"), PurchaseHelper::Selected, false);
    PurchaseHelper::setState(PurchaseHelper::makeItemId("hat3"), PurchaseHelper::Owned, false);
    auto provider = providerOf(sampleCatalogue());
    auto* screen = (new StoreF2pCustomizationsController())->initWithParent(view, provider);
    screen->autorelease();
    // The card stands apart from the screen and the presses below pass nullptr as the button, so
    // its change of state has to come from the item's state, not from the press handler touching
    // it.
    auto* card = new StoreF2pCustomizationButton();
    card->autorelease();
    card->initWith(itemOf(*provider, "hat2"), nullptr, provider);
    EXPECT_EQ(card->getCardTimeline(0), 55);

    addCoins(500, 0, kFreeCoins);
    screen->onCustomizationButtonPressed(nullptr, itemOf(*provider, "hat3"));
    EXPECT_EQ(getCoinsBalance(), 500) << "owned: nothing spent";
    EXPECT_EQ(amount("hat3"), PurchaseHelper::Selected);
    EXPECT_EQ(amount("hat1"), PurchaseHelper::Owned) << "the worn one becomes owned";
    EXPECT_EQ(thanksShown(view), 0);

    screen->onCustomizationButtonPressed(nullptr, itemOf(*provider, "hat2"));
    // hat2 was not owned, so this press pays its 150: 500 - 150 = 350. The hat3 press before it
    // cost nothing.
    EXPECT_EQ(getCoinsBalance(), 350);
    EXPECT_EQ(amount("hat2"), PurchaseHelper::Selected);
    EXPECT_EQ(card->getState(), PurchaseHelper::Selected);
    EXPECT_EQ(card->getPlayedTimeline(), 62) << "bought and worn";

    auto* other = new StoreF2pCustomizationButton();
    other->autorelease();
    other->initWith(itemOf(*provider, "hat4"), nullptr, provider);
    // The state is set directly, with no purchase or screen involved, and the card still reacts.
    // It plays 61 on becoming owned and 62 on becoming selected, and setting the same state twice
    // keeps the timeline.
    PurchaseHelper::setState(PurchaseHelper::makeItemId("hat4"), PurchaseHelper::Owned, false);
    EXPECT_EQ(other->getPlayedTimeline(), 61);
    PurchaseHelper::setState(PurchaseHelper::makeItemId("hat4"), PurchaseHelper::Owned, false);
    EXPECT_EQ(other->getPlayedTimeline(), 61) << "the same state changes nothing";
    PurchaseHelper::setState(PurchaseHelper::makeItemId("hat4"), PurchaseHelper::Selected, false);
    EXPECT_EQ(other->getPlayedTimeline(), 62);
}

TEST_F(StoreScreensTest, ACoinsPackBoughtInTheCoinsCategoryAddsItsCoinsAndSaysThanks)
{
    StoreF2pController* shop = open(StoreHelper::Coins);
    auto* screen = dynamic_cast<StoreF2pCoinsController*>(shop->getActiveChildView());
    ASSERT_NE(screen, nullptr);
    // Index 1 is the pack of 500 coins in the sample catalogue.
    const auto pack = screen->getDataProvider()->getCoinsProducts()[1];
    screen->onCoinsButtonPressed(nullptr, pack);
    EXPECT_TRUE(busy());
    // If this press started a purchase of its own, the delivery could bring 1000 coins instead of
    // 500.
    screen->onCoinsButtonPressed(nullptr, pack);
    store->deliver();
    EXPECT_EQ(getCoinsBalance(), 500) << "once: the second press came under the busy overlay";
    EXPECT_EQ(thanksShown(view), 1);
    run(3.0f);
    EXPECT_EQ(thanksShown(view), 0) << "the thank-you removes itself";
}

TEST_F(StoreScreensTest, AFailedOrCancelledPurchaseGrantsNothing)
{
    for (const char* outcome : {"failed", "cancelled"}) {
        SCOPED_TRACE(outcome);
        // The pieces join into a JSON object that maps the pack's store id to its outcome, such as
        // {"<id>": "failed"} in the first round.
        useStore("[]", R"({")" + id("coins1") + R"(": ")" + outcome + R"("})");
        StoreF2pController* shop = open(StoreHelper::Coins);
        auto* screen = dynamic_cast<StoreF2pCoinsController*>(shop->getActiveChildView());
        ASSERT_NE(screen, nullptr);
        screen->onCoinsButtonPressed(nullptr, screen->getDataProvider()->getCoinsProducts()[0]);
        store->deliver();
        // The wait has to end on a negative answer too, or the overlay would block the store after
        // a failed payment.
        EXPECT_FALSE(busy());
        EXPECT_EQ(getCoinsBalance(), 0);
        EXPECT_EQ(thanksShown(view), 0);
        shop->deactivate();
        run(2.0f);
    }
}

TEST_F(StoreScreensTest, AScreenDestroyedMidPurchaseLeavesNoOverlayAndTheLaterSuccessStillGrants)
{
    struct Case {
        const char* name;
        int32_t category;
    };
    for (const Case& c : {Case{"coins", StoreHelper::Coins}, Case{"royal bundle", StoreHelper::Sale}}) {
        SCOPED_TRACE(c.name);
        StoreF2pController* shop = open(c.category);
        View* screen = shop->getActiveChildView();
        ASSERT_NE(screen, nullptr);
        if (c.category == StoreHelper::Coins)
            dynamic_cast<StoreF2pCoinsController*>(screen)->onCoinsButtonPressed(
                nullptr, shop->getDataProvider()->getCoinsProducts()[0]);
        else
            dynamic_cast<StoreF2pSpecialOffersController*>(screen)->onRoyalBundleButtonPressed(
                nullptr, shop->getDataProvider()->getRoyalBundleProduct());
        EXPECT_TRUE(busy());
        // The active child is cleared before the removal so that the view does not go on pointing
        // at a screen that is gone.
        view->activeChildView = nullptr;
        view->removeChildView(kStoreChild);
        // Draining the pool releases what is still held by autorelease, so the destruction happens
        // before the check. The shop and screen pointers must not be used after this.
        ZAutoreleasePool::drain();
        EXPECT_FALSE(busy()) << "the overlay went with the screen";
        // The answer arrives when no screen is left to receive it, so the grant cannot depend on
        // the screen's callback.
        store->deliver();
    }
    // The total after both rounds: the coins pack gave 150, and the royal bundle added no coins to
    // it.
    EXPECT_EQ(getCoinsBalance(), 150) << "granted by the store bridge";
    EXPECT_TRUE(isRoyalBundleBought());
}

TEST_F(StoreScreensTest, ACoinsPackOnSaleGivesTheCountItShowedWhetherItsScreenStaysOrGoes)
{
    struct Case {
        const char* pack;
        int32_t saleCount;
        bool closes;
    };
    // each sale is sold once, so each case has its own
    const Case cases[] = {{"coins2", 750, false}, {"coins3", 1400, true}};
    // The extra sales go in right after the opening sales tag, so the sample catalogue must
    // contain that tag literally. Appending the count to 29 gives each sale its own id, 29750 and
    // 291400.
    std::string xml = sampleCatalogue();
    const std::string sales = "<sales>";
    for (const Case& c : cases)
        xml.insert(xml.find(sales) + sales.size(), "<sale uniqueId=\"29" + std::to_string(c.saleCount) + "\" action=\""
            + c.pack + "\" count=\"" + std::to_string(c.saleCount) + "\" timestampStart=\"0\" timestampFinish=\"4102444800\"/>");
    StoreF2pController::catalogue = [this, xml] { return providerOf(xml); };
    int32_t balance = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.closes ? "the store closed before the answer" : "the store open");
        StoreF2pController* shop = open(StoreHelper::Coins);
        auto* screen = dynamic_cast<StoreF2pCoinsController*>(shop->getActiveChildView());
        ASSERT_NE(screen, nullptr);
        std::shared_ptr<StoreF2pCoinsProduct> pack;
        for (const auto& product : screen->getDataProvider()->getCoinsProducts())
            pack = product->getAction() == c.pack ? product : pack;
        ASSERT_NE(pack, nullptr);
        // Confirms that the sale is active before the purchase; otherwise a wrong balance later
        // could come from the catalogue instead of the grant.
        ASSERT_EQ(pack->getActualCount(), c.saleCount);
        screen->onCoinsButtonPressed(nullptr, pack);
        // With the store gone before the answer, the sale's count has to reach the grant without
        // the screen's help.
        if (c.closes) {
            view->activeChildView = nullptr;
            view->removeChildView(kStoreChild);
            ZAutoreleasePool::drain();
        }
        store->deliver();
        // The expected balance adds up over the rounds: 750 after the first, then 750 + 1400 =
        // 2150.
        balance += c.saleCount;
        EXPECT_EQ(getCoinsBalance(), balance);
        if (!c.closes) {
            shop->deactivate();
            run(2.0f);
        }
    }
}
