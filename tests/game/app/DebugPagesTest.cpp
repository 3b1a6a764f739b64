/*
 * Drives the debug menu's pages the way a developer does: a test looks up a page by title, reads
 * its section titles and status lines, presses a button by its caption and compares the outcome
 * with the preferences, the services, the log or the popups on the screen. Menu, service locator,
 * preferences and screen are members of the fixture, so a special state is written through them
 * before the page is read. Status lines are computed when readStatusLabels is called, which lets
 * one page pointer serve before and after a change. The last tests leave the menu: they release a
 * locator to see which subscriptions end, and buy offers through a fake store.
 */
#include "tests/game/app/DebugPagesFixture.h"

#include "game/analytics/AnalyticsManager.h"
#include "game/economy/InAppHelper.h"
#include "game/analytics/DelayedAnalyticsManager.h"
#include "game/features/coinfruits/Configuration.h"
#include "game/features/coinfruits/Popups.h"
#include "game/features/coinfruits/State.h"
#include "game/features/extralevels/Manager.h"
#include "game/online/Config.h"
#include "game/features/personaloffer/popup/Popup.h"
#include "game/online/Product.h"
#include "game/features/personaloffer/State.h"
#include "game/features/rateme/Popup.h"
#include "game/features/rateme/State.h"
#include "game/features/timecounter/Module.h"
#include "game/features/timecounter/TimeCounter.h"
#include "game/shell/GameEvents.h"
#include "game/shell/GameProgress.h"
#include "game/features/personaloffer/popup/PersonalOfferDebugPage.h"
#include "game/app/ProjectDebugMenuDelegate.h"
#include "game/shell/PurchaseHelper.h"
#include "nxkit/app/SessionHelper.h"
#include "nxkit/core/Clock.h"
#include "nxkit/core/Events.h"
#include "nxkit/core/IosPreferences.h"
#include "nxkit/platform/host/FakeStore.h"

#include <cmath>

namespace {

using mok::debugmenu::Section;
using Lines = std::vector<std::string>;

// What the Extra Levels page reads when no event is current. The total falls to 0 as well, where a
// current event reads 0/15, so the whole list tells "no event" from "nothing passed yet".
const Lines kNoEventLines{"active event: '---'",      "levels passed: 0/0",        "event completed: ---",
                          "map button animation: ---", "map button tutorial: ---", "play button tutorial: ---"};

// Returns the raw status word of each level in the pack, in level order. Comparing raw words also
// catches a stray bit that a count of completed levels would miss, and comparing with fifteen
// zeros pins the number of levels per event to 15.
std::vector<int32_t> statusWords(int32_t pack)
{
    std::vector<int32_t> words;
    for (int32_t level = 0; level < mok2::extralevels::levelsPerEvent(); ++level)
        words.push_back(getLevelRefStatus({pack, level}));
    return words;
}

// Returns the zero-based indexes of the levels not yet completed, in rising order: a fresh pack
// gives 0 to 14, and {14} means that only the fifteenth level is open.
std::vector<int32_t> openLevels(int32_t pack)
{
    std::vector<int32_t> open;
    for (int32_t level = 0; level < mok2::extralevels::levelsPerEvent(); ++level) {
        if (!isLevelRefCompleted({pack, level}))
            open.push_back(level);
    }
    return open;
}

// Notes the names of the events that reach it, in order of arrival, and drops their parameters.
class RecordingConsumer : public NX3::IAnalyticsConsumer {
public:
    explicit RecordingConsumer(std::vector<std::string>& names)
        : names(names)
    {
    }
    void logEvent(const std::string& name, const NX3::AnalyticsParameters&, const NX3::AnalyticsParameters&) override
    {
        names.push_back(name);
    }
    void setUserId(const std::string&) override { }

private:
    // Belongs to the test, not to the consumer, so the names stay readable after the analytics
    // objects are gone. The vector must outlive the last event sent here.
    std::vector<std::string>& names;
};

} // namespace

