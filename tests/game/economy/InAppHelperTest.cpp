/*
 * Drives InAppHelper against a scripted FakeStore and checks what reaches the wallet, the saved
 * preferences, the event bus and the waiting screen. A typical case installs a store, recreates
 * the bridge over it, calls purchase() or restorePurchases(), and then lets the store answer with
 * store->deliver(). Nothing is granted from the screen's callbacks: the bridge grants, and the
 * screen only hears about it. The rule behind many cases is an order: a grant and its transaction
 * id are saved first, and only then is the transaction finished with the store, so a payment
 * offered again is recognised and not granted twice.
 */
#include "game/shell/EconomyEvents.h"
#include "game/economy/GrantedTransactions.h"
#include "game/economy/InAppHelper.h"
#include "game/economy/InAppProducts.h"
#include "game/shell/PurchaseHelper.h"
#include "game/economy/RoyalBundle.h"
#include "game/shell/CoinsWallet.h"
#include "game/shell/GameProgress.h"
#include "game/shell/MenuStrings.h"
#include "game/shell/PreferenceKeys.h"
#include "nxkit/core/EventBus.h"
#include "nxkit/core/PropertyStore.h"
#include "nxkit/platform/host/AtomicFileWrite.h"
#include "nxkit/platform/host/FakeStore.h"
#include "nxkit/platform/ios/ProductData.h"
#include "tests/core/RecordingLogObserver.h"
#include "tests/game/shell/ShellTestSupport.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <filesystem>
#include <functional>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace {

// Turns a short name such as "hat3" into the full product id, which is the build's bundle id, a
// dot and the name.
ZString* item(const char* name)
{
    return PurchaseHelper::makeItemId(name);
}

// The same full id as a std::string, for use in the store's JSON, in expected log lines and as a
// preference key.
std::string id(const char* name)
{
    return item(name)->getUtf8String();
}

// Records the callbacks as text in arrival order, so one vector comparison checks the answers,
// their order and that no extra answer came. It grants nothing itself, so coins that show up in a
// test come from the bridge.
struct Screen : mok2::InAppPurchaseDelegate {
    void onPurchaseSucceeded(ZString* productId) override { log.push_back("succeeded " + productId->getUtf8String()); }
    void onPurchaseCancelled(ZString* productId) override { log.push_back("cancelled " + productId->getUtf8String()); }
    void onPurchaseFailed(ZString* productId, ZString* message) override
    {
        log.push_back("failed " + productId->getUtf8String() + ": " + message->getUtf8String());
    }
    void onPurchaseDeferred(ZString* productId) override { log.push_back("deferred " + productId->getUtf8String()); }
    void onRestoreFinished() override { log.push_back("restore finished"); }
    void onRestoreFailed(ZString* message) override { log.push_back("restore failed " + message->getUtf8String()); }
    void onRestoreCancelled() override { log.push_back("restore cancelled"); }
    std::vector<std::string> log;
};

// A bridge over a fake store whose catalogue names coins packs as consumables.
class InAppHelperTest : public ShellPreferencesTest {
protected:
    void SetUp() override
    {
        // The base set-up runs first because it prepares the preferences that the grants are
        // written to.
        ShellPreferencesTest::SetUp();
        // The handler appends to both vectors for one event, so kinds[i] and restores[i] describe
        // the same grant.
        provided = NX3::getEventBus()->subscribeVoid<Events::InAppPurchaseContentProvided>(
            [this](const Events::InAppPurchaseContentProvided& e) {
                kinds.push_back(e.kind);
                restores.push_back(e.restored);
            });
    }

    void TearDown() override
    {
        // The handler holds this fixture's address, so it must be off the bus before the fixture
        // is destroyed.
        provided.unsubscribe();
        // This hook is shared by the whole process, and a test may leave a lambda in it that
        // refers to its own local variables. Clearing it keeps the next test from calling into a
        // finished one.
        InAppHelper::grantPersonalOffer = nullptr;
        // The bridge and the backend also outlive a test unless dropped here.
        // WithoutAStoreAPurchaseFailsAndARestoreEndsAtOnce installs no backend and relies on
        // finding none.
        InAppHelper::destroyInstance();
        NX3::Host::setStoreBackend(nullptr);
        ShellPreferencesTest::TearDown();
    }

