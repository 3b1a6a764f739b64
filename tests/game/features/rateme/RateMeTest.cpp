/*
 * Takes the rate-me prompt from a won level to a recorded answer, and covers how its lists are
 * merged with the cloud. Wins posted on the bus build a streak in the State, and postponePopup()
 * stores the level as owed; closing a prompt moves the oldest owed level to the shown list. The
 * State and Config are registered in the Services because isPopupDue() and
 * showPopupForCurrentLevel() are called without either. The lists and the time of the last prompt
 * are kept in preferences, which tests also write directly to set up a situation.
 */
#include "game/features/rateme/CloudData.h"
#include "game/features/rateme/Config.h"
#include "game/features/rateme/LevelList.h"
#include "game/features/rateme/LevelPrompt.h"
#include "game/features/rateme/Popup.h"
#include "game/features/rateme/State.h"
#include "game/online/CloudValues.h"
#include "game/online/ServerConfigManager.h"
#include "game/shell/GameEvents.h"
#include "game/shell/GameProgress.h"
#include "nxkit/core/EventBus.h"
#include "nxkit/core/Preferences.h"
#include "nxkit/core/Services.h"
#include "nxkit/core/Shared.h"
#include "nxkit/core/SessionEvents.h"
#include "nxkit/core/ZAutoreleasePool.h"
#include "nxkit/core/ZData.h"
#include "nxkit/core/ZDictionary.h"
#include "nxkit/core/ZString.h"
#include "nxkit/ui/View.h"
#include "nxkit/ui/WidgetHooks.h"
#include "tests/game/shell/ShellTestSupport.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace {

using mok2::rateme::State;

// Whole seconds that a double holds exactly, so converting to int64_t for the stored last-prompt
// time loses nothing.
constexpr double kNow = 1'800'000'000.0;

/// The module's Config and State registered over fresh preferences, on a clock the test moves.
class RateMeTest : public ShellPreferencesTest {
protected:
    void SetUp() override
    {
        ShellPreferencesTest::SetUp();
        // The bus is registered before the State is made, since the State learns of wins and new
        // sessions through it.
        NX3::registerEventBus(services);
        services->set<mok2::rateme::Config>(std::make_shared<mok2::rateme::Config>());
        state = std::make_shared<State>([this] { return now; });
        services->set<State>(state);
    }

    void TearDown() override
    {
        // The empty configuration is applied while the Config is still registered. The State has
        // two owners, the registry and the fixture, and both let go of it before the base fixture
        // removes the preferences.
        configure("");
        services->set<State>(nullptr);
        services->set<mok2::rateme::Config>(nullptr);
        state.reset();
        ShellPreferencesTest::TearDown();
    }

    /// Applies a configuration document with this rate-me node through the manager.
    static void configure(const std::string& node)
    {
        const std::string text = "<response><parameters>" + node + "</parameters></response>";
        ServerConfigManager::instance()->applyConfig(
            ZData::createWithBytes(text.data(), static_cast<int32_t>(text.size())), false);
    }

    // Result 0 is an ordinary win and extends the streak; the outcomes 1 to 4 don't.
    void win(int32_t times = 1, int32_t result = 0) const
    {
        for (int32_t i = 0; i < times; ++i)
            services->get<NX3::EventBus>()->post(Events::Game::LevelCompleted{result});
    }

    /// Wins the level of that number (pack 0, no map loaded) and owes its prompt.
    void winLevel(int32_t number) const
    {
        // Level numbers start at 1 and stored indexes at 0, so level 8 is set as {0, 7}. The win
        // also adds one to the streak, which matters to tests that count wins.
        setCurrentPackAndLevel({0, number - 1});
        win();
        state->postponePopup();
    }

    std::string stored(const char* key) const
    {
        ZString* text = prefs->getStringForKey(ZString::createWithUtf8(key), nullptr);
        return text ? text->getUtf8String() : "<none>";
    }

    void store(const char* key, const std::string& list) const
    {
        // The preference setters take the value first and the key second, the reverse of the
        // getters. Both are strings here, so swapping them would still compile.
        prefs->setStringForKey(ZString::createWithStdString(list), ZString::createWithUtf8(key), false);
    }

    int64_t lastShow() const { return prefs->getLongLongForKey(ZString::createWithUtf8(State::kLastShowKey), -1); }
    int32_t yesCount() const { return prefs->getIntForKey(ZString::createWithUtf8(State::kClickedYesKey), 0); }

    std::shared_ptr<NX3::Services> services = NX3::Services::instance();
    std::shared_ptr<State> state;
    double now = kNow;
};