// The lists are compared whole, so a page that is added, renamed or registered at another place
// fails here.
TEST_F(DebugPagesTest, TheRootListsEveryModulesPageInRegistrationOrder)
{
    EXPECT_EQ(menu->getRoot()->getTitle(), "Debug Menu");
    EXPECT_EQ(titlesOf(*menu->getRoot()), (Lines{"Ads", "HockeyApp", "Device", "RateMe", "Personal Offer",
                                                  "InApp Status", "Coin Fruits", "Extra Levels Event"}));
    EXPECT_EQ(titlesOf(*page("Ads")), Lines{"Cross-promo Limits"});
}

TEST_F(DebugPagesTest, CoinFruitsReadsTheDefaultsThenAReplacedConfiguration)
{
    const auto coinFruits = page("Coin Fruits");
    EXPECT_EQ(titlesOf(*coinFruits), (Lines{"Coin Fruits Configuration", "Fixed Reward Configuration"}));
    EXPECT_TRUE(coinFruits->getStatusLabels().empty());
    EXPECT_EQ(buttonsOf(*coinFruits), (Lines{"Show Start Popup", "Show End Popup", "Reset Popups Status"}));
    // Both sections are looked up once and kept; the second round of checks reads through these
    // same pointers, so a section that had copied its values would still show the defaults.
    const auto event = coinFruits->findSection("Coin Fruits Configuration");
    const auto reward = coinFruits->findSection("Fixed Reward Configuration");
    EXPECT_EQ(event->readStatusLabels(), (Lines{"event enabled: false", "level interval: 3", "coin multiplier: 3"}));
    EXPECT_EQ(reward->readStatusLabels(), (Lines{"reward is fixed: false", "reward for medal #1: 10",
                                                 "reward for medal #2: 10", "reward for medal #3: 10"}));

    // a server reply replaces every value at once; the open page reads the new ones
    services->get<mok2::coinfruits::Configuration>()->replace({true, true, {5, -20, 30}, 7, 4});
    // The initialiser's order differs from the page's: 7 is the coin multiplier and 4 the level
    // interval, while the page prints the interval first.
    EXPECT_EQ(event->readStatusLabels(), (Lines{"event enabled: true", "level interval: 4", "coin multiplier: 7"}));
    // The reward of -20 comes back as given, so neither the configuration nor the page clamps it.
    EXPECT_EQ(reward->readStatusLabels(), (Lines{"reward is fixed: true", "reward for medal #1: 5",
                                                 "reward for medal #2: -20", "reward for medal #3: 30"}));
}

// The buttons bypass the enabled check of the configuration, but the stored flags still change
// only through the events that the popups post.
TEST_F(DebugPagesTest, CoinFruitsPopupsShowWhileTheEventIsOffAndTheStateFollowsThem)
{
    const auto coinFruits = page("Coin Fruits");
    ASSERT_FALSE(services->get<mok2::coinfruits::Configuration>()->isEnabled());
    // the popups post their events once hidden: the hide animation runs on the screen's updates
    auto closeLast = [this] {
        // The newest popup is the last child. A failed ASSERT leaves only this lambda, not the
        // test, so the checks after the call still run.
        auto* popup = dynamic_cast<mok2::coinfruits::PopupBase*>(screen->getChild(screen->childrenCount() - 1));
        ASSERT_NE(popup, nullptr);
        popup->close();
        // Sixty steps of 1/30 s make two seconds of screen time, which has to cover the hide
        // animation; with fewer steps the event might not be posted before the flags are read.
        for (int frame = 0; frame < 60; ++frame)
            screen->update(1.0f / 30.0f);
    };
    press(*coinFruits, "Show Start Popup");
    ASSERT_EQ(screen->childrenCount(), 1);
    EXPECT_STREQ(screen->getChild(0)->className(), "StartPopup");
    EXPECT_FALSE(prefs->getBooleanForKey(key(mok2::coinfruits::State::kEventActiveKey), false)) << "not before hiding";
    closeLast();
    EXPECT_TRUE(prefs->getBooleanForKey(key(mok2::coinfruits::State::kAlreadySawEventKey), false));
    EXPECT_TRUE(prefs->getBooleanForKey(key(mok2::coinfruits::State::kEventActiveKey), false));

    press(*coinFruits, "Show End Popup");
    EXPECT_STREQ(screen->getChild(screen->childrenCount() - 1)->className(), "EndPopup");
    closeLast();
    // The default is true here, so a missing key would fail: the end popup must have stored false.
    // The seen flag below has to survive it.
    EXPECT_FALSE(prefs->getBooleanForKey(key(mok2::coinfruits::State::kEventActiveKey), true));
    EXPECT_TRUE(prefs->getBooleanForKey(key(mok2::coinfruits::State::kAlreadySawEventKey), false));

    // Counted afresh, because the test does not rely on how many children the two closed popups
    // have left behind.
    const int32_t shown = screen->childrenCount();
    press(*coinFruits, "Show Start Popup");
    press(*coinFruits, "Show Start Popup");
    EXPECT_EQ(screen->childrenCount(), shown + 2) << "each press shows another popup";
}