    // Takes the store's earlier purchases as the text of a JSON array, "[]" for none, and returns
    // a new bridge over that store. Only coins1 has product data here, yet other items such as
    // hat5 can still be bought; coins2 is used to show that its product data is null.
    InAppHelper* bridgeOver(const std::string& purchased)
    {
        store = std::make_shared<FakeStore>(R"({"products": [{"id": ")" + id("coins1") + R"(", "consumable": true}],
            "purchased": )" + purchased + R"(, "restore": "finished"})");
        NX3::Host::setStoreBackend(store);
        // The bridge is a singleton, so the old one has to go after the new backend is set;
        // otherwise instance() would return the bridge made earlier, with its old state.
        InAppHelper::destroyInstance();
        return InAppHelper::instance();
    }

    // Reads the saved counter, with 0 when nothing was bought yet.
    int32_t purchases() { return prefs->getIntForKey(NUMBER_OF_PURCHASES, 0); }

    /// A first launch again: the saved file and its previous generation gone.
    void startOver()
    {
        quit();
        std::filesystem::remove(path);
        std::filesystem::remove(NX3::PropertyStore::previousPath(path));
        launch();
    }

    // Shared with the host backend, so a test can still inspect paymentsAdded and finished after
    // the bridge has been recreated.
    std::shared_ptr<FakeStore> store;
    Screen screen;
    // One entry per content event, in grant order. The cases below see 0 for a coins pack, 1 for
    // the royal bundle, 2 for a personal offer and 3 for a hat.
    std::vector<int32_t> kinds;
    // True where the content came back through a restore, false where it was paid for.
    std::vector<bool> restores;
    NX3::Subscription provided;
};

// A coins pack is added exactly once whether its screen waits, has been forgotten or passed its
// own count. The total is traced as 150 + 150 + 1400 + 500 = 2200 coins over four purchases.
TEST_F(InAppHelperTest, CoinsPacksAreGrantedOnceByTheBridgeWhateverScreenWaits)
{
    InAppHelper* bridge = bridgeOver("[]");
    bridge->purchase(item("coins1"), &screen);
    store->deliver();
    EXPECT_EQ(screen.log, std::vector<std::string>{"succeeded " + id("coins1")});
    EXPECT_EQ(150, getCoinsBalance()) << "the waiting screen only shows the coins";
    EXPECT_FALSE(bridge->isWaiting());

    bridge->purchase(item("coins1"), &screen);
    // Forgetting the screen drops only the listener; the payment is still under way and its 150
    // coins must arrive.
    bridge->forgetDelegate(&screen);
    store->deliver();
    EXPECT_EQ(300, getCoinsBalance());

    // a sale's count, as the screen showed it; a pack it showed with no count gives the catalogue's
    bridge->purchase(item("coins3"), &screen, 1400);
    // A count that is not positive cannot be a sale's amount, so -5 is ignored and coins2 gives
    // its catalogue 500.
    bridge->purchase(item("coins2"), &screen, -5);
    store->deliver();
    EXPECT_EQ(300 + 1400 + 500, getCoinsBalance());
    EXPECT_EQ(4, purchases());
    EXPECT_EQ(kinds, (std::vector<int32_t>{0, 0, 0, 0}));
}

// A deferred payment is not an answer yet: no coins, no purchase count and no content event may
// follow from it, and the bridge keeps the screen registered for the later result.
TEST_F(InAppHelperTest, APaymentHeldForApprovalIsToldToTheWaitingScreenWhichStaysWaiting)
{
    store = std::make_shared<FakeStore>(R"({"products": [{"id": ")" + id("coins1") + R"(", "consumable": true}],
        "outcomes": {")" + id("coins1") + R"(": "deferred"}})");
    NX3::Host::setStoreBackend(store);
    InAppHelper::destroyInstance();
    InAppHelper* bridge = InAppHelper::instance();
    bridge->purchase(item("coins1"), &screen);
    store->deliver();
    EXPECT_EQ(screen.log, std::vector<std::string>{"deferred " + id("coins1")});
    // isWaiting(&screen) asks about this one screen, while isWaiting() without an argument asks
    // whether any screen waits.
    EXPECT_TRUE(bridge->isWaiting(&screen)) << "the approval may come while it waits";
    EXPECT_EQ(0, getCoinsBalance());
    EXPECT_EQ(0, purchases());
    EXPECT_TRUE(kinds.empty());

    bridge->forgetDelegate(&screen);
    // A purchase may be made with no screen at all; the deferral then has no receiver and must not
    // go to the screen forgotten just before.
    bridge->purchase(item("coins1"), nullptr);
    store->deliver();
    EXPECT_EQ(screen.log.size(), 1u) << "no screen waits: nobody to tell";
}

// The counter saturates. One more purchase at INT32_MAX must leave it there, because adding 1
// would overflow a signed integer.
TEST_F(InAppHelperTest, ThePurchaseCountHoldsAtItsLimit)
{
    InAppHelper* bridge = bridgeOver("[]");
    prefs->setIntForKey(INT32_MAX, NUMBER_OF_PURCHASES, false);
    bridge->purchase(item("coins1"), &screen);
    store->deliver();
    EXPECT_EQ(INT32_MAX, purchases());
}

// Buying something already owned answers at once, without a payment or a content event. That is
// why the log is checked before any deliver(), and why kinds holds a single 3, from hat5, at the
// end.
TEST_F(InAppHelperTest, AnOwnedItemSucceedsWithoutAPayment)
{
    InAppHelper* bridge = bridgeOver("[]");
    PurchaseHelper::setState(item("hat3"), PurchaseHelper::Owned, true);
    bridge->purchase(item("hat3"), &screen);
    EXPECT_EQ(screen.log, std::vector<std::string>{"succeeded " + id("hat3")});
    EXPECT_TRUE(store->paymentsAdded.empty());
    bridge->purchase(item("hat5"), &screen);
    store->deliver();
    EXPECT_EQ(1, PurchaseHelper::getAmount(item("hat5")));
    EXPECT_TRUE(PurchaseHelper::isMarkedBought(item("hat5")));
    EXPECT_EQ(kinds, std::vector<int32_t>{3});
}