// One situation and its verdict: the configuration node, the two level lists as stored text, and
// the wins posted in the session.
struct DecisionCase {
    const char* name;
    const char* node;
    const char* shown;
    const char* postponed;
    int32_t wins;
    /// Seconds from the last prompt to now; 0: never shown.
    int64_t sinceLast;
    bool expected;
};

// The capacity is measured by the length of the shown list: three entries exhaust the default, two
// leave room. The delay bound is inclusive, so 43200 seconds passes and 43199 doesn't. A delay of
// 0 or below falls back to 12 hours, while a last prompt 600 seconds in the future doesn't block
// the next one.
const DecisionCase kDecisions[] = {
    {"first prompt after three wins", "", "", "8", 3, 0, true},
    {"disabled", R"(<rate_me_feature enabled="false"/>)", "", "8", 3, 0, false},
    {"nothing owed", "", "", "", 3, 0, false},
    {"streak too short", "", "", "8", 2, 0, false},
    {"streak of one configured", R"(<rate_me_feature win_streak="1"/>)", "", "8", 1, 0, true},
    {"capacity used up", "", "8,15,24", "30", 3, 0, false},
    {"capacity left", "", "8,15", "24", 3, 13 * 3600, true},
    {"capacity 0", R"(<rate_me_feature max_popups="0"/>)", "", "8", 3, 0, false},
    {"delay not passed", "", "8", "15", 3, 12 * 3600 - 1, false},
    {"delay passed", "", "8", "15", 3, 12 * 3600, true},
    {"delay 0 keeps 12 hours", R"(<rate_me_feature delay_in_hours="0"/>)", "8", "15", 3, 3600, false},
    {"negative delay keeps 12 hours", R"(<rate_me_feature delay_in_hours="-5"/>)", "8", "15", 3, 3600, false},
    {"delay of one hour", R"(<rate_me_feature delay_in_hours="1"/>)", "8", "15", 3, 3600, true},
    {"clock set back before the last prompt", "", "8", "15", 3, -600, true},
};

} // namespace

TEST_F(RateMeTest, DecisionTable)
{
    for (const DecisionCase& row : kDecisions) {
        SCOPED_TRACE(row.name);
        configure(row.node);
        store(State::kShownLevelsKey, row.shown);
        store(State::kPostponedKey, row.postponed);
        // A stored 0 means no prompt yet; otherwise the time is counted back from kNow, so -600 is
        // stored as kNow + 600.
        prefs->setLongLongForKey(row.sinceLast == 0 ? 0 : static_cast<int64_t>(kNow) - row.sinceLast,
                                 ZString::createWithUtf8(State::kLastShowKey), false);
        // One State serves all rows. The new session sets its streak to 0, so the wins of earlier
        // rows can't help a later one.
        services->get<NX3::EventBus>()->post(NX3::Events::SessionStarted{});
        win(row.wins);
        EXPECT_EQ(state->shouldShowPopup(), row.expected);
    }
}

TEST_F(RateMeTest, WinningLevelEightOwesAPromptThatTheNextCloseRecords)
{
    // Two plain wins and the win of level 8 make the streak of three that the default asks for.
    win(2);
    winLevel(8);
    EXPECT_EQ(stored(State::kPostponedKey), "8");
    EXPECT_TRUE(mok2::rateme::isPopupDue());
    state->onPopupShown(State::No);
    EXPECT_EQ(stored(State::kShownLevelsKey), "8");
    EXPECT_EQ(stored(State::kPostponedKey), "");
    EXPECT_EQ(lastShow(), static_cast<int64_t>(kNow));
    EXPECT_EQ(yesCount(), 0);

    winLevel(8);
    EXPECT_EQ(stored(State::kPostponedKey), "") << "a level whose prompt was shown owes nothing";
    winLevel(9);
    EXPECT_EQ(stored(State::kPostponedKey), "") << "a level not in the list owes nothing";
}

TEST_F(RateMeTest, EachPromptTakesTheOldestOwedLevel)
{
    winLevel(8);
    winLevel(15);
    // Winning level 8 again while it is still owed adds no second entry.
    winLevel(8);
    EXPECT_EQ(stored(State::kPostponedKey), "8,15");
    // The current level is now number 21, which is in neither list. The prompt still has to settle
    // level 8, the head of the owed list, and not the level being played.
    setCurrentPackAndLevel({0, 20});
    state->onPopupShown(State::Yes);
    EXPECT_EQ(stored(State::kShownLevelsKey), "8");
    EXPECT_EQ(stored(State::kPostponedKey), "15");
    EXPECT_EQ(yesCount(), 1);
    // A prompt closed without an answer still uses up level 15. The following one finds nothing
    // owed but is recorded all the same, and its yes is counted.
    state->onPopupShown(State::NoAnswer);
    state->onPopupShown(State::Yes);
    EXPECT_EQ(stored(State::kShownLevelsKey), "8,15,-1") << "a prompt with nothing owed counts as level -1";
    EXPECT_EQ(yesCount(), 2);
}

