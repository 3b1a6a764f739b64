#include "game/economy/EnergyHelper.h"
#include "game/economy/PurchaseHelper.h"
#include "game/features/coinfruits/Configuration.h"
#include "game/features/coinfruits/State.h"
#include "game/map/popups/PresentPopup.h"
#include "game/map/screen/MapSelectController.h"
#include "game/online/SocialEvents.h"
#include "game/shell/CoinsEvents.h"
#include "game/shell/CoinsWallet.h"
#include "game/shell/PreferenceKeys.h"
#include "game/shell/BuildSwitches.h"
#include "game/shell/PlayerSettings.h"
#include "game/shell/PreferenceValues.h"
#include "game/widgets/TouchElement.h"
#include "nxkit/core/EventBus.h"
#include "nxkit/core/Preferences.h"
#include "nxkit/core/PropertyStore.h"
#include "nxkit/core/Services.h"
#include "nxkit/platform/ios/ZNativeClock.h"
#include "nxkit/ui/Popup.h"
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
        EnergyHelper::resetEnergy(true);
        coins = NX3::getEventBus()->subscribeVoid<Events::CoinsGained>(
            [this](const Events::CoinsGained& e) { gains.emplace_back(e.amount, e.gainReason); });
        connected = NX3::getEventBus()->subscribeVoid<Events::FacebookConnected>(
            [this](const Events::FacebookConnected& e) { connections.push_back(e.source); });
    }

    void TearDown() override
    {
        for (MapSelectController* screen : screens)
            screen->release();
        screens.clear();
        NX3::Services::instance()->set<mok2::coinfruits::Configuration>(nullptr);
        MapScreenTest::TearDown();
    }

    MapSelectController* enter()
    {
        MapSelectController* screen = MapSelectController::create();
        screen->retain();
        screens.push_back(screen);
        screen->initWithParent(nullptr);
        screen->onActivated();
        return screen;
    }

    /// The class name of the newest popup among the screen's children; empty without one.
    static std::string openPopup(MapSelectController* screen)
    {
        for (int32_t i = screen->childrenCount() - 1; i >= 0; --i) {
            if (auto* popup = dynamic_cast<Popup*>(screen->getChild(i)))
                return popup->name ? popup->name->getUtf8String() + "/" + popup->className() : popup->className();
        }
        return "";
    }

    static void drainEnergy()
    {
        while (EnergyHelper::getCurrentEnergy() > 0)
            EnergyHelper::spendEnergyForLevel();
    }

    static void enableCoinFruits()
    {
        auto configuration = std::make_shared<mok2::coinfruits::Configuration>();
        mok2::coinfruits::Configuration::Values values;
        values.enabled = true;
        configuration->replace(values);
        NX3::Services::instance()->set<mok2::coinfruits::Configuration>(configuration);
    }

    static void completeLevels(int32_t count)
    {
        for (int32_t level = 0; level < count; ++level)
            setLevelCompleted(0, level, true);
    }

    static void seconds(ZString* key, double value) { Preferences::instance->setDoubleForKey(value, key, false); }
    static ZString* key(const char* name) { return ZString::createWithUtf8(name); }

    /// A new player: an empty user-defaults file.
    void relaunchPreferences()
    {
        prefs->release();
        NX3::PropertyStore::setStandard(nullptr);
        path = (freshTestFolder() / "userdefaults.nxps").string();
        NX3::PropertyStore::setStandard(std::make_shared<NX3::PropertyStore>(path));
        prefs = (new Mok2Preferences())->init();
    }

    std::vector<MapSelectController*> screens;
    NX3::Subscription coins;
    NX3::Subscription connected;
    std::vector<std::pair<int32_t, int32_t>> gains;
    std::vector<std::string> connections;
};

TEST_F(MapEntryPopupsTest, PreferencesChooseThePopupOrNone)
{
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
             writePrefsInt(PREFS_COME_BACK_PRESENT_AMOUNT, 0);
         },
         ""},
        {"no energy", [] { drainEnergy(); }, "OutOfEnergyPopup"},
        {"coin fruits ending", [] { writePrefsBool(key(mok2::coinfruits::State::kEventActiveKey), true); },
         "CoinFruitsEndPopup"},
        {"coin fruits starting after 1-6",
         [] {
             enableCoinFruits();
             completeLevels(6);
         },
         "CoinFruitsStartPopup"},
        {"coin fruits on, 1-6 not done", [] { enableCoinFruits(); }, ""},
        {"the give-up gift due", [] { seconds(PREFS_TARGETSALE_USER_GIVEUP_GIFT_TIMESTAMP, 1000.0); },
         "CommonGiftPopup"},
        {"the give-up gift granted",
         [] {
             seconds(PREFS_TARGETSALE_USER_GIVEUP_GIFT_TIMESTAMP, 1000.0);
             writePrefsBool(PREFS_TARGETSALE_USER_GIVEUP_GIFT_COMPLETE, true);
         },
         ""},
        {"the give-up gift not yet due",
         [] { seconds(PREFS_TARGETSALE_USER_GIVEUP_GIFT_TIMESTAMP, ZNative::getCurrentTime() + 3600.0); }, ""},
        {"a used-up power-up first gained",
         [] {
             ZString* item = PurchaseHelper::makeItemId("hints");
             PurchaseHelper::addAmount(item, 1, 1, false);
             PurchaseHelper::spendAmount(item, 1);
         },
         "PowerupSalePopup"},
        {"finger traces after 19 levels", [] { completeLevels(19); }, "FingertraceSalePopup"},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.name);
        relaunchPreferences();
        EnergyHelper::resetEnergy(true);
        c.seed();
        // entering runs the queue, after which the attempt runs
        MapSelectController* screen = enter();
        const std::string shown = openPopup(screen);
        if (*c.opened)
            EXPECT_NE(shown.find(c.opened), std::string::npos) << shown;
        else
            EXPECT_EQ(shown, "");
        EXPECT_EQ(screen->tryToShowSomePopup(), !shown.empty()) << "a second attempt opens no other";
        NX3::Services::instance()->set<mok2::coinfruits::Configuration>(nullptr);
    }
}