// Starts from an empty store and then from one with both flags set, since the reset has to write
// the running flag in either case and leave the seen flag as it found it, even when that is
// absent.
TEST_F(DebugPagesTest, ResetPopupsStatusClearsOnlyTheRunningFlagAndTwiceIsOnce)
{
    const auto coinFruits = page("Coin Fruits");
    press(*coinFruits, "Reset Popups Status");
    // Reading with a default of true tells a stored false from a missing key.
    EXPECT_FALSE(prefs->getBooleanForKey(key(mok2::coinfruits::State::kEventActiveKey), true));
    EXPECT_FALSE(prefs->hasKey(key(mok2::coinfruits::State::kAlreadySawEventKey))) << "a missing key stays missing";

    prefs->setBooleanForKey(true, key(mok2::coinfruits::State::kAlreadySawEventKey), false);
    prefs->setBooleanForKey(true, key(mok2::coinfruits::State::kEventActiveKey), false);
    for (int press = 0; press < 2; ++press) {
        // The loop variable hides the fixture's press, hence the qualified call.
        DebugPagesTest::press(*coinFruits, "Reset Popups Status");
        EXPECT_FALSE(prefs->getBooleanForKey(key(mok2::coinfruits::State::kEventActiveKey), true));
        EXPECT_TRUE(prefs->getBooleanForKey(key(mok2::coinfruits::State::kAlreadySawEventKey), false));
    }
}

// The two configurations can be read without a current event, but the level buttons need one and
// must do nothing in its absence.
TEST_F(DebugPagesTest, ExtraLevelsWithoutACurrentEventShowDashesAndItsLevelButtonsChangeNothing)
{
    const auto extraLevels = page("Extra Levels Event");
    EXPECT_EQ(titlesOf(*extraLevels), Lines{"Configuration"});
    EXPECT_EQ(buttonsOf(*extraLevels),
              (Lines{"Complete next level", "Complete all but last level", "Reset All Events"}));
    const auto configuration = extraLevels->findSection("Configuration");
    EXPECT_EQ(titlesOf(*configuration), (Lines{"Back to School", "Gubbo Birthday"}));
    const Lines defaults{"enabled: false", "tutorial enabled: true", "min completed levels: 3", "coins: 1000"};
    EXPECT_EQ(configuration->findSection("Back to School")->readStatusLabels(), defaults);
    EXPECT_EQ(configuration->findSection("Gubbo Birthday")->readStatusLabels(), defaults);
    // The values are, in order, enabled, tutorial enabled, minimum of completed levels and coins.
    // The minimum of 40 is shown as given although an event has only fifteen levels.
    services->get<mok2::extralevels::Manager>()->getEvents()[1]->getConfiguration().replace({true, false, 40, 250});
    EXPECT_EQ(configuration->findSection("Gubbo Birthday")->readStatusLabels(),
              (Lines{"enabled: true", "tutorial enabled: false", "min completed levels: 40", "coins: 250"}));

    // both events are past their season, so neither is current even when enabled
    EXPECT_EQ(extraLevels->readStatusLabels(), kNoEventLines);
    press(*extraLevels, "Complete next level");
    press(*extraLevels, "Complete all but last level");
    // Pack 51 is that of the first event, Back to School. Both packs are read in full, so a press
    // that fell back to either of them would show.
    EXPECT_EQ(statusWords(51), std::vector<int32_t>(15, 0));
    EXPECT_EQ(statusWords(50), std::vector<int32_t>(15, 0));
}

