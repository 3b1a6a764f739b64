#include "game/shell/ZFileMapLoader.h"
#include "game/shell/ZMapLoader.h"
#include "game/analytics/DelayedAnalyticsManager.h"
#include "game/analytics/IAnalyticsManager.h"
#include "game/shell/CoinsEvents.h"
#include "nxkit/core/Preferences.h"
#include "nxkit/core/Services.h"
#include "tests/core/RecordingLogObserver.h"
#include "tests/game/analytics/AnalyticsTestSupport.h"
#include "game/elements/Gubbo.h"
#include "game/level/GameController.h"
#include "game/level/ResultScreen.h"
#include "game/level/hud/PauseScreen.h"
#include "game/scene/GameScene.h"
#include "game/scene/GameState.h"
#include "game/scene/LevelChallenge.h"
#include "game/shell/GameEvents.h"
#include "game/shell/GameReports.h"
#include "game/shell/PreferenceValues.h"
#include "nxkit/core/EventBus.h"
#include "nxkit/core/ZData.h"
#include "nxkit/core/ZString.h"
#include "tests/game/level/LevelScreenTest.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace {

/// The bundle's maps, with the first level's file replaced by the text a test sets.
class StandInFirstLevel : public ZFileMapLoader {
public:
    static StandInFirstLevel* create(ZString* firstName)
    {
        auto* location = new StandInFirstLevel();
        location->init();
        location->firstName = firstName;
        firstName->retain();
        location->autorelease();
        return location;
    }

    void dealloc() override
    {
        firstName->release();
        ZFileMapLoader::dealloc();
    }

    ZData* loadMapFile(ZString* name) override
    {
        if (!name || !name->isEqualToString(firstName))
            return ZFileMapLoader::loadMapFile(name);
        return ZData::createWithBytes(text.data(), static_cast<int32_t>(text.size()));
    }

    std::string text;

private:
    ZString* firstName = nullptr;
};

// a start is -1 in the record, an end its result
constexpr int32_t kStart = -1;

/// The first level's screen playing levels of the test's own, with every start and end recorded in order.
class LevelEndTest : public LevelScreenTest {
protected:
    void SetUp() override
    {
        LevelScreenTest::SetUp();
        if (HasFatalFailure())
            return;
        // losses restart the level only while there is energy
        writePrefsInt(ZString::createWithUtf8("ENERGY_MAX_POOL"), -1);
        ZMapLoader* loader = root()->getMapLoader();
        ASSERT_NE(loader, nullptr);
        ZString* first = loader->getMapName(1, 0);
        ASSERT_NE(first, nullptr);
        levels = StandInFirstLevel::create(first);
        loader->setLocation(levels);
        auto bus = NX3::getEventBus();
        subscriptions.push_back(bus->subscribeVoid<Events::Game::LevelCompleted>(
            [this](const Events::Game::LevelCompleted& e) { record.push_back(e.result); }));
        subscriptions.push_back(bus->subscribeVoid<Events::Game::LevelStarted>(
            [this](const Events::Game::LevelStarted&) { record.push_back(kStart); }));
    }

    void TearDown() override
    {
        subscriptions.clear();
        GameState::instance()->setGameMode(0);
        LevelScreenTest::TearDown();
    }

    /// The level's objects in the first level's place, loaded by a free restart.
    void play(const std::string& objects)
    {
        levels->text = "<map><layer name=\"Objects\">" + objects + "</layer></map>";
        // a row starts with no losses behind it, which would bring the offers that freeze the level
        writePrefsInt(ZString::createWithUtf8("PREFS_LOSE_SEQUENCE_COUNTER"), 0);
        // the root takes no restart while it changes screens
        ASSERT_TRUE(runUntil([this] { return !root()->isTransitionActive(); }));
        record.clear();
        GameState::instance()->stop(GameController::STOP_FREE);
        ASSERT_TRUE(runUntil([this] { return count(kStart) > 0 && gubbo(); })) << "the level never started";
        record.clear();
    }

