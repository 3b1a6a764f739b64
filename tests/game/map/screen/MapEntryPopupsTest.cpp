/*
 * Tests which popup the map screen opens on entry and what follows when it closes. A test writes
 * preferences, levels, energy and services first, then enters the screen, because activating it
 * already runs the first attempt; later attempts are made through tryToShowSomePopup(). While a
 * popup is open the map is not idle, and closing it lets the map go on. The fixture owns the
 * screens and records coin gains, connections and offer placements from the event bus, so side
 * effects can be compared with the popup shown. Times are in seconds, and level indices start at
 * zero.
 */
#include "game/ads/InterstitialAdLogic.h"
#include "game/shell/EnergyHelper.h"
#include "game/shell/PurchaseHelper.h"
#include "game/features/coinfruits/Configuration.h"
#include "game/features/coinfruits/CoinFruitGrid.h"
#include "game/features/coinfruits/Events.h"
#include "game/features/coinfruits/Popups.h"
#include "game/features/coinfruits/Queries.h"
#include "game/features/coinfruits/State.h"
#include "game/online/PersonalOfferEvents.h"
#include "game/online/FacebookNetworkManager.h"
#include "game/online/Product.h"
#include "game/features/personaloffer/popup/Popup.h"
#include "game/level/BlueStartHub.h"
#include "game/map/popups/PresentPopup.h"
#include "game/map/screen/MapSelectController.h"
#include "game/online/SocialEvents.h"
#include "game/shell/CoinsEvents.h"
#include "game/shell/CoinsWallet.h"
#include "game/shell/PreferenceKeys.h"
#include "game/shell/BuildSwitches.h"
#include "game/shell/PlayerSettings.h"
#include "game/shell/PreferenceValues.h"
#include "game/menus/SalePopups.h"
#include "game/menus/SuperiorBundlePopup.h"
#include "game/widgets/TouchElement.h"
#include "nxad/AdsEvents.h"
#include "nxkit/core/EventBus.h"
#include "nxkit/core/Preferences.h"
#include "nxkit/core/PropertyStore.h"
#include "nxkit/core/Services.h"
#include "nxkit/platform/ios/ZNativeClock.h"
#include "nxkit/ui/Popup.h"
#include "nxkit/ui/View.h"
#include "nxkit/ui/WidgetHooks.h"
#include "tests/game/map/screen/MapScreenFixture.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace {

/// The map screen's entry attempt over preference fixtures: which popup opens, if any.
class MapEntryPopupsTest : public MapScreenTest {
protected:
    void SetUp() override
    {
        MapScreenTest::SetUp();
        // Full energy at the start, since an empty store would open the out-of-energy popup in
        // tests about other popups.
        EnergyHelper::resetEnergy(true);
        coins = NX3::getEventBus()->subscribeVoid<Events::CoinsGained>(
            [this](const Events::CoinsGained& e) { gains.emplace_back(e.amount, e.gainReason); });
        connected = NX3::getEventBus()->subscribeVoid<Events::FacebookConnected>(
            [this](const Events::FacebookConnected& e) { connections.push_back(e.source); });
    }

    void TearDown() override
    {
        // The screens go first, while the services and the offer they work with are still in
        // place; the base class is torn down last.
        for (MapSelectController* screen : screens)
            screen->release();
        screens.clear();
        NX3::Services::instance()->set<mok2::coinfruits::Configuration>(nullptr);
        NX3::Services::instance()->set<mok2::coinfruits::State>(nullptr);
        endTestPersonalOffer();
        // The hook may hold a lambda that captures this fixture or a test's view, so it must not
        // stay behind for the next test.
        WidgetHooks::rootView = nullptr;
        MapScreenTest::TearDown();
    }

    MapSelectController* enter()
    {
        MapSelectController* screen = MapSelectController::create();
        // The list holds its own reference, so a screen survives a drained pool until TearDown, or
        // until the test takes it out of the list and releases it.
        screen->retain();
        screens.push_back(screen);
        screen->initWithParent(nullptr);
        // Activation runs the entry attempt, so a popup that is due is already a child of the
        // screen when this returns.
        screen->onActivated();
        return screen;
    }