// The event's completed flag is stored apart from its levels: with all fifteen done the page reads
// 15/15 and still "event completed: false".
TEST_F(DebugPagesTest, CompleteNextLevelFifteenTimesCompletesEveryLevelButNotTheEvent)
{
    const auto manager = services->get<mok2::extralevels::Manager>();
    // Forces the event to be current whatever its season says; without this the level buttons
    // would find nothing to act on.
    manager->setCurrentEventForTesting(manager->getEvents()[0]);
    const auto extraLevels = page("Extra Levels Event");
    EXPECT_EQ(extraLevels->readStatusLabels(),
              (Lines{"active event: 'Back to School'", "levels passed: 0/15", "event completed: false",
                     "map button animation: show", "map button tutorial: show", "play button tutorial: show"}));
    // A press completes one open level, so fifteen presses take the page from 0/15 to 15/15.
    for (int press = 0; press < 15; ++press)
        DebugPagesTest::press(*extraLevels, "Complete next level");
    const Lines done = extraLevels->readStatusLabels();
    EXPECT_EQ(done[1], "levels passed: 15/15");
    EXPECT_EQ(done[2], "event completed: false");
    // The count is already at its maximum, so only the raw words can show whether the extra press
    // changed anything.
    const std::vector<int32_t> before = statusWords(51);
    press(*extraLevels, "Complete next level");
    EXPECT_EQ(statusWords(51), before) << "a sixteenth press writes the first level's bit again";
    EXPECT_EQ(statusWords(50), std::vector<int32_t>(15, 0));
}

// "Last" means the open level with the highest index, not level 14 as such, which the second half
// shows with levels completed out of order.
TEST_F(DebugPagesTest, CompleteAllButLastLeavesExactlyTheLastOpenLevelOpen)
{
    const auto manager = services->get<mok2::extralevels::Manager>();
    manager->setCurrentEventForTesting(manager->getEvents()[0]);
    const auto extraLevels = page("Extra Levels Event");
    press(*extraLevels, "Complete all but last level");
    EXPECT_EQ(openLevels(51), std::vector<int32_t>{14});

    // Opens all fifteen levels again for the second round. The event forced above stays current,
    // as the presses below need it.
    manager->resetAllEvents();
    // With 14 and 3 done, the open levels are 0 to 2 and 4 to 13. The press completes them up to
    // 12 and spares 13, the highest one still open.
    setLevelRefCompleted({51, 14}, true);
    setLevelRefCompleted({51, 3}, true);
    press(*extraLevels, "Complete all but last level");
    EXPECT_EQ(openLevels(51), std::vector<int32_t>{13}) << "levels completed out of order";
    // Level 13 is now the only open one and therefore also the last, so the button has nothing
    // left to complete.
    press(*extraLevels, "Complete all but last level");
    EXPECT_EQ(openLevels(51), std::vector<int32_t>{13}) << "with 14 done nothing more happens";
}

// Dirties everything the reset has to clear, in both events, though at most one of them can be
// current: the four flags, a level's status word and the manager's own screenReopened.
TEST_F(DebugPagesTest, ResetAllEventsResetsBothEventsCurrentOrNot)
{
    const auto manager = services->get<mok2::extralevels::Manager>();
    manager->setCurrentEventForTesting(manager->getEvents()[0]);
    manager->screenReopened = true;
    for (mok2::extralevels::IEvent* event : manager->getEvents()) {
        for (const char* flag : {"COMPLETED", "MAP_BUTTON_SHOWN", "MAP_BUTTON_TUTORIAL_COMPLETED",
                                 "PLAY_BUTTON_TUTORIAL_COMPLETED"})
            prefs->setBooleanForKey(true, key(event->flagKey(flag)), false);
        // Sets seven bits at once, so a reset that cleared only the completion bit would leave a
        // word other than zero.
        setLevelRefStatus({event->getPackId(), 2}, 0x7f, false);
    }
    const auto extraLevels = page("Extra Levels Event");
    EXPECT_EQ(extraLevels->readStatusLabels(), kNoEventLines) << "a completed event is not current";

    press(*extraLevels, "Reset All Events");
    EXPECT_FALSE(manager->screenReopened);
    // Asks the events themselves rather than the page, because the page shows only the current
    // one.
    for (mok2::extralevels::IEvent* event : manager->getEvents()) {
        EXPECT_FALSE(event->isCompleted());
        EXPECT_TRUE(event->shouldAnimateMapButton());
        EXPECT_EQ(statusWords(event->getPackId()), std::vector<int32_t>(15, 0)) << event->getName();
    }
    // The event is current again without being forced a second time, since its completed flag is
    // gone. The total of 15 proves it: with no current event the line would read 0/0.
    const Lines after = extraLevels->readStatusLabels();
    EXPECT_EQ(after[1], "levels passed: 0/15");
    EXPECT_EQ(after[2], "event completed: false");
}