    int32_t count(int32_t entry) const
    {
        int32_t n = 0;
        for (int32_t e : record)
            n += e == entry;
        return n;
    }

    int32_t ends() const { return static_cast<int32_t>(record.size()) - count(kStart); }

    std::string described() const
    {
        std::string text;
        for (int32_t e : record)
            text += e == kStart ? "start " : "end " + std::to_string(e) + " ";
        return text;
    }

    /// No start of a level is followed by two ends before the next start.
    void expectOneEndPerLevel() const
    {
        int32_t endsSinceStart = 0;
        for (int32_t e : record) {
            endsSinceStart = e == kStart ? 0 : endsSinceStart + 1;
            EXPECT_LE(endsSinceStart, 1) << described();
        }
    }

    Gubbo* gubbo() const
    {
        ZArray<BaseElement>* list = level()->getScene()->getList(GameScene::GUBBOS);
        return list && list->count() > 0 ? static_cast<Gubbo*>(list->objectAtIndex(0)) : nullptr;
    }

    StandInFirstLevel* levels = nullptr;
    std::vector<NX3::Subscription> subscriptions;
    std::vector<int32_t> record;
};

const char* const kCandyOnARope = R"(<circle id="anchor" x="250" y="50" radius="6" body_type="static"/>
  <candy id="candy" x="250" y="120"/>
  <rope_instance body1_id="candy" body2_id="anchor" length="35"/>)";
const char* const kCandyAtTheLeft = R"(<circle id="anchor" x="60" y="50" radius="6" body_type="static"/>
  <candy id="candy" x="60" y="120"/>
  <rope_instance body1_id="candy" body2_id="anchor" length="35"/>)";
const char* const kFloor = R"(<rectangle id="floor" x="160" y="455" width="320" height="30" body_type="static"/>)";
// under the character only: a candy falling at the left misses it
const char* const kLedge = R"(<rectangle id="ledge" x="250" y="455" width="100" height="30" body_type="static"/>)";

bool isSad(const Gubbo* character)
{
    return character->getState() == Gubbo::SAD;
}

bool isCarried(const Gubbo* character)
{
    return character->isCarried;
}

bool isBookaJumping(const Gubbo* character)
{
    return character->getClip() == Gubbo::CLIP_BOOKA_JUMP;
}

} // namespace

// Each lost level ends once and starts again, after the step that lost it; the restarted level is lost again the
// same way, which also shows that nothing of the first one was left behind.
TEST_F(LevelEndTest, ALostLevelEndsOnceAndStartsAgain)
{
    // what shows that the row's way of losing happened before the first end; null when falling is all
    using Sign = bool (*)(const Gubbo*);
    struct Row {
        const char* name;
        std::string objects;
        Sign sign;
    };
    const Row rows[] = {
        {"the character falls off the screen", std::string(kCandyOnARope) + R"(<gubbo id="gubbo" x="250" y="412"/>)",
         nullptr},
        {"the candy is lost beside the character",
         std::string(kLedge) + R"(<candy id="candy" x="40" y="300"/><gubbo id="gubbo" x="250" y="412"/>)",
         &isSad},
        {"a helicopter carries the character off", std::string(kCandyAtTheLeft) + kLedge +
                                                       R"(<gubbo id="gubbo" x="250" y="412"/>
              <helicopter id="heli" x="250" y="370" path="0,-700" speed="2"/>)",
         &isCarried},
        {"a booka's fright makes the character jump off its ledge",
         std::string(kCandyAtTheLeft) +
             R"(<rectangle id="ledge" x="290" y="455" width="60" height="30" body_type="static"/>
              <gubbo id="gubbo" x="290" y="412"/><booka id="booka" x="250" y="250"/>)",
         &isBookaJumping},
        // the candy leaves the screen as the character does: two reports, one end
        {"the candy and the character fall together",
         R"(<candy id="candy" x="60" y="412"/><gubbo id="gubbo" x="250" y="412"/>)", &isSad},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        play(row.objects);
        if (HasFatalFailure())
            return;
        bool signSeen = !row.sign;
        ASSERT_TRUE(runUntil([&] {
            signSeen = signSeen || (ends() == 0 && gubbo() && row.sign(gubbo()));
            return ends() >= 2 && count(kStart) >= 2;
        })) << described();
        EXPECT_TRUE(signSeen) << "lost another way";
        EXPECT_EQ(count(1), ends()) << "every end is a loss";
        expectOneEndPerLevel();
        EXPECT_EQ(level()->getStartKind(), 1) << "started again after a loss";
    }
}