// Product numbers count from one and pack indexes from zero: unlockbox3 opens pack 2 and its level
// 0, and speciallevels5 sets secret level 4. The box also sets the matching speciallevels3 item to
// 2, while the neighbouring pack 3 stays closed.
TEST_F(InAppHelperTest, PackItemsOpenPacksAndSpecialLevels)
{
    InAppHelper* bridge = bridgeOver("[]");
    bridge->purchase(item("unlockbox3"), nullptr);
    bridge->purchase(item("speciallevels5"), nullptr);
    store->deliver();
    EXPECT_EQ(2, PurchaseHelper::getAmount(item("unlockbox3")));
    EXPECT_EQ(1, getPackStatus(2));
    EXPECT_TRUE(isLevelUnlocked(2, 0));
    EXPECT_EQ(2, PurchaseHelper::getAmount(item("speciallevels3")));
    EXPECT_EQ(1, getSecretLevelStatus(2));
    EXPECT_EQ(2, getSecretLevelStatus(4));
    EXPECT_EQ(0, getPackStatus(3));

    // The key opens packs 1 to 6 in one purchase. It must only raise states, so the special levels
    // bought earlier keep their 2 and are not reset to a lower one.
    bridge->purchase(item("key"), nullptr);
    store->deliver();
    for (int32_t pack = 1; pack < 7; ++pack) {
        SCOPED_TRACE(pack);
        EXPECT_GE(getPackStatus(pack), 1);
        EXPECT_TRUE(isLevelUnlocked(pack, 0));
    }
    EXPECT_EQ(2, getPackStatus(0));
    EXPECT_EQ(2, getSecretLevelStatus(4)) << "bought special levels stay bought";
}

// Products with more content than a coin count follow the same rule: when the screen is gone the
// bridge still grants them. The bundle is applied directly, and the offer goes through the
// grantPersonalOffer hook.
TEST_F(InAppHelperTest, BundleAndOfferPaidAfterTheirScreenWentAreStillGranted)
{
    InAppHelper* bridge = bridgeOver("[]");
    std::vector<std::string> offers;
    // The second argument tells a restore from a payment, and a paid offer must arrive here with
    // false.
    bridge->grantPersonalOffer = [&](ZString* productId, bool restoreOnly) {
        offers.push_back(productId->getUtf8String() + (restoreOnly ? " restore" : " bought"));
    };
    bridge->purchase(item("royalbundle"), &screen);
    bridge->purchase(item("easter"), &screen);
    bridge->forgetDelegate(&screen);
    store->deliver();
    EXPECT_TRUE(isRoyalBundleBought());
    EXPECT_EQ(10, PurchaseHelper::getAmount(item("bombs")));
    EXPECT_EQ(2, PurchaseHelper::getAmount(item("hat4")));
    EXPECT_EQ(offers, std::vector<std::string>{id("easter") + " bought"});
    EXPECT_EQ(kinds, (std::vector<int32_t>{1, 2}));
    EXPECT_TRUE(screen.log.empty());
}

// Checks the order of saving and finishing from inside the finish itself. If the store were told
// first, a kill between the two steps would lose something already paid for.
TEST_F(InAppHelperTest, EveryGrantIsOnDiskBeforeTheStoreFinishesItsTransaction)
{
    struct Case {
        const char* product;
        bool screenOpen;
        std::string key;
        int64_t stored;
    };
    // The cases share one bridge and one preferences file, so amounts add up: coins1 leaves 150
    // the first time and 300 the second.
    const Case cases[] = {
        {"coins1", false, id("coins"), 150},
        {"coins1", true, id("coins"), 300},
        {"royalbundle", false, "royalbundle", 1},
        {"hat5", false, id("hat5"), 1},
        {"unlockbox3", true, id("unlockbox3"), 2},
    };
    InAppHelper* bridge = bridgeOver("[]");
    std::string key;
    std::string atFinish;
    // The hook refers to key and atFinish, so the loop must set them before deliver() triggers it.
    store->onFinish = [&](int64_t transaction) {
        // what a kill at this moment would leave for the next run
        NX3::PropertyStore onDisk(path);
        const NX3::PropertyValue stored = onDisk.get("PREFS_GRANTED_TRANSACTIONS");
        const std::string* granted = stored.stringValue();
        // Commas are put around both the list and the id so that only a whole entry matches: id 1
        // is not found in "11,12", since ",1," does not occur in ",11,12,". An absent list gives a
        // null pointer and counts as not recorded.
        const bool recorded = granted && ("," + *granted + ",").find("," + std::to_string(transaction) + ",") != std::string::npos;
        atFinish = std::to_string(onDisk.get(key).int64Value()) + (recorded ? " recorded" : " not recorded") + ", "
            + std::to_string(onDisk.get("NUMBER_OF_PURCHASES").int64Value()) + " bought";
    };
    int32_t bought = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.product) + (c.screenOpen ? " with its screen open" : " after its screen closed"));
        key = c.key;
        // Emptied for every case, so a finish that never happens shows up as an empty string and
        // not as the previous case's result.
        atFinish.clear();
        bridge->purchase(item(c.product), &screen);
        if (!c.screenOpen)
            bridge->forgetDelegate(&screen);
        store->deliver();
        EXPECT_EQ(atFinish, std::to_string(c.stored) + " recorded, " + std::to_string(++bought) + " bought");
    }
}

