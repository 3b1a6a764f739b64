/*
 * Follows personal offers from configuration to purchase: which offers are active, when a popup is
 * due, what a purchase or a restore grants, and how prices and savings are shown. The fixture
 * registers a Config in the Services and builds a State on a test clock and a recording reporter.
 * Tests post bus events or grant a product, then read back item states, coins, stored flags and
 * recorded reports. The current product, the store backend and the InAppHelper instance are shared
 * by the whole process, so TearDown resets them before the base fixture finishes.
 */
#include "game/shell/EnergyHelper.h"
#include "game/economy/InAppHelper.h"
#include "game/online/CloudValues.h"
#include "game/online/Config.h"
#include "game/online/Mok2Superpowers.h"
#include "game/online/PersonalOfferEvents.h"
#include "game/online/Product.h"
#include "game/shell/PurchaseHelper.h"
#include "game/features/personaloffer/State.h"
#include "game/features/personaloffer/Texts.h"
#include "game/online/ServerConfigManager.h"
#include "game/shell/CoinsWallet.h"
#include "game/shell/GameEvents.h"
#include "game/shell/GameProgress.h"
#include "game/shell/PlayerSettings.h"
#include "game/shell/AdsDisabled.h"
#include "nxad/InterstitialEvents.h"
#include "game/ads/SharedAds.h"
#include "nxkit/core/EventBus.h"
#include "nxkit/core/Services.h"
#include "nxkit/core/ZData.h"
#include "nxkit/core/ZDictionary.h"
#include "nxkit/core/ZNumber.h"
#include "nxkit/platform/host/FakeStore.h"
#include "tests/game/shell/ShellTestSupport.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace mok2::personaloffer {
namespace {

// The base time in seconds. Tests set now relative to it, which keeps the delay checks independent
// of the real clock.
constexpr double kNow = 1'800'000'000.0;

// Expands a short offer id to the form the store uses. grantOfferByStoreId() takes this form and
// refuses the short one.
std::string storeId(const char* offer)
{
    return PurchaseHelper::makeItemId(offer)->getUtf8String();
}

// Gives null for an id outside allProducts(). The callers dereference the result unchecked, so
// they have to pass catalogue ids; a made-up offer such as "spring" is built by hand instead.
std::shared_ptr<Product> productOf(const std::string& id)
{
    for (const auto& product : allProducts()) {
        if (product->getId() == id)
            return product;
    }
    return nullptr;
}

// One number serves two kinds of item: for "hints" it is a count, for hats, candy skins and finger
// traces it is NotOwned, Owned or Selected.
int32_t state(const char* item)
{
    return PurchaseHelper::getAmount(PurchaseHelper::makeItemId(item));
}

/// One analytics report as the State sent it: its name and its parameters as text.
struct Report {
    std::string name;
    std::map<std::string, std::string> parameters;
};

/// The module's Config and State over fresh preferences, on a clock the test moves,
/// with the analytics reports recorded.
class PersonalOfferTest : public ShellPreferencesTest {
protected:
    void SetUp() override
    {
        ShellPreferencesTest::SetUp();
        config = std::make_shared<Config>();
        NX3::Services::instance()->set<Config>(config);
        // The clock callback reads now at each call, so a test moves time by assigning to the
        // field, without building a new State. Both callbacks hold a pointer to the fixture, which
        // therefore has to outlive the State.
        offers = std::make_shared<State>([this] { return now; },
                                         [this](ZString* name, const std::function<void(ZDictionary*)>& filler) {
                                             record(name, filler);
                                         });
    }
    void TearDown() override
    {
        // The empty document is applied while the Config is still registered, and the State goes
        // before the preferences under it are torn down. The InAppHelper is destroyed before its
        // store backend is taken away.
        configure("");
        setCurrentProduct(nullptr);
        offers.reset();
        InAppHelper::grantPersonalOffer = nullptr;
        InAppHelper::destroyInstance();
        NX3::Host::setStoreBackend(nullptr);
        NX3::Services::instance()->set<Config>(nullptr);
        ShellPreferencesTest::TearDown();
    }