TEST_F(LevelEndTest, ACandyInTheMouthWinsOnce)
{
    play(std::string(kFloor) + R"(<candy id="candy" x="160" y="250"/><gubbo id="gubbo" x="160" y="412"/>)");
    ASSERT_TRUE(runUntil([this] { return level()->isResultScreenVisible(); }));
    frames(60);
    EXPECT_EQ(record, std::vector<int32_t>{0});
}

// The player restarts or leaves from the pause screen while the character is sad about a lost candy: that ends the
// level, and the end of the sad clip no longer loses it.
TEST_F(LevelEndTest, ThePauseScreenDuringTheSadClipIsTheLevelsOnlyEnd)
{
    struct Row {
        int32_t button;
        int32_t result;
    };
    // leaving last: it takes the player off the level screen
    const Row rows[] = {{PauseScreen::RESTART, 2}, {PauseScreen::MAP, 4}};
    for (const Row& row : rows) {
        SCOPED_TRACE(row.button);
        play(std::string(kLedge) + R"(<candy id="candy" x="40" y="300"/><gubbo id="gubbo" x="250" y="412"/>)");
        if (HasFatalFailure())
            return;
        ASSERT_TRUE(runUntil([this] { return gubbo()->getState() == Gubbo::SAD; }));
        level()->onKeyDown(0);
        ASSERT_TRUE(level()->isPaused());
        level()->onPauseScreenEvent(row.button);
        EXPECT_EQ(ends(), 0) << "a touch only asks for the end";
        const bool leaving = row.button == PauseScreen::MAP;
        ASSERT_TRUE(runUntil([&] {
            return leaving ? activeChild() == ScreenIndex::Map && !root()->isTransitionActive()
                           : ends() >= 2 && count(kStart) >= 2;
        })) << described();
        ASSERT_FALSE(record.empty());
        EXPECT_EQ(record[0], row.result) << described();
        expectOneEndPerLevel();
    }
}

// A level file that does not load leaves the level screen for the menu, as its log line says.
TEST_F(LevelEndTest, ALevelThatDoesNotLoadGoesBackToTheMenu)
{
    levels->text = "<map><layer";
    GameState::instance()->stop(GameController::STOP_FREE);
    EXPECT_TRUE(runUntilChild(ScreenIndex::Menu));
}

// A challenge's time limit ends nothing when it runs out: the level goes on, a late win is its one end and the
// result shows the challenge missed.
TEST_F(LevelEndTest, ALevelPastItsTimeLimitWinsOnceWithTheChallengeMissed)
{
    GameState::instance()->setGameMode(2);
    play(std::string(kFloor) + R"(<challenge timer="1"/>
      <circle id="anchor" x="160" y="50" radius="6" body_type="static"/><candy id="candy" x="160" y="120"/>
      <rope_instance body1_id="candy" body2_id="anchor" length="35"/><gubbo id="gubbo" x="160" y="412"/>)");
    if (HasFatalFailure())
        return;
    ASSERT_EQ(GameState::instance()->currentChallenge().getTimer(), 1);
    ASSERT_TRUE(runUntil([this] { return level()->getScene()->getTime() > 1.5f; }));
    EXPECT_TRUE(record.empty()) << described();
    // the swipe crosses the rope between the anchor and the candy, in pixels
    ASSERT_EQ(level()->getScene()->addSwipeSegment(0, b2Vec2(220.0f, 170.0f), b2Vec2(420.0f, 170.0f)), 1);
    ASSERT_TRUE(runUntil([this] { return level()->isResultScreenVisible(); }));
    frames(60);
    EXPECT_EQ(record, std::vector<int32_t>{0});
    EXPECT_FALSE(GameState::instance()->currentChallenge().isFulfilled());
}