// The store may offer a payment again when it did not take the finish. The saved transaction id
// lets the new run recognise it, skip the grant and finish it once more.
TEST_F(InAppHelperTest, ATransactionDeliveredAgainIsFinishedWithoutASecondGrant)
{
    InAppHelper* bridge = bridgeOver("[]");
    bridge->purchase(item("coins1"), nullptr);
    store->deliver();
    ASSERT_EQ(1u, store->finished.size());
    // Keeps the id the store gave the first payment, so the same transaction can be offered after
    // the relaunch.
    const int64_t paid = store->finished.back();

    // killed after the save, before the store took the finish: the next run is offered it again
    relaunch();
    InAppHelper::destroyInstance();
    bridge = InAppHelper::instance();
    // The old payment and a new one for the same product are delivered together. Only the
    // transaction id tells them apart, so coins1 must give 150 once more, not twice, and the
    // screen must hear one success.
    store->redeliver(paid, id("coins1"));
    bridge->purchase(item("coins1"), &screen);
    store->deliver();
    EXPECT_EQ(300, getCoinsBalance()) << "the old payment once, the new one once";
    EXPECT_EQ(screen.log, std::vector<std::string>{"succeeded " + id("coins1")});
    EXPECT_EQ(2, purchases());
    // The three finishes are the first payment, the same one again and the new one, in that order.
    EXPECT_EQ(3u, store->finished.size());
    EXPECT_EQ(paid, store->finished[1]) << "finished again, so the store stops offering it";
}

// One bad entry must not cost the others, because a forgotten id could be granted again. Text, a
// lone sign and a number too large for int64_t are skipped, and the ids before and after them
// still count.
TEST_F(InAppHelperTest, StoredGrantedIdsAreReadAndDamagedEntriesSkipped)
{
    struct Case {
        const char* stored;
        int64_t asked;
        bool granted;
    };
    const Case cases[] = {
        {"", 5, false},
        {"5", 5, true},
        {"3,5,8", 8, true},
        {"3,5,8", 4, false},
        {"3,x,8", 8, true},
        {"3,-,8", 3, true},
        {"3,99999999999999999999,8", 8, true},
        {"3,,8", 0, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stored);
        relaunch();
        storeRaw("PREFS_GRANTED_TRANSACTIONS", NX3::PropertyValue(c.stored));
        EXPECT_EQ(c.granted, GrantedTransactions::contains(c.asked));
    }
}

// The list is bounded. Adding kKept + 6 ids, 10, 20, 30 and so on, pushes out the six oldest, 10
// to 60, so 70 is the oldest one left.
TEST_F(InAppHelperTest, TheGrantedListKeepsOnlyTheNewestIds)
{
    for (int64_t transaction = 1; transaction <= GrantedTransactions::kKept + 6; ++transaction)
        GrantedTransactions::add(transaction * 10);
    relaunch();
    EXPECT_FALSE(GrantedTransactions::contains(60));
    EXPECT_TRUE(GrantedTransactions::contains(70));
    EXPECT_TRUE(GrantedTransactions::contains((GrantedTransactions::kKept + 6) * 10));
    const NX3::PropertyValue onDisk = NX3::PropertyStore(path).get("PREFS_GRANTED_TRANSACTIONS");
    ASSERT_NE(nullptr, onDisk.stringValue());
    const std::string stored = *onDisk.stringValue();
    // Ids are separated by single commas, so kKept ids on disk make kKept - 1 commas.
    EXPECT_EQ(GrantedTransactions::kKept - 1, std::count(stored.begin(), stored.end(), ','));
}