    static void configure(const std::string& section)
    {
        const std::string text = "<response><parameters>" + section + "</parameters></response>";
        ServerConfigManager::instance()->applyConfig(
            ZData::createWithBytes(text.data(), static_cast<int32_t>(text.size())), false);
    }

    // Runs the filler at once and copies the results into standard strings, so a report can be
    // compared later without relying on the lifetime of the toolkit's objects.
    void record(ZString* name, const std::function<void(ZDictionary*)>& filler)
    {
        ZDictionary* parameters = ZDictionary::create();
        filler(parameters);
        Report report{name->getUtf8String(), {}};
        ZArray<ZObject>* keys = parameters->allKeys();
        for (int32_t i = 0; i < keys->count(); ++i) {
            ZObject* value = parameters->objectForKey(keys->objectAtIndex(i));
            auto* text = dynamic_cast<ZString*>(value);
            auto* number = dynamic_cast<ZNumber*>(value);
            // Strings are kept as they are and numbers become decimal text, so a count of 3 is
            // compared as "3". A value of another type shows up as "-1".
            report.parameters[static_cast<ZString*>(keys->objectAtIndex(i))->getUtf8String()] =
                text ? text->getUtf8String() : std::to_string(number ? number->intValue() : -1);
        }
        reports.push_back(report);
    }

    void completeLevels(int32_t count)
    {
        for (int32_t level = 0; level < count; ++level)
            setLevelCompleted(0, level, true);
    }