    /// The class name of the newest popup among the screen's children; empty without one.
    static std::string openPopup(MapSelectController* screen)
    {
        // Searches from the last child, which is the newest. A named popup is given as
        // "name/class" and an unnamed one as its class alone, so tests look for the class name
        // inside the text.
        for (int32_t i = screen->childrenCount() - 1; i >= 0; --i) {
            if (auto* popup = dynamic_cast<Popup*>(screen->getChild(i)))
                return popup->name ? popup->name->getUtf8String() + "/" + popup->className() : popup->className();
        }
        return "";
    }

    static void drainEnergy()
    {
        // Spends one level's cost at a time; the loop ends because each call lowers the energy.
        while (EnergyHelper::getCurrentEnergy() > 0)
            EnergyHelper::spendEnergyForLevel();
    }

    static void enableCoinFruits()
    {
        // The feature counts as enabled through this service, so it has to be set before the
        // screen is entered. It is not a preference and survives relaunchPreferences().
        auto configuration = std::make_shared<mok2::coinfruits::Configuration>();
        mok2::coinfruits::Configuration::Values values;
        values.enabled = true;
        configuration->replace(values);
        NX3::Services::instance()->set<mok2::coinfruits::Configuration>(configuration);
    }

    /// The first levels in order, pack after pack.
    static void completeLevels(int32_t count)
    {
        // Runs through a pack before starting the next: a count of 6 completes levels 0 to 5 of
        // pack 0, which are 1-1 to 1-6.
        for (int32_t i = 0; i < count; ++i)
            setLevelCompleted(i / kLevelsPerPack, i % kLevelsPerPack, true);
    }

    // Takes the key first and then the value, the reverse of the call it makes.
    static void seconds(ZString* key, double value) { Preferences::instance->setDoubleForKey(value, key, false); }
    static ZString* key(const char* name) { return ZString::createWithUtf8(name); }

    /// A new player: an empty user-defaults file.
    void relaunchPreferences()
    {
        // The old preferences are let go before their store is exchanged, and the new object is
        // made once the new store stands. The fresh folder keeps values of an earlier case from
        // being read back.
        prefs->release();
        NX3::PropertyStore::setStandard(nullptr);
        path = (freshTestFolder() / "userdefaults.nxps").string();
        NX3::PropertyStore::setStandard(std::make_shared<NX3::PropertyStore>(path));
        prefs = (new Mok2Preferences())->init();
    }

    /// A running, active offer whose first popup is due once a level is won; popups go to the newest screen.
    void runPersonalOffer()
    {
        runTestPersonalOffer();
        // The subscription is kept in a member, because the recording has to go on after this
        // function returns.
        offersShown = NX3::getEventBus()->subscribeVoid<mok2::personaloffer::events::PersonalOfferShown>(
            [this](const mok2::personaloffer::events::PersonalOfferShown& e) { placements.push_back(e.placement); });
        // Evaluated at each call, so the offer goes to whichever screen was entered last, or
        // nowhere before the first.
        WidgetHooks::rootView = [this] { return screens.empty() ? nullptr : screens.back(); };
    }

    // Owned references, the newest at the back.
    std::vector<MapSelectController*> screens;
    NX3::Subscription offersShown;
    std::vector<int32_t> placements;
    NX3::Subscription coins;
    NX3::Subscription connected;
    // Pairs of amount and gain reason, in the order the events came.
    std::vector<std::pair<int32_t, int32_t>> gains;
    std::vector<std::string> connections;
};