// A product counts as consumable if either side says so. The game knows coins1 as a coins pack
// although this store does not flag it, and only the store flags candyskin3; neither may come back
// through a restore.
TEST_F(InAppHelperTest, ARestoreGrantsNothingConsumableOrOwnedAndCountsNoPurchase)
{
    // a store that restores a coins pack, and one product only the store calls consumable
    store = std::make_shared<FakeStore>(R"({"products": [{"id": ")" + id("coins1") + R"("}, {"id": ")" + id("candyskin3")
        + R"(", "consumable": true}], "purchased": [")" + id("coins1") + R"(", ")" + id("hat2") + R"("], "restore": "finished"})");
    NX3::Host::setStoreBackend(store);
    InAppHelper::destroyInstance();
    InAppHelper* bridge = InAppHelper::instance();
    // Product data is fetched before the restore so that the bridge has the store's consumable
    // flag for candyskin3.
    bridge->requestProductsData();
    store->deliver();
    // An owned hat that is also being worn must stay Selected; granting it again as merely owned
    // would take it off.
    PurchaseHelper::setState(item("hat2"), PurchaseHelper::Selected, true);
    struct StateLog : PurchaseHelper::PurchaseStateChangedDelegate {
        void onStateChanged(ZString* itemId, int32_t state) override
        {
            changes.push_back(itemId->getUtf8String() + " " + std::to_string(state));
        }
        std::vector<std::string> changes;
    } states;
    PurchaseHelper::addStateChangedDelegate(&states);
    // The restore runs twice because repeating it must change nothing either.
    for (int32_t run = 0; run < 2; ++run) {
        SCOPED_TRACE(run);
        bridge->restorePurchases(&screen);
        store->redeliver(1, id("candyskin3"), NX3::Host::StoreTransactionState::Restored);
        store->deliver();
    }
    // The delegate is a local object registered by address, so it has to be removed before the
    // test returns.
    PurchaseHelper::removeStateChangedDelegate(&states);
    EXPECT_EQ(0, getCoinsBalance());
    EXPECT_EQ(PurchaseHelper::Selected, PurchaseHelper::getAmount(item("hat2")));
    EXPECT_EQ(PurchaseHelper::NotOwned, PurchaseHelper::getAmount(item("candyskin3")));
    // The message is built only when the check fails, and then changes has an entry, so front() is
    // not called on an empty vector.
    EXPECT_TRUE(states.changes.empty()) << states.changes.front();
    EXPECT_EQ(0, purchases());
    EXPECT_TRUE(restores.empty()) << "the owned hat was not given back, so it is not reported";
    EXPECT_EQ(screen.log, (std::vector<std::string>{"restore finished", "restore finished"}));
}

// A restore returns lasting items only: the hat and the bundle's bought mark come back, but not
// the coins or the bundle's bombs, which could otherwise be collected again with each restore.
TEST_F(InAppHelperTest, RestoreGivesBackNonConsumablesAndMintsNoCoins)
{
    InAppHelper* bridge = bridgeOver("[\"" + id("coins1") + "\", \"" + id("hat2") + "\", \"" + id("royalbundle") + "\"]");
    bridge->restorePurchases(nullptr);
    store->deliver();
    EXPECT_EQ(0, getCoinsBalance());
    EXPECT_TRUE(PurchaseHelper::isMarkedBought(item("hat2")));
    EXPECT_TRUE(isRoyalBundleBought());
    EXPECT_EQ(0, PurchaseHelper::getAmount(item("bombs"))) << "a restored bundle brings no power-ups";
    EXPECT_EQ(0, purchases()) << "a restore is no purchase";

    // Clearing only the bundle's mark makes the second restore mixed: the bundle is given back and
    // reported, while the hat is still owned and passes in silence.
    resetRoyalBundleBought();
    bridge->restorePurchases(&screen);
    store->deliver();
    EXPECT_EQ(screen.log, (std::vector<std::string>{"succeeded " + id("royalbundle"), "restore finished"}))
        << "the hat restored before is owned: not given back again";
    EXPECT_TRUE(isRoyalBundleBought()) << "the bridge grants the restored bundle, whatever screen waits";
    EXPECT_EQ(0, PurchaseHelper::getAmount(item("bombs")));
    EXPECT_FALSE(bridge->isWaiting());
}

// With no backend the bridge must answer by itself, during the call. There is no deliver() here,
// and a screen left waiting would wait forever.
TEST_F(InAppHelperTest, WithoutAStoreAPurchaseFailsAndARestoreEndsAtOnce)
{
    InAppHelper::destroyInstance();
    InAppHelper* bridge = InAppHelper::instance();
    bridge->purchase(item("coins2"), &screen);
    bridge->restorePurchases(&screen);
    EXPECT_EQ(screen.log, (std::vector<std::string>{"failed " + id("coins2") + ": " + menuString(108)->getUtf8String(),
                              "restore finished"}));
    EXPECT_FALSE(bridge->isWaiting());
    EXPECT_EQ(0, purchases());
}

// Store data and built-in prices are separate sources: coins2 has no store data but still has a
// default price. An unknown item gives an empty string and not null, so callers can use the result
// directly.
TEST_F(InAppHelperTest, ProductDataOnlyFromTheStoreAndDefaultPrices)
{
    InAppHelper* bridge = bridgeOver("[]");
    EXPECT_FALSE(bridge->isProductsDataReceived());
    bridge->requestProductsData();
    store->deliver();
    EXPECT_TRUE(bridge->isProductsDataReceived());
    EXPECT_NE(nullptr, bridge->getProductData(item("coins1")));
    EXPECT_EQ(nullptr, bridge->getProductData(item("coins2")));
    EXPECT_EQ("$2.99", InAppHelper::getDefaultPrice(item("coins2"))->getUtf8String());
    EXPECT_EQ("2.99", bridge->getDefaultPriceValue(item("coins2"))->getUtf8String());
    EXPECT_EQ("", InAppHelper::getDefaultPrice(item("nothing"))->getUtf8String());
    EXPECT_EQ("", bridge->getDefaultPriceValue(item("nothing"))->getUtf8String());
}