// A character below the screen from the first frame loses the level as it opens, while the screen change still
// runs: the level played is the started one, it ends once and starts again after the change.
TEST_F(LevelEndTest, ALevelLostAsItsScreenOpensEndsOnceAndStartsAgain)
{
    play(std::string(kCandyOnARope) + R"(<gubbo id="gubbo" x="250" y="700"/>)");
    if (HasFatalFailure())
        return;
    ASSERT_TRUE(runUntil([this] { return count(kStart) >= 3; })) << described();
    EXPECT_EQ(count(1), ends()) << described();
    // each level started was lost before the next start
    EXPECT_GE(ends(), count(kStart) - 1) << described();
    expectOneEndPerLevel();
}

namespace {

/// The result screen's actions, each on a level just won.
class ResultScreenActionTest : public LevelEndTest, public testing::WithParamInterface<int32_t> {};

} // namespace

// The action switches the screen after its touch handler returns, and the won level has no end but its win.
TEST_P(ResultScreenActionTest, SwitchesAfterTheTouchAndEndsTheLevelOnce)
{
    play(std::string(kFloor) + R"(<candy id="candy" x="160" y="250"/><gubbo id="gubbo" x="160" y="412"/>)");
    if (HasFatalFailure())
        return;
    ASSERT_TRUE(runUntil([this] { return level()->isResultScreenVisible(); }));
    ASSERT_EQ(record, std::vector<int32_t>{0});
    auto switched = [this] {
        return root()->isTransitionActive() || activeChild() != ScreenIndex::Level || count(kStart) > 0;
    };
    level()->onResultScreenEvent(GetParam());
    EXPECT_FALSE(switched()) << "switched inside the touch";
    ASSERT_TRUE(runUntil(switched));
    ASSERT_TRUE(runUntil([this] { return !root()->isTransitionActive(); }));
    frames(30);
    EXPECT_EQ(ends(), 1) << described();
    EXPECT_EQ(record.front(), 0) << described();
}

INSTANTIATE_TEST_SUITE_P(Actions, ResultScreenActionTest,
                         testing::Values(ResultScreen::NEXT, ResultScreen::RESTART_NORMAL, ResultScreen::BACK));

namespace {

/// The preferences of the running program, with the last value set of every key recorded.
class RecordingPreferences : public Preferences {
public:
    void setIntForKey(int32_t value, ZString* key, bool save) override
    {
        note(key, std::to_string(value));
        Preferences::setIntForKey(value, key, save);
    }
    void setLongLongForKey(int64_t value, ZString* key, bool save) override
    {
        note(key, std::to_string(value));
        Preferences::setLongLongForKey(value, key, save);
    }
    void setFloatForKey(float value, ZString* key, bool save) override
    {
        note(key, std::to_string(value));
        Preferences::setFloatForKey(value, key, save);
    }
    void setDoubleForKey(double value, ZString* key, bool save) override
    {
        note(key, std::to_string(value));
        Preferences::setDoubleForKey(value, key, save);
    }
    void setBooleanForKey(bool value, ZString* key, bool save) override
    {
        note(key, value ? "true" : "false");
        Preferences::setBooleanForKey(value, key, save);
    }
    void setStringForKey(ZString* value, ZString* key, bool save) override
    {
        note(key, "(text)");
        Preferences::setStringForKey(value, key, save);
    }
    void removeKey(ZString* key, bool save) override
    {
        note(key, "(removed)");
        Preferences::removeKey(key, save);
    }