TEST_F(MapEntryPopupsTest, PreferencesChooseThePopupOrNone)
{
    // The seed prepares the state before entry; opened is a part of the popup's class name, or
    // empty when none may open.
    struct Case {
        const char* name;
        std::function<void()> seed;
        const char* opened;
    };
    const Case kCases[] = {
        {"nothing due", [] {}, ""},
        {"a come-back present",
         [] {
             writePrefsBool(PREFS_SHOULD_SHOW_COME_BACK_PRESENT, true);
             writePrefsInt(PREFS_COME_BACK_PRESENT_AMOUNT, 120);
         },
         "PresentPopup"},
        {"a present of nothing",
         [] {
             writePrefsBool(PREFS_SHOULD_SHOW_COME_BACK_PRESENT, true);
             // The flag alone is not enough: with an amount of 0 the present stays away.
             writePrefsInt(PREFS_COME_BACK_PRESENT_AMOUNT, 0);
         },
         ""},
        {"no energy", [] { drainEnergy(); }, "OutOfEnergyPopup"},
        {"coin fruits ending", [] { writePrefsBool(key(mok2::coinfruits::State::kEventActiveKey), true); },
         "EndPopup"},
        {"coin fruits starting after 1-6",
         [] {
             // Both conditions are needed, the feature enabled and 1-6 completed; the case after
             // this one leaves out the levels and opens nothing.
             enableCoinFruits();
             completeLevels(6);
         },
         "StartPopup"},
        {"coin fruits on, 1-6 not done", [] { enableCoinFruits(); }, ""},
        {"the give-up gift due", [] { seconds(PREFS_TARGETSALE_USER_GIVEUP_GIFT_TIMESTAMP, 1000.0); },
         "CommonGiftPopup"},
        {"the give-up gift granted",
         [] {
             // 1000 seconds is a time long past, so the gift would be due if the flag below did
             // not mark it as granted.
             seconds(PREFS_TARGETSALE_USER_GIVEUP_GIFT_TIMESTAMP, 1000.0);
             writePrefsBool(PREFS_TARGETSALE_USER_GIVEUP_GIFT_COMPLETE, true);
         },
         ""},
        {"the give-up gift not yet due",
         [] { seconds(PREFS_TARGETSALE_USER_GIVEUP_GIFT_TIMESTAMP, ZNative::getCurrentTime() + 3600.0); }, ""},
        {"a used-up power-up first gained",
         [] {
             // Gained once and spent again: the stock is zero, but the player has had the item,
             // unlike a new player who never owned one.
             ZString* item = PurchaseHelper::makeItemId("hints");
             PurchaseHelper::addAmount(item, 1, 1, false);
             PurchaseHelper::spendAmount(item, 1);
         },
         "PowerupSalePopup"},
        {"finger traces after 19 levels", [] { completeLevels(19); }, "FingertraceSalePopup"},
        {"no coin ever gained after 49 levels",
         [] {
             // the finger-trace sale comes first once more than 18 levels are done
             writePrefsBool(PREFS_TARGETSALE_FINGERTRACE_POPUP, true);
             completeLevels(49);
         },
         "CoinsSalePopup"},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.name);
        // Each case starts as a new player, because flags and completed levels of the case before
        // would otherwise choose the popup.
        relaunchPreferences();
        // Needed again in the loop, since one of the cases drains the energy.
        EnergyHelper::resetEnergy(true);
        c.seed();
        // entering runs the queue, after which the attempt runs
        MapSelectController* screen = enter();
        const std::string shown = openPopup(screen);
        // Tests the first character, which is the terminator when no popup is expected.
        if (*c.opened)
            EXPECT_NE(shown.find(c.opened), std::string::npos) << shown;
        else
            EXPECT_EQ(shown, "");
        // The return value tells whether a popup is up, not whether this call opened it: it is
        // true with the entry popup still there and false when nothing was due.
        EXPECT_EQ(screen->tryToShowSomePopup(), !shown.empty()) << "a second attempt opens no other";
        // Removed by hand, as new preferences do not clear a service and the event would stay
        // enabled for the next case.
        NX3::Services::instance()->set<mok2::coinfruits::Configuration>(nullptr);
    }
}

