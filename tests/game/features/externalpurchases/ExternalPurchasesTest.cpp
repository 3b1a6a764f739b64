/*
 * Checks what happens to a payment that begins on the store's own page instead of inside the game.
 * The store bridge holds such a payment back, the supervisor's checkDeferredPurchases starts it,
 * and the fake store answers when deliver is called. In between, a run is open: the processing
 * screen is up and the purchase delegate is replaced until the last payment ends. The tests also
 * follow the visibility updates that keep the store's promotions in step with the offers.
 */
#include "game/shell/EconomyEvents.h"
#include "game/economy/InAppHelper.h"
#include "game/shell/PurchaseHelper.h"
#include "game/features/externalpurchases/DebugSection.h"
#include "game/features/externalpurchases/Supervisor.h"
#include "game/online/Config.h"
#include "game/online/Product.h"
#include "game/shell/CoinsWallet.h"
#include "game/widgets/Mok2Processing.h"
#include "nxkit/app/ApplicationEvents.h"
#include "nxkit/core/EventBus.h"
#include "nxkit/core/Services.h"
#include "nxkit/core/Shared.h"
#include "nxkit/platform/host/FakeStore.h"
#include "nxkit/platform/host/NativeAlerts.h"
#include "nxkit/platform/host/NetworkReachability.h"
#include "nxkit/ui/View.h"
#include "nxkit/ui/WidgetHooks.h"
#include "tests/game/shell/ShellTestSupport.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

using mok2::externalpurchases::Supervisor;

std::string storeId(const char* item)
{
    return PurchaseHelper::makeItemId(item)->getUtf8String();
}

/// A purchase delegate a store screen would be, hearing the outcomes.
struct ScreenDelegate : mok2::InAppPurchaseDelegate {
    // Successes alone are noted. The list is expected to stay empty, since a purchase made during
    // a run must not reach the delegate that was set before it.
    void onPurchaseSucceeded(ZString* id) override { heard.push_back("bought " + id->getUtf8String()); }
    void onPurchaseCancelled(ZString*) override { }
    void onPurchaseFailed(ZString*, ZString*) override { }
    void onRestoreFinished() override { }
    void onRestoreFailed(ZString*) override { }
    void onRestoreCancelled() override { }
    std::vector<std::string> heard;
};

/// The system alerts the test sees.
struct RecordingAlerts : NX3::Host::INativeAlerts {
    // The answer callback is not called, so an alert stays unanswered. The text is kept as title
    // and message in one string, such as "Error: Card declined".
    int64_t show(const NX3::Host::NativeAlert& alert, NX3::Host::NativeAlertAnswered) override
    {
        shown.push_back(alert.title + ": " + alert.message);
        return 1;
    }
    void close(int64_t) override { }
    std::vector<std::string> shown;
};

/// The store bridge over a fake store whose page starts payments, the Easter offer
/// active, the supervisor made as the module's initialisation makes it.
class ExternalPurchasesTest : public ShellPreferencesTest {
protected:
    void SetUp() override
    {
        ShellPreferencesTest::SetUp();
        WidgetHooks::rootView = [this] { return screen.get(); };
        NX3::Host::setNativeAlerts(alerts);
        config = std::make_shared<mok2::personaloffer::Config>();
        // Easter is the one offer switched on, which is why the promotion test expects visibility
        // 0 for it and 2 for the other two.
        config->replace({{"easter", {true}}});
        NX3::Services::instance()->set<mok2::personaloffer::Config>(config);
        // as the personal-offer module does at start-up: the bridge grants the offers
        mok2::personaloffer::installStoreGrants();
        visibilitySubscription = NX3::getEventBus()->subscribeVoid<Events::ExternalStateUpdated>(
            [this](const Events::ExternalStateUpdated& e) {
                // The number is kept as posted. The page's labels show its meaning: 2 goes with
                // Invisible and 0 with Default.
                visibilities.push_back(e.productId + "=" + std::to_string(e.visibility));
            });
    }