    /// The last value set of each key.
    std::map<std::string, std::string> keys;

private:
    void note(ZString* key, const std::string& value) { keys[key ? key->getUtf8String() : "?"] = value; }
};

/// What the services heard of one end: `told`, `analytics` and `keys`.
struct HeardOfAnEnd {
    std::vector<std::string> told;
    std::vector<std::string> analytics;
    std::vector<std::string> keys;
};

/// The analytics reports by name as they leave, the level's own with their parameters.
class ReportNames : public NX3::IAnalyticsConsumer {
public:
    void logEvent(const std::string& name, const NX3::AnalyticsParameters& parameters,
                  const NX3::AnalyticsParameters&) override
    {
        names.push_back(name.rfind("GAME_LEVEL", 0) == 0 ? name + " " + describe(parameters) : name);
    }
    void setUserId(const std::string&) override {}

    std::vector<std::string> names;
};

/// The keys of what a level's end changes: the progress, the medals' achievements, the loss counter, the energy and
/// the free coins. The other keys the program writes meanwhile (the features' own, the missions' state, the
/// lifetime totals) carry what the tests before this one left in the process.
const char* const kEndKeys[] = {"PREFS_LEVEL_STATUS", "PREFS_TIMES_WON_", "MAP_LEVEL_STATE_", "PREFS_ACHIEVEMENT__",
    "PREFS_LOSE_SEQUENCE_COUNTER", "PREFS_CURRENT_", "PREFS_LAST_PLAYED_", "ENERGY_CURRENT", "org.nxkit.mok2.coins_free"};

/// The end's keys as "key=value", in order; the statuses of the levels written as 0 (the cloud's copy of the whole
/// progress) as one line with their count.
std::vector<std::string> describeKeys(const std::map<std::string, std::string>& keys)
{
    std::vector<std::string> lines;
    int32_t unplayed = 0;
    // plain references, not a structured binding: clang before 16 cannot capture one in the lambda below
    for (const auto& entry : keys) {
        const std::string& key = entry.first;
        const std::string& value = entry.second;
        if (key.rfind("PREFS_LEVEL_STATUS__", 0) == 0 && value == "0")
            ++unplayed;
        else if (std::any_of(std::begin(kEndKeys), std::end(kEndKeys),
                             [&key](const char* prefix) { return key.rfind(prefix, 0) == 0; }) &&
                 key != "org.nxkit.mok2.coins_free_EARNED_FOR_FREE")
            lines.push_back(key + "=" + value);
    }
    lines.push_back("PREFS_LEVEL_STATUS__*=0 x" + std::to_string(unplayed));
    return lines;
}

/// What one level's end tells the rest of the program: the missions' game events and the coins credited in the
/// order they happen, the analytics reports in the order they leave, and the preference keys set.
class LevelEndRecordTest : public LevelEndTest {
protected:
    void SetUp() override
    {
        LevelEndTest::SetUp();
        if (HasFatalFailure())
            return;
        savedFriendScores = GameController::friendScores;
        // a friend below any score: the friend missions hear of the win
        GameController::friendScores = [](int32_t, int32_t) { return std::vector<int32_t>{0}; };
        NX3::Services::instance()->get<NX3::IAnalyticsManager>()->addConsumer(reports, NX3::allAnalyticsCategories);
        coins = NX3::getEventBus()->subscribeVoid<Events::CoinsCredited>(
            [this](const Events::CoinsCredited& e) { told.push_back("coins " + std::to_string(e.amount)); });
    }

    void TearDown() override
    {
        coins = NX3::Subscription();
        GameController::friendScores = savedFriendScores;
        LevelEndTest::TearDown();
    }

    /// Plays the level, the touch starting its end, until `ended` holds and the analytics queue is sent. The keys
    /// are those set from the moment the program posts `Trigger` (which comes just before the end) on: what the
    /// play before it sets depends on the tests run before.
    template <typename Trigger>
    void recordEnd(const std::string& objects, const std::function<void()>& touch, const std::function<bool()>& ended)
    {
        play(objects);
        if (HasFatalFailure())
            return;
        flushAnalytics();
        reports->names.clear();
        told.clear();
        Preferences* program = Preferences::instance;
        RecordingPreferences* recording = nullptr;
        NX3::Subscription trigger = NX3::getEventBus()->subscribeVoid<Trigger>([&](const Trigger&) {
            if (!recording)
                recording = startRecording(program);
        });
        MissionEvents missions(told);
        if (touch)
            touch();
        EXPECT_TRUE(runUntil([&] { return recording && ended(); })) << described();
        if (recording) {
            recording->savePreferences();
            keys = describeKeys(recording->keys);
            Preferences::instance = program;
            recording->release();
        }
        flushAnalytics();
    }