// Ties the sample store file to the game's catalogue. A product added to one side only, or a price
// changed on one side, fails here under that product's name.
TEST_F(InAppHelperTest, TheSampleFakeStoreSellsTheWholeCatalogue)
{
    std::string catalogue;
    ASSERT_TRUE(NX3::Host::readWholeFile(NX_FAKE_STORE_FILE, catalogue));
    store = std::make_shared<FakeStore>(catalogue);
    NX3::Host::setStoreBackend(store);
    InAppHelper::destroyInstance();
    InAppHelper* bridge = InAppHelper::instance();
    bridge->requestProductsData();
    store->deliver();
    int32_t count = 0;
    const CatalogueProductDef* products = InAppHelper::getCatalogue(count);
    for (int32_t i = 0; i < count; ++i) {
        SCOPED_TRACE(products[i].item);
        ProductData* data = bridge->getProductData(item(products[i].item));
        // An assertion that stops the test, because the next lines dereference data.
        ASSERT_NE(nullptr, data);
        EXPECT_FALSE(data->title->isEmpty());
        EXPECT_EQ(products[i].defaultPrice, data->getLocalizedPrice()->getUtf8String());
    }
    bridge->purchase(item("coins3"), nullptr);
    bridge->purchase(item("candyskin4"), nullptr);
    store->deliver();
    bridge->restorePurchases(&screen);
    store->deliver();
    EXPECT_TRUE(PurchaseHelper::isMarkedBought(item("candyskin4")));
    // Neither purchase is reported by the restore: coins3 is consumable and candyskin4 is already
    // owned, so only the end of the restore is heard.
    EXPECT_EQ(screen.log, (std::vector<std::string>{"restore finished"})) << "the skin bought in this run is owned";
}

// The kind follows from the name's prefix, while icon and tab need a known product. So "hatred"
// and "itemset5" count as customizations but give -1 for both.
TEST(InAppHelperCustomization, KindsIconsAndTheProductTable)
{
    struct Case {
        const char* name;
        bool customization;
        int32_t icon;
        int32_t tab;
    };
    const Case cases[] = {
        {"hat1", true, 8, 4},
        {"hat7", true, 69, 4},
        {"hatred", true, -1, -1},
        {"candyskin1", true, 13, 5},
        {"candyskin9", true, 72, 5},
        {"fingertrace4", true, 21, 6},
        {"fingertrace9", true, 67, 6},
        {"itemset5", true, -1, -1},
        {"coins1", false, -1, -1},
        {"royalbundle", false, -1, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(c.customization, InAppHelper::isCustomizationProduct(item(c.name)));
        EXPECT_EQ(c.icon, InAppHelper::getCustomizationIcon(item(c.name)));
        EXPECT_EQ(c.tab, InAppProducts::getProductTab(item(c.name)));
    }
    // The name ends in "hat1" but lacks this build's bundle id in front, so it must not be taken
    // for the game's own hat.
    ZString* foreign = ZString::createWithUtf8("org.other.hat1");
    EXPECT_FALSE(InAppHelper::isCustomizationProduct(foreign));
    EXPECT_EQ(-1, InAppHelper::getCustomizationIcon(foreign));
    EXPECT_EQ(-1, InAppProducts::getProductResourceId(item("candyskin2")));
    EXPECT_NE(-1, InAppProducts::getProductResourceId(item("hat2")));
}

} // namespace

