/*
 * Checks the sale popups: the sale window they start, the store category they ask for, and what
 * happens when their product is bought. The popups are made with a delegate that records store
 * requests, while sales, flags and purchases are read back from preferences and the purchase
 * helper. Tests steer them through a fixed clock, a scripted store and an edited copy of the
 * sample catalogue, all of which must be in place before the popup is made. Hiding takes time, so
 * tests run some frames before checking that a popup has gone.
 */
#include "game/menus/SalePopups.h"
#include "game/shell/PreferenceKeys.h"
#include "game/shell/PreferenceValues.h"
#include "game/store/screen/ThanksPopup.h"
#include "nxkit/core/Preferences.h"
#include "tests/game/menus/MenuPopupsFixture.h"
#include "tests/game/widgets/render/PopupProbes.h"

#include <utility>

namespace {

struct RecordingSaleDelegate : SalePopupDelegate {
    void onSaleStoreRequest(SalePopup*, int32_t category, int32_t subcategory) override
    {
        // Kept as a pair, category first, so a test can compare both values with one expected
        // request.
        requests.emplace_back(category, subcategory);
    }
    std::vector<std::pair<int32_t, int32_t>> requests;
};

class SalePopupsTest : public MenuPopupsTest {
protected:
    template <class T, class... Args>
    T* make(Args... args)
    {
        // The popup is autoreleased before it is initialised, so the caller owns nothing and must
        // not release it. A test that needs it on screen passes the result to shown().
        T* popup = T::alloc();
        popup->autorelease();
        EXPECT_EQ(popup->initWithDelegate(&delegate, args...), popup);
        return popup;
    }

    static int64_t window(int32_t id, const char* edge)
    {
        // A missing key reads as -1, which can't be mistaken for a window edge under the clock
        // values used here.
        return Preferences::instance->getLongLongForKey(
            ZString::format("HARDCODE_SALE_%1_%2", id, std::string(edge)), -1);
    }

    static bool saleBought(int32_t uniqueId)
    {
        // A sale that was never bought has no key and reads as false.
        return Preferences::instance->getBooleanForKey(ZString::format("SALE_UNIQUE_ID_%1_BOUGHT", uniqueId), false);
    }

    static void setClock(int64_t now)
    {
        // The lambda keeps its own copy of the time, so the clock stands still until it is set
        // again, whatever frames are run.
        TimerElement::clock = [now] { return now; };
    }