    static RecordingPreferences* startRecording(Preferences* program)
    {
        program->savePreferences();
        auto* recording = new RecordingPreferences();
        recording->init();
        // the recording object is not a launch
        recording->setIntForKey(program->getLaunchesCount(), Preferences::launchesCountKey(), false);
        recording->keys.clear();
        return recording;
    }

    void expectHeard(const HeardOfAnEnd& heard) const
    {
        EXPECT_EQ(told, heard.told);
        EXPECT_EQ(reports->names, heard.analytics);
        EXPECT_EQ(keys, heard.keys);
    }

    void flushAnalytics()
    {
        if (auto manager = NX3::Services::instance()->get<mok::delayedanalytics::Manager>())
            manager->flush();
    }

    /// The missions' game events as their log lines tell them, into the same record as the coins.
    class MissionEvents : public NX3::ILogMessagesObserver {
    public:
        explicit MissionEvents(std::vector<std::string>& told) : told(told) { NX3::Log::instance().addObserver(this); }
        ~MissionEvents() override { NX3::Log::instance().removeObserver(this); }
        void onMessage(NX3::LogLevel, const std::string& tag, const std::string& message) override
        {
            if (tag == "Missions" && message.rfind("Level game event ", 0) == 0)
                told.push_back("mission " + message.substr(17));
        }

    private:
        std::vector<std::string>& told;
    };

    decltype(GameController::friendScores) savedFriendScores;
    std::shared_ptr<ReportNames> reports = std::make_shared<ReportNames>();
    NX3::Subscription coins;
    std::vector<std::string> told;
    std::vector<std::string> keys;
};

} // namespace

