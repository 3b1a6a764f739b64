/*
 * Drives InAppPurchase against a fake store described by a JSON catalogue and compares the
 * delegate calls, written down as lines of text, with the expected ones. A request or payment goes
 * from InAppPurchase to the store, which holds its answers until deliver is called; the delegate
 * then hears them in order. Some refusals come at once, without the store. The remaining tests
 * cover which transactions are finished, payments started by the store itself, and the case of no
 * store at all.
 */
#include "nxkit/platform/ios/InAppPurchase.h"

#include "nxkit/core/EventBus.h"
#include "nxkit/core/Preferences.h"
#include "nxkit/core/PropertyStore.h"
#include "nxkit/core/ZArray.h"
#include "nxkit/core/ZAutoreleasePool.h"
#include "nxkit/core/ZString.h"
#include "nxkit/platform/ios/ProductData.h"
#include "nxkit/platform/ios/StoreEvents.h"
#include "nxkit/platform/host/FakeStore.h"
#include "tests/platform/ios/ScopedTestHome.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <set>

namespace {

// Each product covers one way of filling in its data: a number in the title, a title without one,
// a price in roubles, and an entry with nothing but its identifier. The last entry has no
// identifier, so no request can ask for it. The outcomes give every purchasable product a
// different end of payment, and the list of purchases is what a restore brings back.
const char kCatalogue[] = R"({
  "products": [
    {"id": "coins.small", "title": "Pile of 1000 coins", "description": "Coins", "price": 0.99, "locale": "en_US", "currency": "USD", "symbol": "$"},
    {"id": "coins.big", "title": "Chest of coins", "price": 1.99, "locale": "de_DE", "currency": "EUR", "symbol": "€"},
    {"id": "coins.ruble", "title": "5000 coins", "price": 99, "locale": "ru_RU", "currency": "RUB", "symbol": "руб."},
    {"id": "coins.bare"},
    {"title": "No identifier 7", "price": 1.0, "locale": "en_US", "currency": "USD"}
  ],
  "outcomes": {"coins.small": "purchased", "coins.big": "cancelled", "coins.ruble": "failed", "coins.bare": "deferred"},
  "purchased": ["coins.small", "coins.big"],
  "restore": "finished",
  "promotion": {"coins.small": 2}
})";

// Writes down every call as one line.
class RecordingDelegate : public InAppPurchaseDelegate, public IapDefaultParametersDelegate {
public:
    bool purchaseSucceeded(ZString* id, int64_t transaction, bool restored) override
    {
        // Bought and restored items arrive through the same method; the prefix keeps them apart in
        // the recorded list.
        add((restored ? "restored " : "succeeded ") + id->getUtf8String());
        lastTransaction = transaction;
        return grantsSaved;
    }
    void purchaseCancelled(ZString* id) override { add("cancelled " + id->getUtf8String()); }
    void purchaseFailed(ZString* id, ZString* message) override { add("failed " + id->getUtf8String() + ": " + message->getUtf8String()); }
    void purchaseDeferred(ZString* id) override { add("deferred " + id->getUtf8String()); }
    void productsLoaded(ZArray<ProductData>* products) override { add("loaded " + std::to_string(products->count())); }
    void productsRequestFailed(ZString* message) override { add("request failed: " + message->getUtf8String()); }
    void restoreFinished() override { add("restore finished"); }
    void restoreFailed(ZString* message) override { add("restore failed: " + message->getUtf8String()); }
    void restoreCancelled() override { add("restore cancelled"); }
    bool shouldAddStorePayment(ZString* id) override
    {
        add("should add " + id->getUtf8String());
        // The set starts out empty, so every payment started by the store is refused until a test
        // names the products it takes.
        return accepted.count(id->getUtf8String()) > 0;
    }
    void storePromotionVisibilityUpdated(ZString* id, int32_t v) override { add("updated " + id->getUtf8String() + " " + std::to_string(v)); }
    void storePromotionVisibilityFetched(ZString* id, int32_t v) override { add("fetched " + id->getUtf8String() + " " + std::to_string(v)); }
    void storePromotionFailed(ZString* id, ZString* message) override { add("promotion failed " + id->getUtf8String() + ": " + message->getUtf8String()); }