// The sections follow the order of the product list, and the page's own line stays apart from
// theirs.
TEST_F(DebugPagesTest, PersonalOfferListsItsLineFirstThenTheProductsWithoutPopupButtons)
{
    const auto offer = page("Personal Offer");
    EXPECT_EQ(offer->readStatusLabels(), Lines{"should show popup: false"});
    EXPECT_EQ(titlesOf(*offer), (Lines{"BACK TO SCHOOL OFFER", "GUBBO BIRTHDAY OFFER", "EASTER OFFER"}));
    EXPECT_EQ(buttonsOf(*offer), Lines{"Reset Special Offers Purchases"});
    for (const auto& product : offer->getSections()) {
        EXPECT_EQ(product->readStatusLabels(), (Lines{"active: false", "already purchased: false"}));
        EXPECT_TRUE(product->getButtons().empty()) << "no counts panel in the artwork";
    }

    // The configuration is keyed by product id while the sections carry titles: "birthday" is
    // GUBBO BIRTHDAY OFFER. Activity comes from the configuration and the purchase from a
    // preference named after the id, so setting one for birthday and the other for school shows
    // that neither leaks into the other line or product.
    services->get<mok2::personaloffer::Config>()->replace({{"birthday", {true}}});
    prefs->setBooleanForKey(true, key("PREFS_PERSONAL_OFFER_school_PURCHASED"), false);
    EXPECT_EQ(offer->findSection("GUBBO BIRTHDAY OFFER")->readStatusLabels(),
              (Lines{"active: true", "already purchased: false"}));
    EXPECT_EQ(offer->findSection("BACK TO SCHOOL OFFER")->readStatusLabels(),
              (Lines{"active: false", "already purchased: true"}));
    EXPECT_EQ(offer->readStatusLabels(), Lines{"should show popup: false"}) << "no offer is running";
}

// Builds a product by hand, because those of the fixture's menu have no popup button to press.
TEST_F(DebugPagesTest, AProductWithTheCountsPanelGetsAButtonThatShowsItsPopup)
{
    mok2::personaloffer::PopupQuads quads;
    // Entry 6 is the only one that differs from -1, and this alone is enough to give the section
    // its button.
    quads.fill(-1);
    quads[6] = 42;
    const auto product = std::make_shared<mok2::personaloffer::Product>(
        "spring", "SPRING OFFER", mok2::personaloffer::OfferItems{"hat1", "candyskin1", "fingertrace1"}, quads);
    // A menu of its own keeps the extra page out of the fixture's menu, where "Personal Offer" is
    // already registered.
    mok::debugmenu::Menu local(std::make_unique<mok2::ProjectDebugMenuDelegate>());
    mok2::addPersonalOfferDebugPage(local, services->get<mok2::personaloffer::State>(), {product});
    const auto section = local.getRoot()->findSection("Personal Offer")->findSection("SPRING OFFER");
    ASSERT_NE(section, nullptr);
    EXPECT_EQ(buttonsOf(*section), Lines{"Show Offer Popup"});
    press(*section, "Show Offer Popup");
    ASSERT_EQ(screen->childrenCount(), 1);
    auto* popup = dynamic_cast<mok2::personaloffer::Popup*>(screen->getChild(0));
    ASSERT_NE(popup, nullptr);
    // Compares the pointers, so the popup must hold this very product and not an equal copy.
    EXPECT_EQ(popup->getProduct(), product);
}

TEST_F(DebugPagesTest, ResetSpecialOffersPurchasesClearsAllThreeAndASecondPressChangesNothing)
{
    for (const char* id : {"school", "birthday", "easter"})
        prefs->setBooleanForKey(true, key(std::string("PREFS_PERSONAL_OFFER_") + id + "_PURCHASED"), false);
    const auto offer = page("Personal Offer");
    for (int press = 0; press < 2; ++press) {
        DebugPagesTest::press(*offer, "Reset Special Offers Purchases");
        for (const auto& product : offer->getSections())
            EXPECT_EQ(product->readStatusLabels()[1], "already purchased: false") << product->getTitle();
    }
}

