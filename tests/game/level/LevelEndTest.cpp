#include "game/shell/ZFileMapLoader.h"
#include "game/shell/ZMapLoader.h"
#include "game/elements/Gubbo.h"
#include "game/level/GameController.h"
#include "game/level/ResultScreen.h"
#include "game/level/hud/PauseScreen.h"
#include "game/scene/GameScene.h"
#include "game/scene/GameState.h"
#include "game/scene/LevelChallenge.h"
#include "game/shell/GameEvents.h"
#include "game/shell/PreferenceValues.h"
#include "nxkit/core/EventBus.h"
#include "nxkit/core/ZData.h"
#include "nxkit/core/ZString.h"
#include "tests/game/level/LevelScreenTest.h"

#include <gtest/gtest.h>

#include <chrono>
#include <functional>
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
