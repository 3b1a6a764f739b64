/*
 * Tests the popup for empty energy and the royal bundle popup against a clock, a store and ads
 * that the tests control. The fixture starts with an empty pool of 5 that gains a unit every 300
 * s, and the energy clock moves only when a test changes now. Store and video requests go to a
 * recording delegate, while refills and purchases change coins, energy and items, which the tests
 * read back. Calls to run play the popups' showing and hiding, and store->deliver() ends a
 * payment.
 */
#include "game/shell/EnergyHelper.h"
#include "game/economy/RoyalBundle.h"
#include "game/menus/OutOfEnergyPopup.h"
#include "game/menus/RoyalBundleSale.h"
#include "game/menus/SuperiorBundlePopup.h"
#include "game/shell/PreferenceKeys.h"
#include "game/shell/PreferenceValues.h"
#include "game/widgets/TimerElement.h"
#include "nxad/InterstitialSystem.h"
#include "nxkit/platform/host/NetworkReachability.h"
#include "tests/game/menus/MenuPopupsFixture.h"
#include "tests/game/widgets/render/PopupProbes.h"
#include "tests/nxad/FakeAds.h"

namespace {

constexpr double kNow = 1'700'000'000.0;
constexpr int32_t kPool = 5;
constexpr int32_t kRefuelSeconds = 300;
/// A build with ads and the store, as this test binary's.
constexpr OutOfEnergyPopup::Offers kEverything{true, true};

// Writes the requests down as text, so one comparison checks their number, order and arguments.
struct RecordingEnergyDelegate : EnergyPopupDelegate {
    void onVideoAdRequest() override { requests.push_back("video"); }
    void onStoreRequest(int32_t category, const char* source) override
    {
        requests.push_back("store " + std::to_string(category) + " " + source);
    }
    std::vector<std::string> requests;
};

class EnergyAndBundlePopupsTest : public MenuPopupsTest {
protected:
    void SetUp() override
    {
        MenuPopupsTest::SetUp();
        // Reads now through the fixture on each call, so adding seconds to now lets energy time
        // pass.
        EnergyHelper::clock = [this] { return now; };
        writePrefsInt(ZString::createWithUtf8("ENERGY_MAX_POOL"), kPool);
        writePrefsInt(ENERGY_REFUEL_LEVEL, kPool);
        writePrefsInt(ENERGY_REFUEL_SPEED, kRefuelSeconds);
        setEnergy(0, kNow);
    }

    void TearDown() override
    {
        // These hooks are static and can refer to the fixture or to a test's locals; left set,
        // they would outlive those objects and reach the next test.
        EnergyHelper::clock = nullptr;
        OutOfEnergyPopup::videoSystem = nullptr;
        NX3::Host::setReachabilityOverride(NX3::Host::ReachabilityOverride::None);
        MenuPopupsTest::TearDown();
    }

    void setEnergy(int32_t energy, double stamp)
    {
        writePrefsInt(ENERGY_CURRENT, energy);
        // The stamp is the moment from which the wait for the next unit counts.
        Preferences::instance->setDoubleForKey(stamp, ENERGY_TIMESTAMP, false);
    }

    OutOfEnergyPopup* energyPopup()
    {
        OutOfEnergyPopup* popup = OutOfEnergyPopup::create(&delegate, kEverything);
        EXPECT_NE(popup, nullptr);
        return shown(popup);
    }

    /// Whether a label on the root view reads the text.
    bool saying(const std::string& text)
    {
        const std::vector<std::string> texts = labelTexts(view);
        return std::find(texts.begin(), texts.end(), text) != texts.end();
    }

    static void setCoins(int32_t coins)
    {
        // Spends the whole balance first, so the amount added is the exact balance afterwards.
        spendCoins(getCoinsBalance(), 0);
        addCoins(coins, 0, kPaidCoins);
    }