TEST_F(RateMeTest, OnlyOrdinaryWinsCountAndANewSessionStartsOver)
{
    for (const int32_t outcome : {1, 2, 3, 4})
        win(1, outcome);
    EXPECT_EQ(state->getWinStreak(), 0);
    win(2);
    EXPECT_EQ(state->getWinStreak(), 2);
    services->get<NX3::EventBus>()->post(NX3::Events::SessionStarted{7});
    EXPECT_EQ(state->getWinStreak(), 0);
}

TEST_F(RateMeTest, TheLevelsAttributeReplacesTheList)
{
    // An attribute that is present but empty means no levels, whereas a missing attribute means
    // the default list.
    configure(R"(<rate_me_feature levels=""/>)");
    winLevel(8);
    EXPECT_EQ(stored(State::kPostponedKey), "<none>") << "an empty list owes no prompt";

    // The space before 30 is tolerated, and the empty piece, x, -4 and 0 are dropped. The order of
    // the text is kept, so the result is 30, 9 and not a sorted list.
    configure(R"(<x><rate_me_feature levels=" 30,,x,-4,0,9"/></x>)");
    const auto config = services->get<mok2::rateme::Config>();
    EXPECT_EQ(config->getLevels(), (std::vector<int32_t>{30, 9})) << "found below the root; no numbers dropped";
    configure(R"(<rate_me_feature win_streak="5"/>)");
    EXPECT_EQ(config->getLevels(), (std::vector<int32_t>{8, 15, 24})) << "each parse starts from the defaults";
    EXPECT_EQ(config->getWinStreak(), 5);
    configure("");
    EXPECT_EQ(config->getWinStreak(), 3);
}

TEST_F(RateMeTest, StoredListsReadBadPiecesAsZero)
{
    // Stored lists are read more loosely than the configured one: an empty piece is dropped, but
    // text that isn't a number stays as 0, and numbers too large or too small stop at the int32_t
    // limits.
    EXPECT_EQ(mok2::rateme::readLevelList("8,,15"), (std::vector<int32_t>{8, 15}));
    EXPECT_EQ(mok2::rateme::readLevelList("x,99999999999,-99999999999"),
              (std::vector<int32_t>{0, INT32_MAX, INT32_MIN}));
    EXPECT_EQ(mok2::rateme::readLevelList(""), std::vector<int32_t>{});
}

TEST_F(RateMeTest, ThePopupAnswersAndRecordsItsPrompt)
{
    utility::shared<View> screen{View::create()};
    // The popup takes its parent from this hook. The lambda refers to the local screen, so the
    // hook has to be cleared before the test returns.
    WidgetHooks::rootView = [&screen] { return screen.get(); };
    winLevel(8);
    winLevel(15);
    int32_t ended = 0;
    mok2::rateme::showPopupForCurrentLevel([&ended] { ++ended; });
    ASSERT_EQ(screen->childrenCount(), 1);
    auto* popup = dynamic_cast<mok2::rateme::Popup*>(screen->getChild(0));
    ASSERT_NE(popup, nullptr);
    popup->onButtonPressed(mok2::rateme::Popup::kYesButtonId);
    EXPECT_EQ(popup->getResult(), State::Yes);
    EXPECT_EQ(yesCount(), 1);
    EXPECT_EQ(stored(State::kShownLevelsKey), "8");

    mok2::rateme::showPopupForCurrentLevel([&ended] { ++ended; });
    // The last child is taken because the first popup may still be on the screen while it hides.
    auto* second = dynamic_cast<mok2::rateme::Popup*>(screen->getChild(screen->childrenCount() - 1));
    ASSERT_NE(second, nullptr);
    EXPECT_TRUE(second->onKeyDown(0)) << "the back key answers no";
    EXPECT_EQ(second->getResult(), State::No);
    EXPECT_EQ(yesCount(), 1);
    EXPECT_EQ(stored(State::kShownLevelsKey), "8,15");

    // Removing the popups and draining the pool lets both of them end, so the count is read after
    // this and not right after the buttons.
    screen->removeAllChildren();
    ZAutoreleasePool::drain();
    EXPECT_EQ(ended, 2) << "each popup's end resumes the caller";
    WidgetHooks::rootView = nullptr;
}