    // The three defaults ignore the product, so wherever 42 or the default price shows up, the
    // value came from here and not from the catalogue.
    int32_t getDefaultAmount(ZString*) override { return 42; }
    ZString* getDefaultLocalizedPrice(ZString*) override { return ZString::createWithStdString("0,99 default"); }
    ZString* getDefaultPriceString(ZString*) override { return ZString::createWithStdString("0.99"); }

    // Hands over the calls recorded since the last take, so each expectation sees only its own
    // step. The explicit clear is needed because a vector that was moved from is not guaranteed to
    // be empty.
    std::vector<std::string> take()
    {
        std::vector<std::string> taken = std::move(calls);
        calls.clear();
        return taken;
    }

    std::vector<std::string> calls;
    std::set<std::string> accepted;
    int64_t lastTransaction = 0;
    /// What purchaseSucceeded answers: false keeps the transaction unfinished.
    bool grantsSaved = true;

private:
    void add(const std::string& call) { calls.push_back(call); }
};

class InAppPurchaseTest : public ::testing::Test {
protected:
    // The order matters: the old preference file goes before a store is opened on it, the standard
    // store is set before the preferences are created, and the fake store is in place before
    // InAppPurchase is initialised.
    void SetUp() override
    {
        std::filesystem::remove(home.path + "/prefs.nxps");
        NX3::PropertyStore::setStandard(std::make_shared<NX3::PropertyStore>(home.path + "/prefs.nxps"));
        preferences = (new Preferences())->init();
        NX3::Host::setStoreBackend(store);
        purchase = (new InAppPurchase())->init();
        purchase->delegate = &delegate;
        purchase->defaultsDelegate = &delegate;
    }

    // Undoes the set-up from the last step back: the purchase object goes while the store and the
    // preferences still exist. The pool is drained at the end, when nothing here uses the
    // autoreleased strings and arrays any more.
    void TearDown() override
    {
        purchase->release();
        NX3::Host::setStoreBackend(nullptr);
        preferences->release();
        NX3::PropertyStore::setStandard(nullptr);
        ZAutoreleasePool::drain();
    }

    // The request alone brings no answer; deliver makes the store respond, so the delegate has
    // been called and the products are in place on return.
    void loadProducts(std::vector<std::string> ids)
    {
        auto* list = ZArray<ZString>::create();
        for (const std::string& id : ids)
            list->addObject(ZString::createWithStdString(id));
        purchase->requestProducts(list);
        store->deliver();
    }

    ScopedTestHome home;
    std::shared_ptr<FakeStore> store = std::make_shared<FakeStore>(kCatalogue);
    Preferences* preferences = nullptr;
    InAppPurchase* purchase = nullptr;
    RecordingDelegate delegate;
};