    RecordingSaleDelegate delegate;
};

// Each opening of the finger-trace popup starts its sale again: the window is always now to a day later.
TEST_F(SalePopupsTest, TheTraceSaleRestartsFromNowAtEachOpening)
{
    setClock(1'700'000'000);
    make<FingertraceSalePopup>();
    EXPECT_EQ(window(7, "START"), 1'700'000'000);
    // The finish is one day after the start: 1,700,000,000 + 86,400.
    EXPECT_EQ(window(7, "FINISH"), 1'700'086'400);
    EXPECT_TRUE(readPrefsBool(PREFS_TARGETSALE_FINGERTRACE_POPUP));
    // 50,000 seconds later the first window is still open, yet the second popup has to move both
    // edges: 1,700,050,000 + 86,400 = 1,700,136,400.
    setClock(1'700'050'000);
    make<FingertraceSalePopup>();
    EXPECT_EQ(window(7, "START"), 1'700'050'000);
    EXPECT_EQ(window(7, "FINISH"), 1'700'136'400);
}

// The caption button asks the delegate for the offer's category and hides the popup.
TEST_F(SalePopupsTest, TheCaptionOpensTheOffersCategory)
{
    struct Row {
        const char* name = nullptr;
        std::function<SalePopup*()> open;
        std::pair<int32_t, int32_t> request;
    };
    // The rows hold functions and not popups, so each popup is made inside its own turn of the
    // loop. The numbers passed to PowerupSalePopup choose the powerup: 2 balloons, 3 hints, 4
    // teleports, 5 bombs. Hints have a category of their own, while the other three share Powerups
    // and differ in subcategory.
    const Row rows[] = {
        {"coins", [this] { return make<CoinsSalePopup>(); }, {StoreHelper::Coins, StoreHelper::None}},
        {"trace", [this] { return make<FingertraceSalePopup>(); }, {StoreHelper::Sale, StoreHelper::None}},
        {"hat", [this] { return make<HatSalePopup>(); }, {StoreHelper::Sale, StoreHelper::None}},
        {"balloons", [this] { return make<PowerupSalePopup>(2); }, {StoreHelper::Powerups, StoreHelper::Balloons}},
        {"hints", [this] { return make<PowerupSalePopup>(3); }, {StoreHelper::Hints, StoreHelper::None}},
        {"teleports", [this] { return make<PowerupSalePopup>(4); }, {StoreHelper::Powerups, StoreHelper::Teleports}},
        {"bombs", [this] { return make<PowerupSalePopup>(5); }, {StoreHelper::Powerups, StoreHelper::Bombs}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        delegate.requests.clear();
        SalePopup* popup = shown(row.open());
        drawView();
        keepScreenshot(std::string("sale_") + row.name);
        // Copied into a string, because it is needed after the popup has been hidden and may no
        // longer exist.
        const std::string className = popup->className();
        EXPECT_EQ(popup->name->getUtf8String(), className);
        popup->onButtonPressed(SalePopup::Caption);
        // Comparing the whole list also proves that a single press makes exactly one request.
        EXPECT_EQ(delegate.requests, (std::vector<std::pair<int32_t, int32_t>>{row.request}));
        run(1.0f);
        EXPECT_FALSE(showing(className.c_str()));
    }
}

TEST_F(SalePopupsTest, APowerupPopupTitlesItsPowerupAndClearsItsFlag)
{
    const std::string hints = id("hints");
    // Set to true first, since the flag reads false when absent and the check below would
    // otherwise pass without the popup doing anything.
    writePrefsBool(ZString::format(PREFS_TARGETSALE_POWERUP_POPUP_TEMPLATE, hints), true);
    PowerupSalePopup* popup = make<PowerupSalePopup>(3);
    // Making the popup is enough to clear the flag; it is never shown in this test.
    EXPECT_FALSE(readPrefsBool(ZString::format(PREFS_TARGETSALE_POWERUP_POPUP_TEMPLATE, hints)));
    const std::vector<std::string> texts = labelTexts(popup);
    EXPECT_NE(std::find(texts.begin(), texts.end(), "Out of hints?"), texts.end());
    EXPECT_EQ(popup->getIcon()->getResourceId().value, IMG_STORE_F2P_hints.value);

    // No powerup belongs to 9. The popup still comes back initialised and named, but with no
    // children, so callers get an empty element and not null.
    PowerupSalePopup* unknown = make<PowerupSalePopup>(9);
    EXPECT_EQ(unknown->childrenCount(), 0) << "no frame, texts or buttons";
    EXPECT_EQ(unknown->name->getUtf8String(), "PowerupSalePopup");
}

// The coins pack bought during its sale adds the sale's count (1400, not the pack's 900), consumes the sale, says
// thanks and hides; a failure keeps the popup.
TEST_F(SalePopupsTest, TheCoinsBoughtDuringTheSaleAreTheSalesCount)
{
    // The second argument scripts the store's answer by product id, here a failure for coins3.
    useStore("[]", R"({")" + id("coins3") + R"(": "failed"})");
    CoinsSalePopup* failing = shown(make<CoinsSalePopup>());
    ASSERT_NE(failing->getProduct(), nullptr);
    failing->onButtonPressed(SalePopup::Product);
    store->deliver();
    run(1.0f);
    EXPECT_TRUE(showing("CoinsSalePopup")) << "a failure keeps the popup";
    // The first popup is hidden and given time to go, so the later checks by class name can't find
    // it in place of the second.
    failing->hide();
    run(1.0f);

    useStore("[]", R"({")" + id("coins3") + R"(": "purchased"})");
    CoinsSalePopup* popup = shown(make<CoinsSalePopup>());
    ASSERT_NE(popup->getProduct(), nullptr);
    EXPECT_EQ(popup->getProduct()->getAction(), "coins3");
    EXPECT_EQ(popup->getProduct()->getCount(), 900);
    // The gain is measured against the balance at this moment, so coins from elsewhere don't
    // matter.
    const int32_t before = getCoinsBalance();
    popup->onButtonPressed(SalePopup::Product);
    EXPECT_TRUE(busy());
    store->deliver();
    // The product itself still reports 900, so the 1400 has to come from the sale, 500 more than
    // the pack normally gives.
    EXPECT_EQ(getCoinsBalance(), before + 1400);
    EXPECT_TRUE(saleBought(102)) << "the sale is consumed";
    // The thanks popup is there as soon as the store has answered, before a frame runs. The sale
    // popup needs the following second to disappear.
    EXPECT_TRUE(showing("ThanksPopup"));
    run(1.0f);
    EXPECT_FALSE(showing("CoinsSalePopup"));
}

// Bought with coins, the hat is worn at once and the hat worn before stays owned; a free sale (cost −1) costs
// nothing; short of coins nothing is spent and the coins store is asked for. The popup hides in every case.
TEST_F(SalePopupsTest, TheHatIsWornAtOnceOrTheCoinsStoreOpens)
{
    struct Row {
        const char* name = nullptr;
        const char* cost = nullptr;
        int32_t coins = 0;
        int32_t spent = 0;
        bool worn = false;
    };
    const Row rows[] = {
        {"the sale's price", "90", 100, 90, true},
        {"a free sale", "-1", 0, 0, true},
        {"too few coins", "90", 50, 0, false},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        std::string xml = sampleCatalogue();
        const std::string sale = R"(action="hat3" cost="90")";
        // The sample catalogue must contain this exact text: if it isn't found, replace() throws
        // std::out_of_range. For the free sale the result reads action="hat3" cost="-1".
        xml.replace(xml.find(sale), sale.size(), std::string(R"(action="hat3" cost=")") + row.cost + "\"");
        // The text is captured by value, so the catalogue can still be asked for after this turn's
        // string is gone.
        StoreF2pController::catalogue = [this, xml] { return providerOf(xml); };
        // Earlier rows leave hat3 worn and hat1 merely owned, so both are put back before each
        // popup is made.
        PurchaseHelper::setState(PurchaseHelper::makeItemId("hat3"), PurchaseHelper::NotOwned, false);
        PurchaseHelper::setState(PurchaseHelper::makeItemId("hat1"), PurchaseHelper::Selected, false);
        // The balance is emptied first, so that afterwards it equals row.coins exactly.
        spendCoins(getCoinsBalance(), 0);
        addCoins(row.coins, 0, kPaidCoins);
        delegate.requests.clear();

        HatSalePopup* popup = shown(make<HatSalePopup>());
        ASSERT_NE(popup->getProduct(), nullptr);
        popup->onButtonPressed(SalePopup::Product);
        // The rows end with 100 - 90 = 10, 0 - 0 = 0 and 50 - 0 = 50 coins.
        EXPECT_EQ(getCoinsBalance(), row.coins - row.spent);
        // Wearing one hat takes the other off without losing it: hat3 becomes Selected and hat1
        // drops to Owned. When the coins don't suffice, both keep their state.
        EXPECT_EQ(amount("hat3"), row.worn ? PurchaseHelper::Selected : PurchaseHelper::NotOwned);
        EXPECT_EQ(amount("hat1"), row.worn ? PurchaseHelper::Owned : PurchaseHelper::Selected);
        EXPECT_EQ(showing("ThanksPopup"), row.worn);
        // A request to the delegate and a completed purchase exclude each other: the store is
        // asked for only when the hat was not bought.
        EXPECT_EQ(delegate.requests.empty(), row.worn);
        if (!row.worn) {
            EXPECT_EQ(delegate.requests[0], std::make_pair(int32_t(StoreHelper::Coins), int32_t(StoreHelper::None)));
        }
        run(2.0f);
        EXPECT_FALSE(showing("HatSalePopup"));
    }
}

// Without the sale in the catalogue the popup offers no product; its texts and caption button remain.
TEST_F(SalePopupsTest, ACatalogueWithoutTheSaleGivesNoProduct)
{
    std::string xml = sampleCatalogue();
    // The closing tag is 18 characters long, so the count runs from the start of the opening tag
    // to the end of the closing one and the whole element goes.
    xml.erase(xml.find("<enableableSales>"), xml.find("</enableableSales>") + 18 - xml.find("<enableableSales>"));
    StoreF2pController::catalogue = [this, xml] { return providerOf(xml); };
    CoinsSalePopup* coins = shown(make<CoinsSalePopup>());
    HatSalePopup* hat = make<HatSalePopup>();
    EXPECT_EQ(coins->getProduct(), nullptr);
    EXPECT_EQ(hat->getProduct(), nullptr);
    // Without a product the icon is a plain BaseElement, so getIcon() can still be used without a
    // null check.
    EXPECT_STREQ(coins->getIcon()->className(), "BaseElement");
    // Pressing the product button with no product must start no purchase. The single request
    // counted below also shows that it asked for no store page.
    coins->onButtonPressed(SalePopup::Product);
    EXPECT_FALSE(busy());
    coins->onButtonPressed(SalePopup::Caption);
    EXPECT_EQ(delegate.requests.size(), 1u);
}

// The sale the popup started is on the coins pack's card the next time the store opens.
TEST_F(SalePopupsTest, AStoreOpenedAfterwardsShowsTheStartedSale)
{
    // The clock is fixed so that the sale is still running when the catalogue is asked for.
    setClock(1'700'000'000);
    make<CoinsSalePopup>();
    // Asked for only after the popup was made, so the started sale has to reach the catalogue by
    // way of stored state and not through the popup.
    std::shared_ptr<StoreF2pDataProvider> later = StoreF2pController::catalogue();
    ASSERT_EQ(later->getCoinsProductsOnSale().size(), 1u);
    EXPECT_EQ(later->getCoinsProductsOnSale()[0]->getAction(), "coins3");
    EXPECT_EQ(later->getCoinsProductsOnSale()[0]->getActualCount(), 1400);
}

} // namespace