// Closing records the prompt, starts the popup's own hiding, and only then tells the caller's close callback.
TEST_F(RateMeTest, TheCloseCallbackComesAfterTheRecordAndTheHide)
{
    utility::shared<View> screen{View::create()};
    WidgetHooks::rootView = [&screen] { return screen.get(); };
    winLevel(8);
    mok2::rateme::showPopupForCurrentLevel([] {});
    auto* popup = dynamic_cast<mok2::rateme::Popup*>(screen->getChild(0));
    ASSERT_NE(popup, nullptr);
    std::string recorded;
    bool hiding = false;
    // Takes its picture at the moment of the callback. Both variables start with values that fail
    // the checks below, so a callback that never ran would be noticed too.
    popup->setOnClose([&] {
        recorded = stored(State::kShownLevelsKey);
        hiding = popup->isTimelinePlaying(popup->hideTimelineIndex);
    });
    popup->onButtonPressed(mok2::rateme::Popup::kCloseButtonId);
    EXPECT_EQ(recorded, "8") << "recorded first";
    EXPECT_TRUE(hiding) << "the popup's hide has begun";
    screen->removeAllChildren();
    ZAutoreleasePool::drain();
    WidgetHooks::rootView = nullptr;
}

TEST_F(RateMeTest, CloudListsMergeAsSortedUnions)
{
    mok2::rateme::CloudData chunk;
    ZDictionary* local = ZDictionary::create();
    ZDictionary* cloud = ZDictionary::create();
    // Level 8 is on both sides and appears once in the result, and the numbers are sorted although
    // neither input is. A missing list reads as empty and a missing count as 0, even when both
    // dictionaries are null.
    CloudValues::setText(local, mok2::rateme::CloudData::kPostponedKey, "15,8");
    CloudValues::setText(cloud, mok2::rateme::CloudData::kPostponedKey, "24,8");
    CloudValues::setInt(cloud, mok2::rateme::CloudData::kClickedYesKey, 2);
    ZDictionary* merged = chunk.merge(local, cloud);
    EXPECT_EQ(CloudValues::readText(merged, mok2::rateme::CloudData::kPostponedKey), "8,15,24");
    EXPECT_EQ(CloudValues::readText(merged, mok2::rateme::CloudData::kShownKey), "");
    EXPECT_EQ(CloudValues::readInt(merged, mok2::rateme::CloudData::kClickedYesKey), 2);
    EXPECT_EQ(CloudValues::readInt(chunk.merge(nullptr, nullptr), mok2::rateme::CloudData::kClickedYesKey), 0);
}

TEST_F(RateMeTest, ApplyingTheCloudAddsAndNeverClears)
{
    store(State::kShownLevelsKey, "8");
    store(State::kPostponedKey, "15,40");
    mok2::rateme::CloudData chunk;
    ZDictionary* merged = ZDictionary::create();
    CloudValues::setInt(merged, mok2::rateme::CloudData::kClickedYesKey, -3);
    // The shown lists 8 and 15 join first in effect: the owed levels 15, 40, 8 and 24 then lose 8
    // and 15, leaving 40,24. Unlike merge(), this keeps the local entries in front and doesn't
    // sort, so a prompt owed here stays ahead of one from the cloud.
    CloudValues::setText(merged, mok2::rateme::CloudData::kPostponedKey, "8,24");
    CloudValues::setText(merged, mok2::rateme::CloudData::kShownKey, "15");
    chunk.apply(merged);
    EXPECT_EQ(yesCount(), 0) << "a negative count reads as 0";
    EXPECT_EQ(stored(State::kPostponedKey), "40,24") << "8 was shown here; 15 was shown elsewhere";
    EXPECT_EQ(stored(State::kShownLevelsKey), "8,15");

    // An empty dictionary leaves the lists alone, so a device that has no cloud entry yet keeps
    // its own record of shown and owed prompts.
    chunk.apply(ZDictionary::create());
    EXPECT_EQ(stored(State::kPostponedKey), "40,24") << "missing keys change nothing";
    ZDictionary* collected = chunk.collect();
    EXPECT_EQ(CloudValues::readText(collected, mok2::rateme::CloudData::kShownKey), "8,15");
    EXPECT_EQ(CloudValues::readText(collected, mok2::rateme::CloudData::kPostponedKey), "40,24");
}