TEST_F(InAppPurchaseTest, ProductsResponseFillsTheList)
{
    // Six identifiers give four products: the repeated coins.small counts once and no-id matches
    // nothing.
    loadProducts({"coins.small", "coins.big", "coins.small", "coins.ruble", "coins.bare", "no-id"});
    EXPECT_EQ(std::vector<std::string>{"loaded 4"}, delegate.take());
    ASSERT_EQ(4, purchase->getProducts()->count());

    struct ProductCase {
        const char* id;
        int32_t amount;
        const char* localizedPrice;
        const char* priceString;
        const char* currencyCode;
    };
    // The amount is the number in the title: 1000 from "Pile of 1000 coins", but 0 from "Chest of
    // coins", because a title without a number does not fall back to the default. The localized
    // price follows the product's locale, as in 1,99 for German, while the price string keeps the
    // dot and adds no decimals, as in 99.
    const ProductCase cases[] = {
        {"coins.small", 1000, "$0.99", "0.99", "USD"},
        {"coins.big", 0, "EUR 1,99", "1.99", "EUR"},
        {"coins.ruble", 5000, "99,00\u00A0руб.", "99", "RUB"},
        // no title and no price: the catalogue's defaults
        {"coins.bare", 42, "0,99 default", "0.99", ""},
    };
    for (const ProductCase& c : cases) {
        SCOPED_TRACE(c.id);
        ProductData* product = purchase->findProduct(ZString::createWithStdString(c.id));
        ASSERT_NE(nullptr, product);
        EXPECT_EQ(c.amount, product->amount);
        EXPECT_EQ(c.localizedPrice, product->localizedPrice->getUtf8String());
        EXPECT_EQ(c.priceString, product->priceString->getUtf8String());
        EXPECT_EQ(c.currencyCode, product->currencyCode->getUtf8String());
    }
    EXPECT_EQ(nullptr, purchase->findProduct(ZString::createWithStdString("coins.unknown")));
    // A null identifier is looked up like an unknown one and finds nothing.
    EXPECT_EQ(nullptr, purchase->findProduct(nullptr));
    // Formats another sum by the rules of the product's own currency and locale, so 2.5 is filled
    // up to two decimals.
    EXPECT_EQ("$2.50", purchase->findProduct(ZString::createWithStdString("coins.small"))->formatPrice(2.5)->getUtf8String());
}

TEST_F(InAppPurchaseTest, AnEmptyResponseIsAFailedRequest)
{
    // None of the requested identifiers exists, and a response without products is reported as a
    // failure. The list then stays null and is not an empty array, so callers have to check it.
    loadProducts({"coins.unknown"});
    EXPECT_EQ(std::vector<std::string>{"request failed: Cannot connect to iTunes Store"}, delegate.take());
    EXPECT_EQ(nullptr, purchase->getProducts());
}

TEST_F(InAppPurchaseTest, RubleTextIsRespelledOutsideRussian)
{
    loadProducts({"coins.ruble"});
    ProductData* product = purchase->findProduct(ZString::createWithStdString("coins.ruble"));
    ASSERT_NE(nullptr, product);
    // One product object is asked three times, and the order of the languages matters: Russian
    // leaves the text alone, and the English call that follows replaces the rouble sign.
    preferences->setStringForKey(ZString::createWithStdString("ru"), Preferences::localeKey(), false);
    EXPECT_EQ("99,00\u00A0руб.", product->getLocalizedPrice()->getUtf8String());
    preferences->setStringForKey(ZString::createWithStdString("en"), Preferences::localeKey(), false);
    EXPECT_EQ("99,00\u00A0rub", product->getLocalizedPrice()->getUtf8String());
    // kept: the stored text is the respelled one now
    preferences->setStringForKey(ZString::createWithStdString("ru"), Preferences::localeKey(), false);
    EXPECT_EQ("99,00\u00A0rub", product->getLocalizedPrice()->getUtf8String());
}

struct PurchaseCase {
    const char* name;
    const char* productId;
    std::vector<std::string> calls;
    // How many transactions must have been finished with the store once the answer was delivered.
    size_t finished;
};

TEST_F(InAppPurchaseTest, PaymentOutcomesReachTheDelegateAndAreFinished)
{
    const PurchaseCase cases[] = {
        {"purchased", "coins.small", {"succeeded coins.small"}, 1},
        {"cancelled", "coins.big", {"cancelled coins.big"}, 1},
        {"failed", "coins.ruble", {"failed coins.ruble: Card declined"}, 1},
        // not finished: the store offers it again once approved
        {"waiting for approval", "coins.bare", {"deferred coins.bare"}, 0},
    };
    for (const PurchaseCase& c : cases) {
        SCOPED_TRACE(c.name);
        // Cleared for each row, so the count below belongs to this payment alone.
        store->finished.clear();
        purchase->buyProduct(ZString::createWithStdString(c.productId));
        store->deliver();
        EXPECT_EQ(c.calls, delegate.take());
        EXPECT_EQ(c.finished, store->finished.size());
        // Only a completed purchase hands a transaction number to the delegate; the other outcomes
        // would leave the number from an earlier row.
        if (std::string(c.name) == "purchased") {
            EXPECT_EQ(store->finished.front(), delegate.lastTransaction) << "the delegate hears the transaction it grants";
        }
    }
}