    double now = kNow;
    RecordingEnergyDelegate delegate;
};

// The countdown shows only while a unit is at least a second away and the energy is not full.
TEST_F(EnergyAndBundlePopupsTest, TheCountdownShowsOnlyWhileAUnitIsComing)
{
    struct Row {
        const char* name;
        int32_t energy;
        double stamp;
        bool countdown;
    };
    // The third row's stamp lies 299.5 s in the past, so only 0.5 s of the 300 s is left, too
    // short for a countdown. A full pool waits for nothing.
    const Row rows[] = {
        {"empty, 300 s to go", 0, kNow, true},
        {"full", kPool, kNow, false},
        {"under a second to go", 0, kNow - kRefuelSeconds + 0.5, false},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        setEnergy(row.energy, row.stamp);
        OutOfEnergyPopup* popup = OutOfEnergyPopup::create(&delegate, kEverything);
        EXPECT_EQ(popup->getCountdownHolder()->childrenCount(), row.countdown ? 1 : 0);
        if (row.countdown) {
            EXPECT_STREQ(popup->getCountdownHolder()->getChild(0)->className(), "TimerElement");
        }
    }
}

TEST_F(EnergyAndBundlePopupsTest, AdsOffLeaveTheCoinsOptionAlone)
{
    OutOfEnergyPopup* both = OutOfEnergyPopup::create(&delegate, kEverything);
    ASSERT_EQ(both->getOptionButtons().size(), 2u);
    EXPECT_EQ(both->getOptionButtons()[0]->parent, both->getOptionButtons()[1]->parent) << "two in one row";
    // The offers are ads, then store: {false, true} drops the video option and keeps the refill,
    // alone in its row.
    OutOfEnergyPopup* one = OutOfEnergyPopup::create(&delegate, {false, true});
    ASSERT_EQ(one->getOptionButtons().size(), 1u);
    EXPECT_EQ(one->getOptionButtons()[0]->parent->childrenCount(), 1);
    const std::vector<std::string> texts = labelTexts(one->getOptionButtons()[0]);
    EXPECT_NE(std::find(texts.begin(), texts.end(), "500"), texts.end()) << "the refill's price";
    EXPECT_NE(std::find(texts.begin(), texts.end(), std::to_string(kPool)), texts.end()) << "the pool it fills";
}

// Short of coins, the delegate opens the store's coins category and the energy popup stays.
TEST_F(EnergyAndBundlePopupsTest, TooFewCoinsOpenTheStore)
{
    setCoins(499);
    OutOfEnergyPopup* popup = energyPopup();
    popup->onButtonPressed(OutOfEnergyPopup::Refill);
    EXPECT_EQ(delegate.requests, (std::vector<std::string>{"store 0 map_energypopup_full"}));
    // A full second lets a hide play out, so a popup still showing was not told to close.
    run(1.0f);
    EXPECT_TRUE(showing("OutOfEnergyPopup"));
    EXPECT_EQ(getCoinsBalance(), 499);
}

// A refill fills the pool for 500 coins; the popup waits for the thank-you to end before it hides.
TEST_F(EnergyAndBundlePopupsTest, ARefillClosesThePopupOnlyAfterTheThanks)
{
    setCoins(600);
    OutOfEnergyPopup* popup = energyPopup();
    drawView();
    keepScreenshot("out_of_energy");
    // The first option is the refill: 600 - 500 leaves 100 coins, and the pool goes from 0 to 5.
    tap(popup->getOptionButtons()[0]);
    run(0.3f);
    EXPECT_EQ(EnergyHelper::getCurrentEnergy(), kPool);
    EXPECT_EQ(getCoinsBalance(), 100);
    EXPECT_TRUE(showing("ThanksPopup"));
    // 0.8 s after the tap the energy popup must still be there; 3 s more are enough for the thanks
    // to end and for both popups to go.
    run(0.5f);
    EXPECT_TRUE(showing("OutOfEnergyPopup")) << "still up during the thanks";
    run(3.0f);
    EXPECT_FALSE(showing("ThanksPopup"));
    EXPECT_FALSE(showing("OutOfEnergyPopup"));
}

TEST_F(EnergyAndBundlePopupsTest, AnEnergyChangeThatFillsThePoolHidesThePopup)
{
    OutOfEnergyPopup* popup = energyPopup();
    // One unit of five leaves the pool short, so the change must keep the popup and leave exactly
    // one countdown, not add a second.
    setEnergy(1, kNow);
    EnergyHelper::notifyEnergyChanged();
    EXPECT_TRUE(showing("OutOfEnergyPopup")) << "not full: the countdown is rebuilt";
    EXPECT_EQ(popup->getCountdownHolder()->childrenCount(), 1);
    // 1 + 5 reaches the pool of 5. No notify call is made here: adding the energy and running
    // frames must be enough to hide the popup.
    EnergyHelper::addEnergy(kPool, 0);
    run(1.0f);
    EXPECT_FALSE(showing("OutOfEnergyPopup"));
}

// A video not loaded yet: loading starts and text 221 says so; the popup stays. A loaded one goes to the
// delegate and the popup hides.
TEST_F(EnergyAndBundlePopupsTest, TheVideoOptionNeedsALoadedVideo)
{
    // Declared before the provider and the system that use it, so it is destroyed after them.
    Journal journal;
    auto owned = std::make_unique<ManualProvider<nxad::Interstitial>>(journal);
    // The system takes over the provider below; this plain pointer is kept to deliver a video
    // later and must not be used once videos is gone.
    ManualProvider<nxad::Interstitial>* provider = owned.get();
    nxad::InterstitialSystem videos(std::move(owned));
    OutOfEnergyPopup::videoSystem = [&videos] { return &videos; };
    OutOfEnergyPopup* popup = energyPopup();
    popup->onButtonPressed(OutOfEnergyPopup::WatchVideo);
    EXPECT_EQ(journal, (std::vector<std::string>{"start"})) << "a preload";
    run(1.0f);
    EXPECT_TRUE(saying("No video is ready right now. Please come back a little later."));
    EXPECT_TRUE(delegate.requests.empty());
    EXPECT_TRUE(showing("OutOfEnergyPopup"));

    // Hands the system a loaded video, so the same button now leads to the delegate.
    provider->deliver(std::make_unique<FakeInterstitial>(journal, std::string("video")));
    ASSERT_TRUE(videos.isReady());
    popup->onButtonPressed(OutOfEnergyPopup::WatchVideo);
    EXPECT_EQ(delegate.requests, (std::vector<std::string>{"video"}));
    run(1.0f);
    EXPECT_FALSE(showing("OutOfEnergyPopup"));
}

TEST_F(EnergyAndBundlePopupsTest, TheBundleIsOfferedOnlyWhileItCanBeBought)
{
    EXPECT_NE(OutOfEnergyPopup::create(&delegate, kEverything)->getBundleButton(), nullptr);
    EXPECT_EQ(OutOfEnergyPopup::create(&delegate, {true, false})->getBundleButton(), nullptr) << "store off";
    grantRoyalBundle(false);
    EXPECT_EQ(OutOfEnergyPopup::create(&delegate, kEverything)->getBundleButton(), nullptr) << "bought";
}

// The store takes its time over the bundle's payment; meanwhile time refills the energy, the popup hides and is
// freed with its purchase. The payment then succeeds: the bridge grants the bundle itself.
TEST_F(EnergyAndBundlePopupsTest, ABundlePaidAfterThePopupWentIsStillGranted)
{
    // Scripts the store to approve the bundle, but the answer is held until store->deliver().
    useStore("[]", R"({")" + id("royalbundle") + R"(": "purchased"})");
    // One unit short of full, so a single wait of 300 s fills the pool and closes the popup.
    setEnergy(kPool - 1, kNow);
    OutOfEnergyPopup* popup = energyPopup();
    ASSERT_NE(popup->getBundleSale(), nullptr);
    popup->getBundleSale()->onRoyalBundleButtonPressed(nullptr, nullptr);
    EXPECT_TRUE(busy());
    now += kRefuelSeconds;
    // update turns the 300 s that passed into the missing unit, 4 + 1 = 5.
    EnergyHelper::update();
    ASSERT_TRUE(EnergyHelper::isFull());
    run(1.0f);
    EXPECT_FALSE(showing("OutOfEnergyPopup"));
    EXPECT_FALSE(busy()) << "the popup's purchase went with it";
    // The answer arrives after the popup and its purchase are gone, so the grant cannot depend on
    // them.
    store->deliver();
    EXPECT_TRUE(isRoyalBundleBought());
    EXPECT_EQ(amount("hat4"), PurchaseHelper::Selected) << "the bundle's hat is worn";
}

// The royal bundle popup: a cancel keeps it open and the card usable; a purchase grants, thanks and hides, even
// when the bundle was bought already (nothing more is granted); offline, a failure shows text 106.
TEST_F(EnergyAndBundlePopupsTest, TheRoyalBundlePopupThanksOrStays)
{
    useStore("[]", R"({")" + id("royalbundle") + R"(": "cancelled"})");
    SuperiorBundlePopup* popup = shown(SuperiorBundlePopup::create());
    ASSERT_NE(popup->getBundleButton(), nullptr);
    drawView();
    keepScreenshot("royal_bundle");
    tap(popup->getBundleButton());
    run(0.5f);
    EXPECT_TRUE(busy()) << "a tap on the card starts the purchase";
    store->deliver();
    EXPECT_FALSE(busy());
    run(1.0f);
    EXPECT_TRUE(showing("SuperiorBundlePopup"));
    EXPECT_FALSE(isRoyalBundleBought());
    // Put away, so the checks on the next round's popup cannot find this one.
    popup->hide();
    run(1.0f);

    grantRoyalBundle(false);
    // Counted after the first grant, so a second grant would show up as a higher number.
    const int32_t bombs = amount("bombs");
    useStore("[]", R"({")" + id("royalbundle") + R"(": "purchased"})");
    popup = shown(SuperiorBundlePopup::create());
    popup->getSale()->onRoyalBundleButtonPressed(nullptr, nullptr);
    store->deliver();
    EXPECT_EQ(amount("bombs"), bombs) << "bought already: nothing more";
    EXPECT_TRUE(showing("ThanksPopup"));
    run(1.0f);
    EXPECT_FALSE(showing("SuperiorBundlePopup"));

    // Makes the bundle count as not bought again, so the last round tries to buy it afresh.
    resetRoyalBundleBought();
    NX3::Host::setReachabilityOverride(NX3::Host::ReachabilityOverride::Unreachable);
    useStore("[]", R"({")" + id("royalbundle") + R"(": "failed"})");
    popup = shown(SuperiorBundlePopup::create());
    popup->getSale()->onRoyalBundleButtonPressed(nullptr, nullptr);
    store->deliver();
    run(1.0f);
    EXPECT_TRUE(saying("There is no internet connection. Check your network and try again."));
    EXPECT_TRUE(showing("SuperiorBundlePopup"));
}

} // namespace