// On a fresh store the counts are 0 and the brackets, which list the levels concerned, are empty.
TEST_F(DebugPagesTest, RateMeReadsTheDefaults)
{
    const auto rateMe = page("RateMe");
    EXPECT_TRUE(rateMe->getSections().empty());
    EXPECT_EQ(rateMe->readStatusLabels(), (Lines{"enabled: true", "total popups shown: 0/3 []", "postponed popups: 0 []",
                                                 "win streak: 0/3", "timeout: 0 [s]"}));
    EXPECT_EQ(buttonsOf(*rateMe), (Lines{"Show 'Enjoy' Popup", "Reset Shown Popups"}));
}

// The popup opened from the page belongs to no level, which is why its answer logs the warning and
// its showing is missing from the history.
TEST_F(DebugPagesTest, AnsweringThePagePopupLogsTheAnswerTheLevelWarningAndTheClose)
{
    const auto rateMe = page("RateMe");
    const std::string warning = "Level is undefined. Something is wrong if it's not debug menu.";
    press(*rateMe, "Show 'Enjoy' Popup");
    ASSERT_EQ(screen->childrenCount(), 1);
    auto* yes = dynamic_cast<mok2::rateme::Popup*>(screen->getChild(0));
    ASSERT_NE(yes, nullptr);
    yes->onButtonPressed(mok2::rateme::Popup::kYesButtonId);
    // The second press of the same button must add nothing: the log checked below holds a single
    // answer and a single close.
    yes->onButtonPressed(mok2::rateme::Popup::kYesButtonId);
    EXPECT_EQ(logged("RateMe"), (Lines{"Positive answer.", warning, "Popup has been closed.",
                                       "Opening the review page itms-apps://itunes.apple.com/app/id"}))
        << "answered once; yes opens the review page";
    // Removing the children ends the screen's hold, but an autoreleased popup lives on until the
    // pool is drained, and only then logs its end. The pointer "yes" must not be used after this.
    screen->removeAllChildren();
    ZAutoreleasePool::drain();
    EXPECT_EQ(logged("RateMe").back(), "Popup has been destroyed.");

    press(*rateMe, "Show 'Enjoy' Popup");
    ASSERT_EQ(screen->childrenCount(), 1);
    EXPECT_TRUE(screen->getChild(0)->onKeyDown(0)) << "the back key answers no";
    const Lines lines = logged("RateMe");
    // The log still holds the first popup's lines, so only the last three are compared. They end
    // with the close: a negative answer opens no review page.
    EXPECT_EQ(Lines(lines.end() - 3, lines.end()), (Lines{"Negative answer.", warning, "Popup has been closed."}));
    EXPECT_EQ(rateMe->readStatusLabels()[1], "total popups shown: 0/3 []") << "a popup of no level is not recorded";
}

TEST_F(DebugPagesTest, ResetShownPopupsClearsTheHistoryAndKeepsTheWinStreak)
{
    const auto state = services->get<mok2::rateme::State>();
    // The streak is raised through the game's own event, not written to a preference, so the state
    // must be listening on the bus.
    for (int win = 0; win < 2; ++win)
        services->get<NX3::EventBus>()->post(Events::Game::LevelCompleted{});
    // The history is stored as text, level numbers joined by commas, and the page derives its
    // count from it: "3,7" reads as 2/3 [3,7]. key() merely wraps the value here and adds nothing
    // to it.
    prefs->setStringForKey(key("3,7"), key(mok2::rateme::State::kShownLevelsKey), false);
    prefs->setStringForKey(key("5"), key(mok2::rateme::State::kPostponedKey), false);
    prefs->setIntForKey(2, key(mok2::rateme::State::kClickedYesKey), false);
    // Puts the last popup at the current second, so its delay has just begun. What remains depends
    // on the clock, hence the check below only that it is not 0.
    prefs->setLongLongForKey(static_cast<int64_t>(std::floor(NX3::systemSeconds())),
                             key(mok2::rateme::State::kLastShowKey), false);
    const auto rateMe = page("RateMe");
    const Lines before = rateMe->readStatusLabels();
    EXPECT_EQ(before[1], "total popups shown: 2/3 [3,7]");
    EXPECT_EQ(before[2], "postponed popups: 1 [5]");
    EXPECT_EQ(before[3], "win streak: 2/3");
    EXPECT_NE(before[4], "timeout: 0 [s]") << "the delay of the last popup runs";

    press(*rateMe, "Reset Shown Popups");
    EXPECT_EQ(rateMe->readStatusLabels(), (Lines{"enabled: true", "total popups shown: 0/3 []", "postponed popups: 0 []",
                                                 "win streak: 2/3", "timeout: 0 [s]"}));
    // The default of -1 tells a stored 0 from a removed key.
    EXPECT_EQ(prefs->getIntForKey(key(mok2::rateme::State::kClickedYesKey), -1), 0);
}