// A grant the delegate could not save keeps its transaction with the store, bought or restored, for the next start.
TEST_F(InAppPurchaseTest, ATransactionWhoseGrantIsNotSavedStaysUnfinished)
{
    delegate.grantsSaved = false;
    purchase->buyProduct(ZString::createWithStdString("coins.small"));
    purchase->restorePurchases();
    store->deliver();
    // One purchase and two restored items, each answered with false, so three transactions stay
    // open. The end of the restore is still announced.
    EXPECT_EQ((std::vector<std::string>{"succeeded coins.small", "restored coins.small", "restored coins.big",
                                        "restore finished"}),
              delegate.take());
    EXPECT_TRUE(store->finished.empty());
    delegate.grantsSaved = true;
    purchase->buyProduct(ZString::createWithStdString("coins.small"));
    store->deliver();
    // Only the new purchase is finished: the changed answer does not reach back to the three
    // transactions refused before.
    EXPECT_EQ(store->finished.size(), 1u);
}

TEST_F(InAppPurchaseTest, TransactionsAreFinishedWithoutADelegate)
{
    // A failed payment has nothing to grant, so its transaction is closed although nobody hears of
    // it; otherwise it would stay open with the store.
    purchase->delegate = nullptr;
    purchase->buyProduct(ZString::createWithStdString("coins.ruble"));
    store->deliver();
    EXPECT_EQ(1u, store->finished.size());
}

TEST_F(InAppPurchaseTest, RestoreGivesBackCompletedPurchases)
{
    struct RestoreCase {
        const char* name;
        const char* catalogueRestore;
        const char* purchased;
        std::vector<std::string> calls;
    };
    const RestoreCase cases[] = {
        {"two purchases", "finished", R"(["coins.small", "coins.big"])", {"restored coins.small", "restored coins.big", "restore finished"}},
        {"nothing bought", "finished", "[]", {"restore finished"}},
        {"cancelled", "cancelled", "[]", {"restore cancelled"}},
        {"failed", "failed", "[]", {"restore failed: No network"}},
    };
    for (const RestoreCase& c : cases) {
        SCOPED_TRACE(c.name);
        // Builds a small catalogue for the row, such as {"restore": "cancelled", "purchased": []}.
        auto restoring = std::make_shared<FakeStore>(std::string(R"({"restore": ")") + c.catalogueRestore
            + R"(", "purchased": )" + c.purchased + "}");
        NX3::Host::setStoreBackend(restoring);
        // Created after the switch of stores, so it works with the catalogue of this row. It
        // shares the fixture's delegate, and so the list of calls.
        InAppPurchase* other = (new InAppPurchase())->init();
        other->delegate = &delegate;
        other->restorePurchases();
        restoring->deliver();
        EXPECT_EQ(c.calls, delegate.take());
        other->release();
    }
}