// A rope cut drops the candy into the character's mouth: the win's reports, in the order the services hear them, in
// the normal mode (no medal: the level's challenge asks for stars) and in the challenge mode with its goal met.
TEST_F(LevelEndRecordTest, AWinTellsTheServicesTheSameThingsInTheSameOrder)
{
    struct Row {
        const char* name;
        int32_t mode;
        const char* challenge;
        HeardOfAnEnd heard;
    };
    const Row rows[] = {
        {"normal mode", 0, "",
         {{
                 "mission 25 (id 0, 1)",
                 "mission 11 (id 0, 1)",
                 "mission 6 (id 0, 1)",
                 "mission 4 (id 0, 1)",
                 "mission 28 (id 0, 1)",
                 "mission 39 (id 0, 2818)",
                 "mission 41 (id 0, 1)",
                 "coins 28",
             },
             {
                 R"(GAME_LEVEL_COMPLETED {"already_won":true,"balloons":0,"bombs":0,"candies_eaten":1,"coin_fruits_bonus":0,"hard_level":false,"level":1,"mode":1,"powerups":0,"reason":"won","result":0,"ropes_cut":1,"score":2818,"start_reason":"start","teleports":0})",
                 "CURRENCY_HARD_GAINED",
             },
             {
                 "ENERGY_CURRENT=50",
                 "MAP_LEVEL_STATE_0-1=1",
                 "PREFS_ACHIEVEMENT__org.nxkit.mok2.acForestPerfect=0.000000",
                 "PREFS_CURRENT_LEVEL=0",
                 "PREFS_CURRENT_PACK=0",
                 "PREFS_LAST_PLAYED_LEVEL=0",
                 "PREFS_LAST_PLAYED_PACK=0",
                 "PREFS_LEVEL_STATUS_EXT1_0_0=0",
                 "PREFS_LEVEL_STATUS__0_0=360707",
                 "PREFS_LEVEL_STATUS__0_1=1",
                 "PREFS_LOSE_SEQUENCE_COUNTER=0",
                 "PREFS_TIMES_WON_0_0=1",
                 "org.nxkit.mok2.coins_free=28",
                 "PREFS_LEVEL_STATUS__*=0 x196",
             }}},
        {"challenge met", 2, R"(<challenge timer="20"/>)",
         {{
                 "mission 25 (id 0, 1)",
                 "mission 11 (id 0, 1)",
                 "mission 6 (id 0, 1)",
                 "mission 4 (id 0, 1)",
                 "mission 27 (id 0, 1)",
                 "mission 30 (id 0, 1)",
                 "mission 39 (id 0, 4818)",
                 "mission 41 (id 0, 1)",
                 "coins 48",
             },
             {
                 R"(GAME_LEVEL_COMPLETED {"already_won":true,"balloons":0,"bombs":0,"candies_eaten":1,"coin_fruits_bonus":0,"hard_level":false,"level":1,"mode":3,"powerups":0,"reason":"won","result":0,"ropes_cut":1,"score":4818,"start_reason":"start","teleports":0})",
                 "CURRENCY_HARD_GAINED",
             },
             {
                 "ENERGY_CURRENT=50",
                 "MAP_LEVEL_STATE_0-1=1",
                 "PREFS_ACHIEVEMENT__org.nxkit.mok2.acForestPerfect=0.000000",
                 "PREFS_CURRENT_LEVEL=0",
                 "PREFS_CURRENT_PACK=0",
                 "PREFS_LAST_PLAYED_LEVEL=0",
                 "PREFS_LAST_PLAYED_PACK=0",
                 "PREFS_LEVEL_STATUS_EXT1_0_0=39469056",
                 "PREFS_LEVEL_STATUS__0_0=19",
                 "PREFS_LEVEL_STATUS__0_1=1",
                 "PREFS_LOSE_SEQUENCE_COUNTER=0",
                 "PREFS_TIMES_WON_0_0=2",
                 "org.nxkit.mok2.coins_free=48",
                 "PREFS_LEVEL_STATUS__*=0 x196",
             }}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        GameState::instance()->setGameMode(row.mode);
        recordEnd<Events::Game::CandyEaten>(std::string(row.challenge) + kCandyOnARope + kLedge + R"(<gubbo id="gubbo" x="250" y="412"/>)",
                  [this] {
                      ASSERT_EQ(level()->getScene()->addSwipeSegment(0, b2Vec2(420.0f, 170.0f), b2Vec2(580.0f, 170.0f)),
                                1);
                  },
                  [this] { return level()->isResultScreenVisible(); });
        expectHeard(row.heard);
    }
}

// The candy falls beside the character: the loss's reports up to the level's next start.
TEST_F(LevelEndRecordTest, ALossTellsTheServicesTheSameThingsInTheSameOrder)
{
    const HeardOfAnEnd heard = {{
            "mission 28 (id 0, 1)",
            "mission 5 (id 0, 1)",
            "mission 36 (id 0, 1)",
        },
        {
            R"(GAME_LEVEL_COMPLETED {"already_won":false,"balloons":0,"bombs":0,"candies_eaten":0,"coin_fruits_bonus":0,"hard_level":false,"level":1,"mode":1,"powerups":0,"reason":"lost","result":0,"ropes_cut":0,"score":0,"start_reason":"start","teleports":0})",
        },
        {
            "ENERGY_CURRENT=50",
            "PREFS_CURRENT_LEVEL=0",
            "PREFS_CURRENT_PACK=0",
            "PREFS_LAST_PLAYED_LEVEL=0",
            "PREFS_LAST_PLAYED_PACK=0",
            "PREFS_LEVEL_STATUS__0_0=1",
            "PREFS_LOSE_SEQUENCE_COUNTER=1",
            "PREFS_LEVEL_STATUS__*=0 x197",
        }};
    recordEnd<Events::Game::LevelCompleted>(std::string(kLedge) + R"(<candy id="candy" x="40" y="300"/><gubbo id="gubbo" x="250" y="412"/>)",
              nullptr, [this] { return count(kStart) >= 1; });
    expectHeard(heard);
}