// Pages are looked up after the release, so they have to work from references of their own and not
// ask the locator again. Whatever the test itself needs from the locator is fetched or set before
// that.
TEST_F(DebugPagesTest, AfterTheLocatorLetsGoThePagesStillReadAndAct)
{
    const auto manager = services->get<mok2::extralevels::Manager>();
    manager->setCurrentEventForTesting(manager->getEvents()[0]);
    services->get<mok2::coinfruits::Configuration>()->replace({true, false, {1, 2, 3}, 5, 6});
    services->releaseAll();

    // The test keeps no pointer to this configuration, so a correct value here means that
    // something other than the locator still owns it.
    EXPECT_EQ(page("Coin Fruits")->findSection("Coin Fruits Configuration")->readStatusLabels()[0],
              "event enabled: true");
    prefs->setBooleanForKey(true, key(mok2::coinfruits::State::kEventActiveKey), false);
    press(*page("Coin Fruits"), "Reset Popups Status");
    EXPECT_FALSE(prefs->getBooleanForKey(key(mok2::coinfruits::State::kEventActiveKey), true));

    const auto extraLevels = page("Extra Levels Event");
    press(*extraLevels, "Complete next level");
    EXPECT_EQ(extraLevels->readStatusLabels()[1], "levels passed: 1/15");

    const auto rateMe = page("RateMe");
    prefs->setStringForKey(key("4"), key(mok2::rateme::State::kShownLevelsKey), false);
    EXPECT_EQ(rateMe->readStatusLabels()[1], "total popups shown: 1/3 [4]");
    press(*rateMe, "Reset Shown Popups");
    EXPECT_EQ(rateMe->readStatusLabels()[1], "total popups shown: 0/3 []");

    EXPECT_EQ(page("Personal Offer")->readStatusLabels(), Lines{"should show popup: false"});
}

TEST_F(DebugPagesTest, ReleasingTheTimeCounterEndsItsSubscriptionsAndKeepsItsStoredValues)
{
    // the counter of the fixture had no storage: this one counts into a registered one
    const auto storage = std::make_shared<NX3::IosPreferences>();
    services->set<NX3::IKeyValueStorage>(storage);
    mok2::timecounter::registerModule(services);
    // Held locally, because the test goes on posting after the locator has let go of the bus.
    const auto bus = services->get<NX3::EventBus>();
    // A marker that no real clock reading equals: if it has changed, the counter has handled the
    // event.
    storage->setInt64(mok2::TimeCounter::kLastTakenKey, 1);
    storage->setInt64(mok2::TimeCounter::kTotalKey, 500);
    bus->post(NX3::Events::ApplicationDidResume{});
    EXPECT_NE(storage->getInt64(mok2::TimeCounter::kLastTakenKey, 0), 1) << "the counter follows a resume";

    services->releaseAll();
    // Puts the marker back, so that a handler still subscribed would overwrite it on one of the
    // two posts below.
    storage->setInt64(mok2::TimeCounter::kLastTakenKey, 1);
    bus->post(NX3::Events::ApplicationDidResume{});
    bus->post(NX3::Events::ApplicationWillSuspend{});
    EXPECT_EQ(storage->getInt64(mok2::TimeCounter::kLastTakenKey, 0), 1);
    // The total has kept its 500 through the first resume too, so that one stamped the time
    // without adding to the total.
    EXPECT_EQ(storage->getInt64(mok2::TimeCounter::kTotalKey, 0), 500);
}