    void TearDown() override
    {
        visibilitySubscription.unsubscribe();
        // A run replaces the helper's purchase delegate, so the supervisor goes before the helper,
        // and the helper before the store backend it works with.
        supervisor.reset();
        InAppHelper::grantPersonalOffer = nullptr;
        InAppHelper::destroyInstance();
        NX3::Host::setStoreBackend(nullptr);
        NX3::Host::setNativeAlerts(nullptr);
        NX3::Host::setReachabilityOverride(NX3::Host::ReachabilityOverride::None);
        NX3::Services::instance()->set<mok2::personaloffer::Config>(nullptr);
        WidgetHooks::rootView = nullptr;
        ShellPreferencesTest::TearDown();
    }

    /// A store of the three offers and a coins pack, with the outcomes given.
    void openStore(const std::string& outcomes = "{}")
    {
        // Joins the product entries with a comma before each one but the first. The outcomes are
        // pasted in as they stand, so they must be the text of a JSON object keyed by full store
        // id. A product without an entry is bought when the store delivers.
        std::string products;
        for (const char* item : {"school", "birthday", "easter", "coins1"})
            products += std::string(products.empty() ? "" : ",") + R"({"id": ")" + storeId(item) + R"(", "price": 0.99})";
        store = std::make_shared<FakeStore>(R"({"products": [)" + products + R"(], "outcomes": )" + outcomes + "}");
        // The backend is set and the old helper dropped first, so the helper made by the next
        // instance() call works with this store. The supervisor has to exist before deliver,
        // because visibility updates are posted when the product information arrives.
        NX3::Host::setStoreBackend(store);
        InAppHelper::destroyInstance();
        supervisor = std::make_shared<Supervisor>();
        // the store promotes only products it has described
        InAppHelper::instance()->requestProductsData();
        store->deliver();
    }

    // The last child is the one drawn on top. An empty string means the screen has no children.
    std::string popupOnTop() const
    {
        return screen->childrenCount() ? screen->getChild(screen->childrenCount() - 1)->className() : "";
    }

    utility::shared<View> screen{View::create()};
    std::shared_ptr<RecordingAlerts> alerts = std::make_shared<RecordingAlerts>();
    std::shared_ptr<mok2::personaloffer::Config> config;
    std::shared_ptr<FakeStore> store;
    std::shared_ptr<Supervisor> supervisor;
    std::vector<std::string> visibilities;
    NX3::Subscription visibilitySubscription;
};

} // namespace

TEST_F(ExternalPurchasesTest, AnOfferBoughtOnTheStorePageIsGrantedOnceThankedAndHidden)
{
    openStore();
    ScreenDelegate earlier;
    InAppHelper::instance()->setPurchaseDelegate(&earlier);
    EXPECT_FALSE(supervisor->checkDeferredPurchases()) << "nothing waits";
    // False tells the store not to go on by itself; the helper keeps the payment until
    // checkDeferredPurchases adds it. The same offer is started twice so that the refusal of the
    // second payment can be seen.
    EXPECT_FALSE(store->startStorePayment(storeId("easter"))) << "held back";
    EXPECT_FALSE(store->startStorePayment(storeId("easter")));
    EXPECT_TRUE(InAppHelper::instance()->hasDeferredExternalPayments());

    EXPECT_TRUE(supervisor->checkDeferredPurchases());
    EXPECT_EQ(store->paymentsAdded, std::vector<std::string>{storeId("easter")}) << "the second payment is refused";
    EXPECT_TRUE(supervisor->checkDeferredPurchases()) << "the run waits for the store";
    EXPECT_TRUE(Mok2ProcessingSupervisor::instance().isShown());
    // Opening the store already posted an update for each offer. Clearing them leaves the list
    // with what the purchase itself causes.
    visibilities.clear();
    store->deliver();
    EXPECT_TRUE(mok2::personaloffer::isOfferPurchased(*mok2::personaloffer::allProducts()[2]));
    EXPECT_EQ(PurchaseHelper::getAmount(PurchaseHelper::makeItemId("hat7")), PurchaseHelper::Selected);
    EXPECT_EQ(popupOnTop(), "ThanksPopup");
    EXPECT_EQ(visibilities, std::vector<std::string>{storeId("easter") + "=2"});

    EXPECT_FALSE(supervisor->isRunning()) << "the store answered every payment";
    EXPECT_FALSE(Mok2ProcessingSupervisor::instance().isShown());
    EXPECT_EQ(InAppHelper::instance()->getPurchaseDelegate(), &earlier) << "the earlier delegate is back";
    EXPECT_TRUE(earlier.heard.empty());
    EXPECT_FALSE(supervisor->checkDeferredPurchases());
}