TEST_F(MapEntryPopupsTest, TheHubOrAJumpSkipsTheChainButNotThePresent)
{
    MapSelectController* screen = enter();
    // Set after entry, so the first attempt found nothing due and the screen is free for the hub.
    seconds(PREFS_TARGETSALE_USER_GIVEUP_GIFT_TIMESTAMP, 1000.0);
    screen->showStartHub(0, 1);
    EXPECT_FALSE(screen->tryToShowSomePopup()) << "the gift waits while the hub is open";
    writePrefsBool(PREFS_SHOULD_SHOW_COME_BACK_PRESENT, true);
    writePrefsInt(PREFS_COME_BACK_PRESENT_AMOUNT, 30);
    // The hub is still open here, yet the present comes through.
    EXPECT_TRUE(screen->tryToShowSomePopup());
    EXPECT_NE(openPopup(screen).find("PresentPopup"), std::string::npos);
}

TEST_F(MapEntryPopupsTest, PresentGrantsItsCoinsOnceWithReasonEight)
{
    writePrefsBool(PREFS_SHOULD_SHOW_COME_BACK_PRESENT, true);
    writePrefsInt(PREFS_COME_BACK_PRESENT_AMOUNT, 120);
    const int32_t before = getCoinsBalance();
    MapSelectController* screen = enter();
    auto* present = dynamic_cast<PresentPopup*>(screen->getChild(screen->childrenCount() - 1));
    ASSERT_NE(present, nullptr);
    run(screen, 2.0f);
    TouchElement* catcher = present->touchCatcher;
    // Brings the catcher's drawn position up to date, since the touch below is aimed at its centre
    // in those coordinates.
    catcher->updateDrawPositionWithParent();
    catcher->onTouchDown(NX::Touch{0, catcher->drawX + catcher->width * 0.5f, catcher->drawY + catcher->height * 0.5f});
    EXPECT_TRUE(present->opened);
    // Gives the burst time to end and the chest time to rise before the collect press.
    run(screen, 1.0f);
    // Pressed at the screen, which is the owner that grants the coins; the popup itself grants
    // none.
    screen->onButtonPressed(MapSelectController::Present);
    EXPECT_EQ(gains, (std::vector<std::pair<int32_t, int32_t>>{{120, 8}}));
    EXPECT_EQ(getCoinsBalance(), before + 120);
    // Flag and amount are both cleared by the grant, so neither a second press nor a later attempt
    // finds a present.
    EXPECT_FALSE(readPrefsBool(PREFS_SHOULD_SHOW_COME_BACK_PRESENT));
    EXPECT_EQ(readPrefsInt(PREFS_COME_BACK_PRESENT_AMOUNT), 0);
    screen->onButtonPressed(MapSelectController::Present);
    EXPECT_EQ(gains.size(), 1u) << "a second press grants nothing more";
    // Long enough for the collect animation and the closing, after which the map is idle again.
    run(screen, 3.0f);
    EXPECT_TRUE(screen->isMapIdle()) << "the present has gone";
    EXPECT_FALSE(screen->tryToShowSomePopup());
}

TEST_F(MapEntryPopupsTest, AResumeOpensAWaitingPresentOnce)
{
    MapSelectController* screen = enter();
    screen->onAppResumed();
    EXPECT_EQ(openPopup(screen), "") << "nothing waits";
    writePrefsBool(PREFS_SHOULD_SHOW_COME_BACK_PRESENT, true);
    writePrefsInt(PREFS_COME_BACK_PRESENT_AMOUNT, 45);
    // Two resumes in a row with the preferences unchanged: the second must notice the present that
    // is already open.
    screen->onAppResumed();
    screen->onAppResumed();
    // Counts through all children, because openPopup() names the newest one and would not reveal a
    // duplicate.
    int32_t presents = 0;
    for (int32_t i = 0; i < screen->childrenCount(); ++i)
        presents += dynamic_cast<PresentPopup*>(screen->getChild(i)) ? 1 : 0;
    EXPECT_EQ(presents, 1);
}