TEST_F(DebugPagesTest, ReleasingTheDelayedAnalyticsManagerFlushesThroughItsDelegateAndEndsIt)
{
    // a locator of its own, where the analytics manager comes first as at start-up and so goes last
    const auto locator = std::make_shared<NX3::Services>();
    std::vector<std::string> sent;
    const auto analytics = std::make_shared<NX3::AnalyticsManager>();
    analytics->addConsumer(std::make_shared<RecordingConsumer>(sent), NX3::defaultAnalyticsCategory);
    locator->set<NX3::IAnalyticsManager>(analytics);
    mok2::initializeDelayedAnalytics(locator);
    // A weak pointer, since a shared one would keep the manager alive through the release and the
    // flush would not be seen.
    std::weak_ptr<mok::delayedanalytics::Manager> manager = locator->get<mok::delayedanalytics::Manager>();
    manager.lock()->add(ZString::createWithUtf8("LEVEL_SKIPPED"), nullptr);
    EXPECT_TRUE(sent.empty()) << "held for the start-up timeout";

    locator->releaseAll();
    EXPECT_TRUE(manager.expired());
    // Exactly one entry: the release sends the held event, and does so once.
    EXPECT_EQ(sent, Lines{"LEVEL_SKIPPED"});
    // the delegate's own subscriptions went with it
    NX3::getEventBus(locator)->post(Events::SessionStart{});
}

TEST_F(DebugPagesTest, TheOfferPopupBuysThroughTheStoreOnceCancelledOrFailing)
{
    const auto products = mok2::personaloffer::allProducts();
    auto item = [](const char* name) { return PurchaseHelper::makeItemId(name)->getUtf8String(); };
    // Outcomes are given by item id. Easter has none, so its purchase goes through, while school
    // is cancelled and birthday fails.
    auto store = std::make_shared<FakeStore>(R"({"products": [], "outcomes": {")" + item("school") + R"(": "cancelled", ")"
                                             + item("birthday") + R"(": "failed"}})");
    NX3::Host::setStoreBackend(store);
    // Drops a helper that may have been made earlier, once the fake store is in place, so that the
    // purchases below start with a new one.
    InAppHelper::destroyInstance();
    // Shows the product's popup and starts buying at once. The outcome arrives only with
    // store->deliver(), so the checks have to come after that call. Autorelease hands the popup to
    // the pool before it is shown.
    auto open = [](const std::shared_ptr<mok2::personaloffer::Product>& product) {
        auto* popup = mok2::personaloffer::Popup::alloc();
        popup->autorelease();
        popup->init(product)->show();
        popup->buy();
        return popup;
    };
    // Counts the screen's children by class name, because popups of several kinds pile up there
    // during the test.
    auto shows = [this](const std::string& name) {
        int32_t count = 0;
        for (int32_t i = 0; i < screen->childrenCount(); ++i)
            count += name == screen->getChild(i)->className() ? 1 : 0;
        return count;
    };

    open(products[2]);
    store->deliver();
    EXPECT_TRUE(mok2::personaloffer::isOfferPurchased(*products[2]));
    EXPECT_EQ(shows("ThanksPopup"), 1);
    open(products[2]);
    store->deliver();
    EXPECT_TRUE(mok2::personaloffer::isOfferPurchased(*products[2])) << "bought again: the grant does nothing";

    open(products[0]);
    store->deliver();
    EXPECT_FALSE(mok2::personaloffer::isOfferPurchased(*products[0])) << "cancelled";
    EXPECT_EQ(shows("Mok2Popup"), 0) << "no message for a cancel";

    open(products[1]);
    store->deliver();
    EXPECT_FALSE(mok2::personaloffer::isOfferPurchased(*products[1]));
    // The cancelled purchase before left this count at 0, so the one message belongs to the failed
    // purchase.
    EXPECT_EQ(shows("Mok2Popup"), 1) << "the purchase-failed message";
    // Undoes the global changes for the tests that follow: first the popups go, then the helper,
    // and last the store behind it.
    screen->removeAllChildren();
    InAppHelper::destroyInstance();
    NX3::Host::setStoreBackend(nullptr);
}