TEST_F(InAppPurchaseTest, StoreStartedPaymentsWaitUntilTheEconomyIsReady)
{
    std::vector<std::string> announced;
    // Kept in a variable for the whole test, so that the last line can still count announcements.
    NX3::Subscription subscription = NX3::getEventBus()->subscribeVoid<NX3::Events::ExternalTransactionRequestRecieved>(
        [&announced](const NX3::Events::ExternalTransactionRequestRecieved& event) { announced.push_back(event.productId); });

    // False tells the store not to go on with the payment now. The product is announced and
    // remembered, and the delegate is not asked yet. The empty identifier is turned down without
    // either.
    EXPECT_FALSE(store->startStorePayment("coins.small"));
    EXPECT_FALSE(store->startStorePayment("coins.big"));
    EXPECT_FALSE(store->startStorePayment(""));
    EXPECT_EQ((std::vector<std::string>{"coins.small", "coins.big"}), announced);
    EXPECT_TRUE(purchase->hasDeferredExternalPayments());
    EXPECT_TRUE(store->paymentsAdded.empty());
    EXPECT_TRUE(delegate.take().empty());

    // the economy takes the small one and drops the other
    delegate.accepted = {"coins.small"};
    // Returns how many payments were really started. The delegate is asked about both, accepts
    // one, and the refused one is forgotten as well, so the queue is empty afterwards.
    EXPECT_EQ(1, purchase->processDeferredExternalPayments());
    EXPECT_FALSE(purchase->hasDeferredExternalPayments());
    store->deliver();
    EXPECT_EQ((std::vector<std::string>{"should add coins.small", "should add coins.big", "succeeded coins.small"}), delegate.take());
    EXPECT_EQ(std::vector<std::string>{"coins.small"}, store->paymentsAdded);
    // A second run finds nothing left, so no payment is started twice.
    EXPECT_EQ(0, purchase->processDeferredExternalPayments());

    // not deferring: the delegate decides at once
    EXPECT_EQ(0, purchase->setShouldDeferExternalPurchases(false));
    // The accepted set still holds only coins.small, so this one is refused and the next one is
    // let through.
    EXPECT_FALSE(store->startStorePayment("coins.big"));
    EXPECT_TRUE(store->startStorePayment("coins.small"));
    EXPECT_EQ(1, purchase->setShouldDeferExternalPurchases(true));
    // Payments decided at once are not announced, so the count is still the two from the
    // beginning.
    EXPECT_EQ(2u, announced.size());
}

TEST_F(InAppPurchaseTest, PromotionVisibility)
{
    // The products have to be loaded first, because a promotion request for a product that is not
    // in the list is refused.
    loadProducts({"coins.small", "coins.big"});
    delegate.take();
    purchase->fetchStorePromotionVisibility(ZString::createWithStdString("coins.small"));
    purchase->fetchStorePromotionVisibility(ZString::createWithStdString("coins.big"));
    purchase->updateStorePromotionVisibility(ZString::createWithStdString("coins.big"), 1);
    purchase->fetchStorePromotionVisibility(ZString::createWithStdString("coins.unknown"));
    store->deliver();
    // The unknown product was asked for last but comes first, since it is refused before the store
    // is involved. The store then answers the others in the order of the requests: coins.small has
    // 2 in the catalogue, and coins.big has no entry when it is fetched, before the update sets 1.
    EXPECT_EQ((std::vector<std::string>{"promotion failed coins.unknown: Unknown IAP product", "fetched coins.small 2",
                  "promotion failed coins.big: Not promoted", "updated coins.big 1"}),
        delegate.take());
}

TEST(InAppPurchaseWithoutStore, CannotPayAndNothingAnswers)
{
    // Without a backend the product request stays unanswered, not even with a failure, while the
    // promotion request fails at once. The single recorded call shows both.
    NX3::Host::setStoreBackend(nullptr);
    RecordingDelegate delegate;
    InAppPurchase* purchase = (new InAppPurchase())->init();
    purchase->delegate = &delegate;
    EXPECT_FALSE(purchase->canMakePayments());
    auto* ids = ZArray<ZString>::create();
    ids->addObject(ZString::createWithStdString("coins.small"));
    purchase->requestProducts(ids);
    purchase->fetchStorePromotionVisibility(ZString::createWithStdString("coins.small"));
    EXPECT_EQ(std::vector<std::string>{"promotion failed coins.small: Unsupported OS version."}, delegate.take());
    // The delegate is a local variable, so the purchase object pointing to it is released before
    // the function ends.
    purchase->release();
    ZAutoreleasePool::drain();
}

} // namespace