TEST_F(MapEntryPopupsTest, CoinFruitsWalkWithoutItsLevelOnlyLogs)
{
    // The map ends at 1-2, while the progress set below says that 1-6 is done. The start popup
    // therefore opens, but the walk has no node to go to.
    loadMapDocument(mapDocument(levelChain({"1-1", "1-2"})));
    enableCoinFruits();
    completeLevels(6);
    MapSelectController* screen = enter();
    auto* start = dynamic_cast<Popup*>(screen->getChild(screen->childrenCount() - 1));
    ASSERT_NE(start, nullptr);
    // Reports the dismissal directly, without playing the closing animation.
    screen->popupDismissed(start);
    EXPECT_TRUE(log.contains("no level 1-6")) << "logged, not dereferenced";
}

TEST_F(MapEntryPopupsTest, ClosingTheCoinFruitsStartWalksToTheFirstUntouchedCoinLevel)
{
    // walkedTo is a zero-based level of pack 0: 8 is 1-9 and 5 is 1-6. With 9 unlocked levels 1-9
    // is open; with 8 the last open one is 1-8.
    struct Case {
        const char* name;
        int32_t unlockedLevels;
        bool endEvent;
        int32_t walkedTo;
    };
    // 1-6 has a fruit collected; the next coin level is 1-9
    const Case kCases[] = {
        {"active, 1-9 open and untouched", 9, false, 8},
        {"active, 1-9 still locked", 8, false, 5},
        {"ended before the popup closed", 9, true, 5},
    };
    std::vector<std::string> ids;
    // Twelve levels, so that 1-9 exists on the map in each case and just its lock or the event
    // decides the walk.
    for (int32_t level = 1; level <= 12; ++level)
        ids.push_back("1-" + std::to_string(level));
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.name);
        relaunchPreferences();
        loadMapDocument(mapDocument(levelChain(ids)));
        // the bus calls the newest first: subscribed before the event's state, this ends the event just after
        // its start, before the screen hears that the popup is gone
        NX3::Subscription ending;
        if (c.endEvent)
            ending = NX3::getEventBus()->subscribeVoid<mok2::coinfruits::events::StartPopupShown>(
                [](const mok2::coinfruits::events::StartPopupShown&) { mok2::coinfruits::resetEventActive(); });
        auto state = std::make_shared<mok2::coinfruits::State>();
        NX3::Services::instance()->set<mok2::coinfruits::State>(state);
        enableCoinFruits();
        completeLevels(6);
        for (int32_t level = 0; level < c.unlockedLevels; ++level)
            setLevelUnlocked(0, level, true);
        mok2::coinfruits::CoinFruitGrid collected;
        // One collected fruit is enough for level 5, which is 1-6, to count as touched, so it is
        // passed over as a target.
        collected.markCollected({3, 3});
        state->saveCollectedCoins(collected, 0, 5);

        MapSelectController* screen = enter();
        auto* start = dynamic_cast<mok2::coinfruits::StartPopup*>(screen->getChild(screen->childrenCount() - 1));
        ASSERT_NE(start, nullptr);
        // Closed the ordinary way; the second that follows lets the popup go and the walk take
        // place.
        start->hide();
        run(screen, 1.0f);
        // Confirms that the case really had the event state it claims, before the place is judged.
        EXPECT_EQ(mok2::coinfruits::isEventActive(), !c.endEvent);
        EXPECT_EQ(getGubboPlace().pack, 0);
        EXPECT_EQ(getGubboPlace().level, c.walkedTo);
    }
}