TEST_F(ExternalPurchasesTest, ARunLastsUntilItsLastPaymentEnds)
{
    // The outcome "deferred" leaves the school payment without an answer when the store delivers,
    // while the coins pack has no entry and goes through. One finished payment must not close the
    // run for the other.
    openStore(R"({")" + storeId("school") + R"(": "deferred"})");
    store->startStorePayment(storeId("school"));
    store->startStorePayment(storeId("coins1"));
    const int32_t coins = getCoinsBalance();
    EXPECT_TRUE(supervisor->checkDeferredPurchases());
    store->deliver();
    EXPECT_EQ(getCoinsBalance(), coins + 150) << "a coins pack bought on the store page is paid out";
    for (int frame = 0; frame < 3; ++frame) {
        EXPECT_TRUE(supervisor->checkDeferredPurchases()) << "the screens stand still";
        EXPECT_TRUE(Mok2ProcessingSupervisor::instance().isShown());
        // Passing time alone must not end the run, so updates are posted between the checks.
        NX3::getEventBus()->post(Events::ApplicationUpdate{0.1f});
    }
    // The cancellation is handed to the helper directly, as the store gives no answer for this
    // payment. It is the last one open, so the run closes with it.
    InAppHelper::instance()->purchaseCancelled(ZString::createWithStdString(storeId("school")));
    EXPECT_FALSE(supervisor->isRunning());
    EXPECT_FALSE(Mok2ProcessingSupervisor::instance().isShown());
    EXPECT_FALSE(supervisor->checkDeferredPurchases());
}

TEST_F(ExternalPurchasesTest, AFailureAlertsOnlineAndShowsTheMessageOffline)
{
    openStore(R"({")" + storeId("easter") + R"(": "failed", ")" + storeId("birthday") + R"(": "failed"})");
    NX3::Host::setReachabilityOverride(NX3::Host::ReachabilityOverride::Reachable);
    store->startStorePayment(storeId("easter"));
    supervisor->checkDeferredPurchases();
    store->deliver();
    EXPECT_EQ(alerts->shown, std::vector<std::string>{"Error: Card declined"});
    EXPECT_FALSE(mok2::personaloffer::isOfferPurchased(*mok2::personaloffer::allProducts()[2]));

    // The same kind of failure without a network must add no alert, so the list still holds just
    // the one from the online half, and a popup appears on the game's screen instead.
    NX3::Host::setReachabilityOverride(NX3::Host::ReachabilityOverride::Unreachable);
    store->startStorePayment(storeId("birthday"));
    supervisor->checkDeferredPurchases();
    store->deliver();
    EXPECT_EQ(alerts->shown.size(), 1u);
    EXPECT_EQ(popupOnTop(), "Mok2Popup") << "the game's own message";
}

TEST_F(ExternalPurchasesTest, ProductInformationSyncsThePromotionAndThePageLabels)
{
    // Marked before the store opens, so the first product information already finds the school
    // offer bought. The page is also made beforehand, to show that its labels arrive with that
    // information.
    mok2::personaloffer::markOfferPurchased(*mok2::personaloffer::allProducts()[0]);
    const auto page = mok2::externalpurchases::DebugSection::create();
    EXPECT_EQ(page->getTitle(), "InApp Status");
    EXPECT_TRUE(page->readStatusLabels().empty()) << "no labels before the product information";
    openStore();
    EXPECT_EQ(visibilities, (std::vector<std::string>{storeId("school") + "=2", storeId("birthday") + "=2",
                                                      storeId("easter") + "=0"}));
    EXPECT_EQ(page->readStatusLabels(), (std::vector<std::string>{storeId("school") + ": Invisible",
                                                                  storeId("birthday") + ": Invisible",
                                                                  storeId("easter") + ": Default"}));
    // A second round of product information must leave the three labels as they are; appending
    // them again would make six.
    InAppHelper::instance()->requestProductsData();
    store->deliver();
    EXPECT_EQ(page->readStatusLabels().size(), 3u) << "the labels come once";
}