    std::shared_ptr<Config> config;
    std::shared_ptr<State> offers;
    std::vector<Report> reports;
    double now = kNow;
};

TEST_F(PersonalOfferTest, TheEasterSectionAndTheOffersItLeavesOut)
{
    // The easter offer gives three attributes, so the saving, coins, hints, popup limit and level
    // count checked below are defaults. Its delay of 0 doesn't switch the wait off but reads as 12
    // hours. The second offer has no suffix and the third element isn't an offer, so neither
    // activates a product.
    configure(R"(<personal_offers><offer suffix="easter" active="true" delay_in_hours="0"/><offer active="true"/>
        <other suffix="school" active="true"/></personal_offers>)");
    const OfferConfig easter = config->getOffer("easter");
    EXPECT_TRUE(easter.active);
    EXPECT_FLOAT_EQ(easter.savingInPercents, 80.0f);
    EXPECT_EQ(easter.coins, 100);
    EXPECT_EQ(easter.hints, 5);
    EXPECT_EQ(easter.maxPopups, 3);
    EXPECT_EQ(easter.delayInHours, 12);
    EXPECT_EQ(easter.minWonLevels, 1);
    EXPECT_TRUE(isOfferAvailable(*productOf("easter")));
    EXPECT_FALSE(isOfferActive(*productOf("school")));
    EXPECT_FALSE(isOfferActive(*productOf("birthday")));
    configure("");
    EXPECT_FALSE(isOfferActive(*productOf("easter"))) << "a configuration without the section leaves none active";
}

struct DecisionCase {
    const char* name;
    bool current;
    bool active;
    bool purchased;
    int32_t completed;
    int32_t popupsShown;
    bool interstitial;
    bool restartAfterInterstitial;
    // Seconds from the last popup to the decision. A negative value puts that popup in the future,
    // and the value has no effect when popupsShown is 0.
    int64_t sinceLastPopup;
    bool expected;
};

// The first popup needs neither an interstitial nor a delay; later ones need both. The delay bound
// is inclusive: 12 * 3600 = 43200 seconds passes and 43199 doesn't. Three popups reach the default
// limit, so the row with 3 is refused although its other conditions hold.
const DecisionCase kDecisions[] = {
    {"no running offer", false, true, false, 5, 0, false, false, 0, false},
    {"first popup once a level is won", true, true, false, 1, 0, false, false, 0, true},
    {"not active", true, false, false, 5, 0, false, false, 0, false},
    {"bought", true, true, true, 5, 0, false, false, 0, false},
    {"no level won", true, true, false, 0, 0, false, false, 0, false},
    {"second popup after an interstitial and the delay", true, true, false, 5, 1, true, false, 12 * 3600, true},
    {"second popup without an interstitial", true, true, false, 5, 1, false, false, 12 * 3600, false},
    {"a restart since the interstitial", true, true, false, 5, 1, true, true, 12 * 3600, false},
    {"delay not passed", true, true, false, 5, 1, true, false, 12 * 3600 - 1, false},
    {"clock set back", true, true, false, 5, 1, true, false, -60, false},
    {"popups used up", true, true, false, 5, 3, true, false, 12 * 3600, false},
};

TEST_F(PersonalOfferTest, PopupDecisionWithATestProduct)
{
    const auto product =
        std::make_shared<Product>("spring", "SPRING OFFER", OfferItems{"hat1", "candyskin1", "fingertrace1"}, noPopupQuads());
    for (const DecisionCase& row : kDecisions) {
        SCOPED_TRACE(row.name);
        // The rows share one State and one set of preferences. Without the relaunch and the
        // clearing, completed levels, popup counts and the purchase flag would carry over into the
        // next row.
        ShellPreferencesTest::relaunch();
        prefs->clear(false);
        // The offer is given its active flag and nothing else, so the popup limit, delay and level
        // count are the defaults.
        config->replace({{"spring", {row.active}}});
        setCurrentProduct(row.current ? product : nullptr);
        if (row.purchased)
            markOfferPurchased(*product);
        completeLevels(row.completed);
        for (int32_t popup = 0; popup < row.popupsShown; ++popup) {
            // The popup's time comes from the clock and not from the event, so now has to be moved
            // before the post and put back before the decision. With -60 the popup is recorded at
            // kNow + 60.
            now = kNow - static_cast<double>(row.sinceLastPopup);
            NX3::getEventBus()->post(events::PersonalOfferPopupShown{"spring"});
        }
        now = kNow;
        if (row.interstitial) {
            // Interstitial events arrive on the ads' own buses, not on the common one, so the
            // event is posted to each bus the list returns.
            for (NX3::EventBus* bus : SharedAds::interstitialEventBuses())
                bus->post(nxad::events::WillBeShown{});
        }
        // Has to follow the interstitial: a restart after it takes back the permission it gave,
        // which is what the matching row checks.
        if (row.restartAfterInterstitial)
            NX3::getEventBus()->post(Events::Game::LevelRestarted{});
        EXPECT_EQ(offers->shouldShowPopup(), row.expected);
    }
}

TEST_F(PersonalOfferTest, BuyingTheBirthdayOfferGrantsItsContentsOnce)
{
    configure(R"(<personal_offers><offer suffix="birthday" active="true" coins="100" hints="5"/></personal_offers>)");
    // A hat and a candy skin are in use beforehand, to show that selecting the offer's items moves
    // the earlier ones back to Owned instead of leaving two selected.
    PurchaseHelper::setState(PurchaseHelper::makeItemId("hat2"), PurchaseHelper::Selected, true);
    PurchaseHelper::setState(PurchaseHelper::makeItemId("candyskin1"), PurchaseHelper::Selected, true);
    int32_t adsOff = 0;
    NX3::Subscription ads = NX3::getEventBus()->subscribeVoid<Events::AdsDisabled>([&](const Events::AdsDisabled&) { ++adsOff; });
    const int32_t coins = getCoinsBalance();
    const int32_t hints = state("hints");
    // A low stored amount makes the top-up visible; at or above the starting amount the energy
    // check would prove nothing.
    prefs->setIntForKey(4, key("ENERGY_CURRENT"), false);

    // The argument false marks a purchase, as opposed to a restore. The second call has to change
    // nothing: 100 coins and 5 hints are added, not 200 and 10, and there is one report and one
    // AdsDisabled event.
    productOf("birthday")->grant(false);
    productOf("birthday")->grant(false);
    EXPECT_EQ(getCoinsBalance(), coins + 100);
    EXPECT_EQ(state("hints"), hints + 5);
    EXPECT_EQ(state("hat9"), PurchaseHelper::Selected);
    EXPECT_EQ(state("candyskin9"), PurchaseHelper::Selected);
    EXPECT_EQ(state("fingertrace9"), PurchaseHelper::Selected);
    EXPECT_EQ(state("hat2"), PurchaseHelper::Owned) << "the hat in use before is only owned now";
    EXPECT_EQ(state("candyskin1"), PurchaseHelper::Owned);
    EXPECT_TRUE(EnergyHelper::isUnlimited());
    EXPECT_EQ(EnergyHelper::getCurrentEnergy(), isFirstLaunch() ? 50 : 30) << "topped up to the starting amount";
    EXPECT_EQ(adsOff, 1);
    EXPECT_TRUE(isOfferPurchased(*productOf("birthday")));
    // stored files and other devices' cloud entries hold the flag under this exact key
    constexpr char kStoredKey[] = "PREFS_PERSONAL_OFFER_birthday_PURCHASED";
    EXPECT_TRUE(prefs->getBooleanForKey(key(kStoredKey), false));
    EXPECT_EQ(CloudValues::readInt(Mok2Superpowers().buildEntry(), kStoredKey), 1);
    // times_shown is "0" because the grant was made without a PersonalOfferShown event before it.
    ASSERT_EQ(reports.size(), 1u);
    EXPECT_EQ(reports[0].name, "CUSTOM_OFFER_ACCEPTED");
    EXPECT_EQ(reports[0].parameters, (std::map<std::string, std::string>{
                                         {"offer_id", "GUBBO BIRTHDAY OFFER"}, {"times_shown", "0"}, {"type", "seasonal"}}));
}

TEST_F(PersonalOfferTest, ARestoreElsewhereOwnsTheItemsOnlyOnce)
{
    PurchaseHelper::setState(PurchaseHelper::makeItemId("hat7"), PurchaseHelper::Selected, true);
    const int32_t coins = getCoinsBalance();
    // A restore gives the items without selecting them and adds no coins, so it can't be used to
    // collect the consumable part again.
    grantOfferByStoreId(storeId("easter"), true);
    EXPECT_EQ(state("hat7"), PurchaseHelper::Selected) << "an item owned already stays as it was";
    EXPECT_EQ(state("candyskin7"), PurchaseHelper::Owned);
    EXPECT_EQ(state("fingertrace7"), PurchaseHelper::Owned);
    EXPECT_EQ(getCoinsBalance(), coins);
    EXPECT_TRUE(isOfferPurchased(*productOf("easter")));
    EXPECT_TRUE(reports.empty()) << "a restore is no purchase";

    // Taking the candy skin away by hand shows what stops the second restore: the offer's
    // purchased flag, not the presence of its items.
    PurchaseHelper::setState(PurchaseHelper::makeItemId("candyskin7"), PurchaseHelper::NotOwned, false);
    grantOfferByStoreId(storeId("easter"), true);
    EXPECT_EQ(state("candyskin7"), PurchaseHelper::NotOwned) << "a second restore does nothing";
    // A well-formed store id that belongs to no offer is refused, which lets a caller treat it as
    // an ordinary item.
    EXPECT_FALSE(grantOfferByStoreId(storeId("hat4"), false));
    EXPECT_FALSE(grantOfferByStoreId("easter", false)) << "the bare id is no store id";
}

TEST_F(PersonalOfferTest, ShowingsCountAndReportTheirReason)
{
    const auto school = productOf("school");
    // The order of the placements matches the reasons listed below. The count runs across
    // placements and includes the showing being reported, giving 1, 2 and 3 instead of starting
    // again for each.
    for (const int32_t placement : {PlacementShop, PlacementMapEntry, PlacementAds})
        NX3::getEventBus()->post(events::PersonalOfferShown{describeProduct(*school), placement});
    ASSERT_EQ(reports.size(), 3u);
    const char* const reasons[] = {"shop", "map_enter", "ads"};
    for (size_t i = 0; i < reports.size(); ++i) {
        EXPECT_EQ(reports[i].name, "CUSTOM_OFFER_SHOWN");
        EXPECT_EQ(reports[i].parameters.at("reason"), reasons[i]);
        EXPECT_EQ(reports[i].parameters.at("times_shown"), std::to_string(i + 1));
        EXPECT_EQ(reports[i].parameters.at("offer_id"), "BACK TO SCHOOL OFFER");
    }
}

TEST_F(PersonalOfferTest, TheBridgeGrantsAnOfferPaidAfterItsScreenWent)
{
    // Connects the store bridge to the offers, so a paid offer is granted although both requests
    // below pass null in place of a listener.
    installStoreGrants();
    auto store = std::make_shared<FakeStore>(R"({"products": [], "purchased": [")" + storeId("school")
                                             + R"("], "restore": "finished"})");
    NX3::Host::setStoreBackend(store);
    // Discards an instance that may already exist, so the next instance() call starts with the
    // fake store in place.
    InAppHelper::destroyInstance();
    InAppHelper* bridge = InAppHelper::instance();
    bridge->purchase(PurchaseHelper::makeItemId("easter"), nullptr);
    // The fake store holds its answers until deliver(), so the purchase is complete before the
    // restore starts. Easter comes through the purchase path and school through the restore path,
    // which explains the different states of hat7 and hat8.
    store->deliver();
    bridge->restorePurchases(nullptr);
    store->deliver();
    EXPECT_TRUE(isOfferPurchased(*productOf("easter")));
    EXPECT_EQ(state("hat7"), PurchaseHelper::Selected) << "bought: in use";
    EXPECT_TRUE(isOfferPurchased(*productOf("school")));
    EXPECT_EQ(state("hat8"), PurchaseHelper::Owned) << "restored: owned";
}

} // namespace
} // namespace mok2::personaloffer