TEST_F(MapEntryPopupsTest, ALoginIsReportedOnceForTheConnectPopup)
{
    // The connect popup depends on both switches, so a build without them skips the test instead
    // of failing it.
    if (!isFacebookUiEnabled() || !isFacebookEnabled())
        GTEST_SKIP() << "this build has no social network";
    setUserAge(30);
    completeLevels(9);
    MapSelectController* screen = enter();
    // The popup is already open but its button has not been pressed, so this login must not be
    // credited to it.
    FacebookNetworkManager::instance()->onLoggedIn("token");
    EXPECT_TRUE(connections.empty()) << "a login the popup did not ask for";
    auto* connect = dynamic_cast<Popup*>(screen->getChild(screen->childrenCount() - 1));
    ASSERT_NE(connect, nullptr);
    EXPECT_EQ(connect->name->getUtf8String(), "facebook");
    // Marked as soon as the popup opens, not when the player connects.
    EXPECT_TRUE(readPrefsBool(PREFS_TARGETSALE_FACEBOOK_POPUP));
    run(screen, 1.5f);
    // This press makes the next login count as the popup's own; the first of the two logins below
    // uses that up.
    screen->popupCustomButtonPressed(connect, 1);
    FacebookNetworkManager::instance()->onLoggedIn("token");
    FacebookNetworkManager::instance()->onLoggedIn("token");
    EXPECT_EQ(connections, (std::vector<std::string>{"connect_popup"})) << "once, not again on a later login";
    run(screen, 2.0f);
    EXPECT_TRUE(screen->isMapIdle()) << "closed, the walk goes on";

    // The popup's own mark is removed again, so the earlier login is what keeps it away in the
    // attempt below.
    writePrefsBool(PREFS_TARGETSALE_FACEBOOK_POPUP, false);
    writePrefsBool(PREFS_FACEBOOK_FIRST_TIME_LOGIN, true);
    EXPECT_FALSE(screen->tryToShowSomePopup()) << "a player who logged in once never sees it";
    EXPECT_TRUE(connections.size() == 1u);
    // the network's login outlives the test: logged out again, as the platform reports it
    FacebookNetworkManager::instance()->onLoggedOut();
}

TEST_F(MapEntryPopupsTest, TheChainOpensTheRealSalePopupsWithTheMapAsTheirDelegate)
{
    ZString* item = PurchaseHelper::makeItemId("bombs");
    writePrefsBool(ZString::format(PREFS_TARGETSALE_POWERUP_POPUP_TEMPLATE, item->getUtf8String()), true);
    // Gaining one and spending it leaves the stock at zero, which is what makes the sale due.
    PurchaseHelper::addAmount(item, 1, 1, false);
    PurchaseHelper::spendAmount(item, 1);
    MapSelectController* screen = enter();
    auto* sale = dynamic_cast<PowerupSalePopup*>(screen->getChild(screen->childrenCount() - 1));
    ASSERT_NE(sale, nullptr) << openPopup(screen);
    EXPECT_EQ(sale->getKind(), 5) << "bombs";
    // The popup has two delegates, one for the sale and one for its closing; both must be the map,
    // or it would miss the purchase or never go on after the close.
    EXPECT_EQ(sale->getSaleDelegate(), screen);
    EXPECT_EQ(sale->delegate, screen);
    EXPECT_FALSE(screen->isMapIdle());
    run(screen, 1.0f);
    // The popup has had its time to appear; hiding it and waiting for the close gives the map
    // back.
    sale->hide();
    run(screen, 2.0f);
    EXPECT_TRUE(screen->isMapIdle()) << "closed, the walk goes on";
}