// Two screens buy at once: each answer reaches the screen that bought that product, whatever order the store answers
// in, a decline too; a screen that closed hears nothing, and its coins still arrive.
TEST_F(InAppHelperTest, EachAnswerReachesTheScreenThatBoughtThatProduct)
{
    struct Case {
        const char* name = nullptr;
        bool secondAnswersFirst = false;
        bool secondDeclined = false;
        bool firstScreenClosed = false;
        std::vector<std::string> first;
        std::vector<std::string> second;
        int32_t coins = 0;
    };
    const Case kCases[] = {
        {"answered in order", false, false, false, {"succeeded " + id("coins1")}, {"succeeded " + id("coins2")}, 650},
        {"answered the other way", true, false, false, {"succeeded " + id("coins1")}, {"succeeded " + id("coins2")}, 650},
        {"the second declined", false, true, false, {"succeeded " + id("coins1")}, {"failed " + id("coins2") + ": Declined"},
         150},
        {"the second declined first", true, true, false, {"succeeded " + id("coins1")},
         {"failed " + id("coins2") + ": Declined"}, 150},
        {"the first screen closed", true, false, true, {}, {"succeeded " + id("coins2")}, 650},
    };
    // Ids keep rising through the cases so that no answer carries one already recorded as granted,
    // which the bridge would finish without adding coins.
    int64_t transaction = 1000;
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.name);
        // Coins and granted ids from the previous case would spoil the expected balance, so every
        // case begins with fresh preferences.
        startOver();
        InAppHelper* bridge = bridgeOver("[]");
        Screen first;
        Screen second;
        bridge->purchase(item("coins1"), &first);
        bridge->purchase(item("coins2"), &second);
        if (c.firstScreenClosed)
            bridge->forgetDelegate(&first);
        // These answers go straight into the bridge's own callbacks instead of through deliver(),
        // which lets a case choose their order freely. With both paid the balance is 150 + 500 =
        // 650; with the second declined it is 150.
        const auto answerFirst = [&] { bridge->purchaseSucceeded(item("coins1"), ++transaction, false); };
        const auto answerSecond = [&] {
            if (c.secondDeclined)
                bridge->purchaseFailed(item("coins2"), ZString::createWithUtf8("Declined"));
            else
                bridge->purchaseSucceeded(item("coins2"), ++transaction, false);
        };
        if (c.secondAnswersFirst) {
            answerSecond();
            answerFirst();
        } else {
            answerFirst();
            answerSecond();
        }
        EXPECT_EQ(first.log, c.first);
        EXPECT_EQ(second.log, c.second);
        EXPECT_EQ(getCoinsBalance(), c.coins);
        EXPECT_FALSE(bridge->isWaiting()) << "every answer came";
    }
}

// A restore tells the screen only what it gave back: an owned hat and a consumable pack are not news.
TEST_F(InAppHelperTest, ARestoreReportsOnlyWhatItGaveBack)
{
    // The store knows three earlier purchases, but just one is news: coins1 is consumable and hat2
    // is marked owned below, which leaves hat3.
    InAppHelper* bridge = bridgeOver("[\"" + id("coins1") + "\", \"" + id("hat2") + "\", \"" + id("hat3") + "\"]");
    PurchaseHelper::setState(item("hat2"), PurchaseHelper::Owned, true);
    kinds.clear();
    bridge->restorePurchases(&screen);
    store->deliver();
    EXPECT_EQ(screen.log, (std::vector<std::string>{"succeeded " + id("hat3"), "restore finished"}));
    EXPECT_EQ(restores, std::vector<bool>{true}) << "one product given back";
    EXPECT_TRUE(PurchaseHelper::isMarkedBought(item("hat3")));
}

// A coins pack that would take the wallet past its limit is refused before any payment, with a message; coins that
// stop fitting while the payment waits are granted as far as they fit, and the rest is logged.
TEST_F(InAppHelperTest, ACoinsPackThatDoesNotFitTheWalletIsRefusedOrLogged)
{
    InAppHelper* bridge = bridgeOver("[]");
    // Leaves room for 100 coins, so the 150 of coins1 cannot fit and the purchase has to stop
    // before a payment is added.
    addCoins(INT32_MAX - 100, 0, kPaidCoins);
    RecordingLogObserver log;
    bridge->purchase(item("coins1"), &screen);
    store->deliver();
    EXPECT_EQ(screen.log, std::vector<std::string>{"failed " + id("coins1") + ": " + menuString(109)->getUtf8String()});
    EXPECT_TRUE(store->paymentsAdded.empty()) << "nothing charged";
    EXPECT_EQ(log.count("Coins pack " + id("coins1") + " refused before payment"), 1u);
    EXPECT_EQ(getCoinsBalance(), INT32_MAX - 100);

    screen.log.clear();
    // The balance falls to INT32_MAX - 300, so the pack fits when it is bought. The 250 free coins
    // then arrive before the payment is answered and leave room for 50: the pack grants 50, and
    // the other 100 are logged.
    spendCoins(200, 0);
    bridge->purchase(item("coins1"), &screen);
    addCoins(250, 0, kFreeCoins);
    store->deliver();
    EXPECT_EQ(screen.log, std::vector<std::string>{"succeeded " + id("coins1")});
    EXPECT_EQ(getCoinsBalance(), INT32_MAX);
    EXPECT_EQ(log.count("Coins pack " + id("coins1") + " paid for 150 coins; 100 of them did not fit in the wallet"), 1u);
}

namespace {

/// A save that cannot reach the disk, as a player's device may have it, and how it is mended.
struct SaveFault {
    const char* name = nullptr;
    /// Run on the launch that buys; may launch the preferences again over a faulty file.
    std::function<void()> cause;
    /// Run after the kill, before the next launch.
    std::function<void()> mend;
};

// Builds the store's table of system calls with one of them failing. The rest stay real, so the
// save runs normally up to that point: atOpen fails when the file is opened, otherwise the first
// write fails.
NX3::PropertyStore::WriteCalls writesFailWith(int error, bool atOpen)
{
    NX3::PropertyStore::WriteCalls calls = NX3::PropertyStore::WriteCalls::system();
    // Behaves like a failed system call, with errno set and -1 returned. The error is captured by
    // value because the table outlives this function.
    const auto fail = [error] {
        errno = error;
        return -1;
    };
    if (atOpen)
        calls.open = [fail](const char*, int, mode_t) { return fail(); };
    else
        calls.write = [fail](int, const void*, size_t) { return static_cast<ssize_t>(fail()); };
    return calls;
}

} // namespace