TEST_F(MapEntryPopupsTest, TheHubOrAJumpSkipsTheChainButNotThePresent)
{
    MapSelectController* screen = enter();
    seconds(PREFS_TARGETSALE_USER_GIVEUP_GIFT_TIMESTAMP, 1000.0);
    screen->showStartHub(0, 1);
    EXPECT_FALSE(screen->tryToShowSomePopup()) << "the gift waits while the hub is open";
    writePrefsBool(PREFS_SHOULD_SHOW_COME_BACK_PRESENT, true);
    writePrefsInt(PREFS_COME_BACK_PRESENT_AMOUNT, 30);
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
    catcher->updateDrawPositionWithParent();
    catcher->onTouchDown(NX::Touch{0, catcher->drawX + catcher->width * 0.5f, catcher->drawY + catcher->height * 0.5f});
    EXPECT_TRUE(present->opened);
    run(screen, 1.0f);
    screen->onButtonPressed(MapSelectController::Present);
    EXPECT_EQ(gains, (std::vector<std::pair<int32_t, int32_t>>{{120, 8}}));
    EXPECT_EQ(getCoinsBalance(), before + 120);
    EXPECT_FALSE(readPrefsBool(PREFS_SHOULD_SHOW_COME_BACK_PRESENT));
    EXPECT_EQ(readPrefsInt(PREFS_COME_BACK_PRESENT_AMOUNT), 0);
    screen->onButtonPressed(MapSelectController::Present);
    EXPECT_EQ(gains.size(), 1u) << "a second press grants nothing more";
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
    screen->onAppResumed();
    screen->onAppResumed();
    int32_t presents = 0;
    for (int32_t i = 0; i < screen->childrenCount(); ++i)
        presents += dynamic_cast<PresentPopup*>(screen->getChild(i)) ? 1 : 0;
    EXPECT_EQ(presents, 1);
}

TEST_F(MapEntryPopupsTest, CoinFruitsWalkWithoutItsLevelOnlyLogs)
{
    loadMapDocument(mapDocument(levelChain({"1-1", "1-2"})));
    enableCoinFruits();
    completeLevels(6);
    MapSelectController* screen = enter();
    auto* start = dynamic_cast<Popup*>(screen->getChild(screen->childrenCount() - 1));
    ASSERT_NE(start, nullptr);
    screen->popupDismissed(start);
    EXPECT_TRUE(log.contains("no level 1-6")) << "logged, not dereferenced";
}

TEST_F(MapEntryPopupsTest, ALoginIsReportedOnceForTheConnectPopup)
{
    if (!isFacebookUiEnabled() || !isFacebookEnabled())
        GTEST_SKIP() << "this build has no social network";
    setUserAge(30);
    completeLevels(9);
    MapSelectController* screen = enter();
    screen->onLoggedIn(nullptr);
    EXPECT_TRUE(connections.empty()) << "a login the popup did not ask for";
    auto* connect = dynamic_cast<Popup*>(screen->getChild(screen->childrenCount() - 1));
    ASSERT_NE(connect, nullptr);
    EXPECT_EQ(connect->name->getUtf8String(), "facebook");
    EXPECT_TRUE(readPrefsBool(PREFS_TARGETSALE_FACEBOOK_POPUP));
    run(screen, 1.5f);
    screen->popupCustomButtonPressed(connect, 1);
    screen->onLoggedIn(nullptr);
    screen->onLoggedIn(nullptr);
    EXPECT_EQ(connections, (std::vector<std::string>{"connect_popup"})) << "once, not again on a later login";
    run(screen, 2.0f);
    EXPECT_TRUE(screen->isMapIdle()) << "closed, the walk goes on";

    writePrefsBool(PREFS_TARGETSALE_FACEBOOK_POPUP, false);
    writePrefsBool(PREFS_FACEBOOK_FIRST_TIME_LOGIN, true);
    EXPECT_FALSE(screen->tryToShowSomePopup()) << "a player who logged in once never sees it";
    EXPECT_TRUE(connections.size() == 1u);
}

} // namespace