TEST_F(MapEntryPopupsTest, TheBundleOfferIsTheRealPopupAndWaitsForARunningPersonalOffer)
{
    // an ordinary interstitial seen since the start
    InterstitialAdLogic::instance();
    // Posted after the logic's instance has been fetched above, so that it exists to hear the
    // event. Type 1 is the kind counted as a watched interstitial.
    Events::AdsAdWatched watched;
    watched.type = 1;
    NX3::getEventBus()->post(watched);
    ASSERT_TRUE(InterstitialAdLogic::instance().wasInterstitialWatched());
    // Makes the gift due as well, so the personal offer, the bundle and the gift all compete and
    // the order among them shows.
    seconds(PREFS_TARGETSALE_USER_GIVEUP_GIFT_TIMESTAMP, 1000.0);
    runPersonalOffer();
    MapSelectController* screen = enter();
    EXPECT_EQ(openPopup(screen), "mok2::personaloffer::Popup") << "the offer goes first";
    // One event with one placement: the offer was announced a single time.
    EXPECT_EQ(placements, std::vector<int32_t>{2});
    EXPECT_FALSE(screen->isMapIdle());
    auto* offer = dynamic_cast<Popup*>(screen->getChild(screen->childrenCount() - 1));
    run(screen, 1.0f);
    offer->hide();
    run(screen, 2.0f);
    EXPECT_TRUE(screen->isMapIdle()) << "closed, the walk goes on";

    // shown once, the offer waits for an interstitial; while it runs the bundle stands back for the gift
    EXPECT_TRUE(screen->tryToShowSomePopup());
    EXPECT_NE(openPopup(screen).find("CommonGiftPopup"), std::string::npos) << openPopup(screen);

    // With the offer ended, nothing holds the bundle back any more, and a new entry opens it.
    mok2::personaloffer::setCurrentProduct(nullptr);
    MapSelectController* next = enter();
    EXPECT_NE(dynamic_cast<SuperiorBundlePopup*>(next->getChild(next->childrenCount() - 1)), nullptr)
        << openPopup(next);
}

TEST_F(MapEntryPopupsTest, AnAnnouncementOutlivingTheMapNoLongerReportsToIt)
{
    // No level is completed, so the start popup does not open on entry and the announcement is the
    // sole popup in play.
    enableCoinFruits();
    View* root = View::create();
    // Owned by the test, because this view has to outlive the screen. The screen is not its child,
    // so releasing the one leaves the other alone.
    root->retain();
    WidgetHooks::rootView = [root] { return root; };
    MapSelectController* screen = enter();
    screen->showStartHub(0, 5);
    screen->showCoinFruitsAnnouncement();
    Popup* announcement = screen->getCoinFruitsAnnouncement();
    ASSERT_NE(announcement, nullptr);
    EXPECT_EQ(announcement->parent, root) << "shown over the whole screen";
    EXPECT_EQ(announcement->delegate, screen);
    // Asked for a second time while the first is open; root must still have one child.
    screen->showCoinFruitsAnnouncement();
    EXPECT_EQ(root->childrenCount(), 1) << "one announcement at a time";

    // the map torn down under the open announcement
    screens.clear();
    screen->release();
    // The pool may still hold references to the screen, and the screen goes away only when the
    // last one is dropped.
    ZAutoreleasePool::drain();
    EXPECT_EQ(announcement->delegate, nullptr) << "the close would call a freed map";
    // The announcement goes on living in root: it finishes appearing, is hidden and closes with no
    // delegate to call.
    run(root, 1.0f);
    announcement->hide();
    run(root, 2.0f);
    root->release();
}

TEST_F(MapEntryPopupsTest, AClosedAnnouncementPointsTheHubAtPlay)
{
    enableCoinFruits();
    MapSelectController* screen = enter();
    // Here the screen itself is the root view, so updating it also drives the announcement.
    WidgetHooks::rootView = [screen] { return screen; };
    screen->showStartHub(0, 5);
    screen->showCoinFruitsAnnouncement();
    Popup* announcement = screen->getCoinFruitsAnnouncement();
    ASSERT_NE(announcement, nullptr);
    run(screen, 1.0f);
    announcement->hide();
    run(screen, 2.0f);
    // The screen drops its pointer when the popup closes; if it kept it, the next request would be
    // taken for one made while an announcement is open.
    EXPECT_EQ(screen->getCoinFruitsAnnouncement(), nullptr) << "let go once closed";
    screen->showCoinFruitsAnnouncement();
    EXPECT_NE(screen->getCoinFruitsAnnouncement(), nullptr) << "a later announcement opens again";
}

} // namespace