// The grant waits for its save: a purchase whose save fails stays unfinished with the store; killed, mended and
// launched again, the store delivers it again and the coins are there exactly once.
TEST_F(InAppHelperTest, APurchaseWhoseSaveFailsIsGrantedOnceAfterTheFaultIsMended)
{
    // The store keeps its unfinished payments in this file, which lets a new FakeStore object
    // offer a payment made through an earlier one.
    const std::string queue = NX3::applicationDataFolder() + "/money-queue.json";
    const std::string catalogue = R"({"products": [{"id": ")" + id("coins1") + R"(", "consumable": true}],
        "queue": "money-queue.json"})";
    // Copied into a std::string so that writeVersion does not depend on the framework string while
    // the preferences are closed and reopened.
    const std::string version = PREFS_FORMAT_VERSION->getUtf8String();
    const auto writeVersion = [this, version](int64_t number) {
        NX3::PropertyStore file(path);
        file.set(version, NX3::PropertyValue(number));
        // Inside the lambda a failed assertion leaves only the lambda, not the whole test.
        ASSERT_TRUE(file.synchronize());
    };
    const SaveFault kFaults[] = {
        {"a full disk", [] { NX3::PropertyStore::standard()->setWriteCalls(writesFailWith(ENOSPC, false)); }, [] {}},
        {"a read-only folder", [] { NX3::PropertyStore::standard()->setWriteCalls(writesFailWith(EROFS, true)); },
         [] {}},
        {"a folder where the temporary file goes", [this] { std::filesystem::create_directories(path + ".tmp"); },
         [this] { std::filesystem::remove(path + ".tmp"); }},
        {"an unreadable file",
         [this] {
             quit();
             NX3::PropertyStore::ReadCalls calls = NX3::PropertyStore::ReadCalls::system();
             calls.open = [](const char*, int) {
                 errno = EACCES;
                 return -1;
             };
             // The store that cannot read its file becomes the standard one before the preferences
             // are created, so they start up on top of it.
             NX3::PropertyStore::setStandard(std::make_shared<NX3::PropertyStore>(path, calls));
             prefs = (new Mok2Preferences())->init();
         },
         [] {}},
        // mended as if the newer build's file were this build's again
        {"a newer format's file",
         [this, writeVersion] {
             quit();
             writeVersion(Mok2Preferences::kFormatVersion + 1);
             launch();
         },
         [writeVersion] { writeVersion(Mok2Preferences::kFormatVersion); }},
    };
    for (const SaveFault& fault : kFaults) {
        SCOPED_TRACE(fault.name);
        // A payment left in the queue by the previous fault would be delivered here as well and
        // add its coins to the expected 150.
        std::filesystem::remove(queue);
        startOver();
        fault.cause();
        store = std::make_shared<FakeStore>(catalogue);
        NX3::Host::setStoreBackend(store);
        InAppHelper::destroyInstance();
        InAppHelper::instance()->purchase(item("coins1"), &screen);
        store->deliver();
        // The player still gets the coins in this run although the save failed; what must wait is
        // the finish, so that the store keeps the payment.
        EXPECT_EQ(getCoinsBalance(), 150) << "granted for this run";
        EXPECT_EQ(screen.log, std::vector<std::string>{"succeeded " + id("coins1")});
        EXPECT_TRUE(store->finished.empty()) << "not finished while the grant is not on disk";

        // killed: nothing more is saved
        prefs->release();
        // The fixture's pointer is cleared because the object was just released and must not be
        // used again by the quit() below.
        prefs = nullptr;
        InAppHelper::destroyInstance();
        fault.mend();
        // The first launch receives the queued payment, grants it and finishes it. The second
        // shows that the result lasts: the 150 coins come from the file and the store has nothing
        // more to finish.
        for (int run = 0; run < 2; ++run) {
            SCOPED_TRACE(run == 0 ? "the launch after the mend" : "one launch later");
            quit();
            launch();
            store = std::make_shared<FakeStore>(catalogue);
            NX3::Host::setStoreBackend(store);
            InAppHelper::destroyInstance();
            // Called only to create the bridge, which must exist before deliver() so that the
            // waiting payment has a receiver.
            InAppHelper::instance();
            store->deliver();
            EXPECT_EQ(getCoinsBalance(), 150) << "the coins once";
            EXPECT_EQ(purchases(), 1);
            EXPECT_EQ(store->finished.size(), run == 0 ? 1u : 0u);
        }
        InAppHelper::destroyInstance();
        // The screen belongs to the fixture and is shared by the faults, so its log is emptied
        // before the next one compares it.
        screen.log.clear();
    }
}