namespace mok2::personaloffer {
namespace {

TEST_F(PersonalOfferTest, SavingsFollowTheStorePriceAndTheClampedSaving)
{
    auto store = std::make_shared<FakeStore>(R"({"products": [{"id": ")" + storeId("easter") +
                                             R"(", "price": 4.99, "locale": "en_US", "currency": "USD", "symbol": "$"},
        {"id": ")" + storeId("school") + R"(", "price": 0.99, "locale": "en_US", "currency": "USD", "symbol": "$"}]})");
    NX3::Host::setStoreBackend(store);
    InAppHelper::destroyInstance();
    // Prices are known once the answer has been delivered. The reply lists easter and school but
    // not birthday, which provides the row without store data.
    InAppHelper::instance()->requestProductsData();
    store->deliver();
    struct Row {
        const char* name;
        const char* offer;
        float saving;
        double saved;
    };
    // The values fit price / (1 - saving) - price, rounded to a whole number, plus 0.99. For 4.99
    // at 80 %, 24.95 - 4.99 = 19.96 becomes 20 and then 20.99. At 1 % the difference is about
    // 0.05, giving 0.99; at 99 % it is 494.01, giving 494.99.
    const Row rows[] = {
        {"80 % of 4.99", "easter", 80.0f, 20.99},
        {"50 % of 0.99", "school", 50.0f, 1.99},
        {"0 counts as 1 %", "easter", 0.0f, 0.99},
        {"150 counts as 99 %", "easter", 150.0f, 494.99},
        {"no store data", "birthday", 80.0f, 0.0},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        OfferConfig offer;
        offer.savingInPercents = row.saving;
        // The saving is put in directly, without passing through the XML, so 0 and 150 test a
        // limit applied after parsing. A saving of 100 % or more would otherwise make the divisor
        // zero or negative.
        config->replace({{row.offer, offer}});
        EXPECT_DOUBLE_EQ(getSavedAmount(*productOf(row.offer)), row.saved);
    }
    OfferConfig half;
    half.savingInPercents = 50.0f;
    config->replace({{"school", half}});
    // Looks for the amount alone, so the wording and currency sign around it may change without
    // breaking the test.
    EXPECT_NE(getSavingsText(*productOf("school"))->getUtf8String().find("1.99"), std::string::npos)
        << getSavingsText(*productOf("school"))->getUtf8String();
    EXPECT_EQ(getPriceText(*productOf("birthday"))->getUtf8String(), "$2.99") << "the catalogue's default price";
    const Product unknown("spring", "SPRING OFFER", OfferItems{"hat1", "candyskin1", "fingertrace1"}, noPopupQuads());
    EXPECT_EQ(getPriceText(unknown)->getUtf8String(), "") << "neither the store nor the catalogue knows it";
}

} // namespace
} // namespace mok2::personaloffer
