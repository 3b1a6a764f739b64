#include "game/level/GameController.h"
#include "game/level/ResultScreenFtp.h"
#include "game/scene/GameScene.h"
#include "game/scene/GameState.h"
#include "game/scene/LevelChallenge.h"
#include "game/shell/GameEvents.h"
#include "game/shell/GameProgress.h"
#include "game/shell/PreferenceValues.h"
#include "game/shell/ScreenIndex.h"
#include "game/shell/view/AppLifecycleListener.h"
#include "nxkit/core/ZString.h"
#include "tests/game/ads/AfterLoadAdStage.h"
#include "tests/game/level/LevelScreenTest.h"
#include "tests/game/progression/missions/MissionTally.h"
#include "tests/game/shell/HeardEvents.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

namespace {

/// The first level's screen, won again and again with a challenge every win meets.
class LevelMissionsTest : public LevelScreenTest {
protected:
    void SetUp() override
    {
        LevelScreenTest::SetUp();
        if (HasFatalFailure())
            return;
        starts.listen();
        savedLevelsMode = GameController::levelsMode;
        savedFriendScores = GameController::friendScores;
        savedRateMeLevelWon = GameController::rateMeLevelWon;
    }

    void TearDown() override
    {
        GameController::levelsMode = savedLevelsMode;
        GameController::friendScores = savedFriendScores;
        GameController::rateMeLevelWon = savedRateMeLevelWon;
        GameState::instance()->setGameMode(0);
        LevelScreenTest::TearDown();
    }

    /// A win of the current pack and level in the game mode; the challenge asks only for a score of 0 or more (the
    /// next level load reads the level's own again).
    void win(int32_t mode)
    {
        GameState* state = GameState::instance();
        state->setGameMode(mode);
        state->currentChallenge().reset();
        state->currentChallenge().minScore = 0;
        level()->getScene()->onLevelWon();
        frames(1);
    }

    /// From the result screen back into the level, once it has started again.
    void playAgain()
    {
        starts.events.clear();
        level()->getResultScreen()->sendEvent(ResultScreenFtp::RESTART_NORMAL);
        ASSERT_TRUE(runUntil([this] { return !starts.events.empty() && !root()->isTransitionActive(); }))
            << "the level never started again";
    }

    HeardEvents<Events::Game::LevelStarted> starts;
    decltype(GameController::levelsMode) savedLevelsMode;
    decltype(GameController::friendScores) savedFriendScores;
    decltype(GameController::rateMeLevelWon) savedRateMeLevelWon;
};

// A met challenge earns the medal in every mode; only a fruit-challenge medal extends the fruit streak, and
// only a challenge-mode medal counts for the challenge medals.
TEST_F(LevelMissionsTest, AMedalCountsForTheMissionsOfItsMode)
{
    struct Row {
        const char* name;
        int32_t mode;
        int64_t fruitStreak;
        int64_t challengeMedals;
    };
    const Row rows[] = {
        {"normal mode", 0, 0, 0},
        {"fruit challenge", 1, 1, 0},
        {"challenge", 2, 0, 1},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        MissionTally tally({"acquire_medal", "fruits_mission_in_a_row", "acquire_medal3"});
        win(row.mode);
        EXPECT_EQ(tally.count(0), 1) << "the medal";
        EXPECT_EQ(tally.count(1), row.fruitStreak);
        EXPECT_EQ(tally.count(2), row.challengeMedals);
        playAgain();
    }
}

// A friend beaten counts once per level: the mission tells the levels apart by the level's key.
TEST_F(LevelMissionsTest, AFriendBeatenCountsOncePerLevel)
{
    GameController::friendScores = [](int32_t, int32_t) { return std::vector<int32_t>{0}; };
    MissionTally tally({"beat_friend+unique"});
    const struct {
        int32_t level;
        int64_t counted;
    } wins[] = {{1, 1}, {2, 2}, {1, 2}};
    for (const auto& w : wins) {
        SCOPED_TRACE(w.level);
        setCurrentPackAndLevel({0, w.level});
        win(0);
        EXPECT_EQ(tally.count(0), w.counted);
        playAgain();
    }
}

// The rate-me module hears of every won level, in the developer's pack mode too.
TEST_F(LevelMissionsTest, EveryWinReachesTheRateMeModule)
{
    int32_t heard = 0;
    GameController::rateMeLevelWon = [&heard] { ++heard; };
    for (int32_t mode : {1, 2}) {
        SCOPED_TRACE(mode);
        heard = 0;
        GameController::levelsMode = [mode] { return mode; };
        win(0);
        EXPECT_EQ(heard, 1);
        playAgain();
    }
}

// Next from the result screen goes to the map through the compass screen, which shows the level screen it left
// (dimmed) around the compass; the switch carries nothing for the map to read.
TEST_F(LevelMissionsTest, TheNextLevelGoesToTheMapThroughTheCompass)
{
    win(0);
    level()->getResultScreen()->sendEvent(ResultScreenFtp::NEXT);
    bool compassSeen = false;
    bool parametersSeen = false;
    int32_t brightest = 0;
    ASSERT_TRUE(runUntil([&] {
        parametersSeen = parametersSeen || root()->getSwitchParameters() != nullptr;
        if (activeChild() == ScreenIndex::CompassLoading && !compassSeen) {
            compassSeen = true;
            // the top row, clear of the compass in the middle: the picture of the level screen, else black
            for (int32_t x = 0; x < 640; x += 16) {
                const Pixel p = readPixel(x, 40);
                brightest = std::max({brightest, int32_t{p.r}, int32_t{p.g}, int32_t{p.b}});
            }
        }
        return activeChild() == ScreenIndex::Map && !root()->isTransitionActive();
    })) << "the map never showed";
    EXPECT_TRUE(compassSeen);
    EXPECT_GT(brightest, 16) << "the compass shows the level screen's picture";
    EXPECT_FALSE(parametersSeen);
    EXPECT_EQ(getCurrentLevel(), 1) << "the next level is the current one";
}

// The game state asks for the next level from inside its own update: the level is left at the controller's next one.
TEST_F(LevelMissionsTest, TheNextLevelIsLeftForAtTheNextUpdate)
{
    win(0);
    writePrefsInt(ZString::createWithCString("PREFS_LOSE_SEQUENCE_COUNTER"), 2);
    level()->onNextLevel();
    EXPECT_EQ(readPrefsInt(ZString::createWithCString("PREFS_LOSE_SEQUENCE_COUNTER")), 2) << "nothing of the next level runs at once";
    EXPECT_EQ(getCurrentLevel(), 0);
    level()->update(kFrame);
    EXPECT_EQ(readPrefsInt(ZString::createWithCString("PREFS_LOSE_SEQUENCE_COUNTER")), 0);
    ASSERT_TRUE(runUntil([this] { return activeChild() == ScreenIndex::Map && !root()->isTransitionActive(); }));
    EXPECT_EQ(getCurrentLevel(), 1);
}

// While the GL context is being rebuilt the next level waits; it follows once the context is back.
TEST_F(LevelMissionsTest, TheNextLevelWaitsForALostContext)
{
    win(0);
    // the daily gift closed over the result screen: the next level is due at the next update
    level()->onChildDeactivated(GameController::CHILD_DAILY_GIFT);
    app->onContextLost();
    level()->update(kFrame);
    EXPECT_EQ(getCurrentLevel(), 0) << "no move while the context is lost";
    // the next draw rebuilds the context; the frames after it run again
    ASSERT_TRUE(runUntil([this] { return activeChild() == ScreenIndex::Map && !root()->isTransitionActive(); }))
        << "the next level never followed";
    EXPECT_EQ(getCurrentLevel(), 1);
}

// Back from the background with the gate open, the level shows the after-load creative as its own location's.
TEST_F(LevelMissionsTest, AResumedLevelShowsTheAfterLoadAdAsTheLevelsOwn)
{
    AfterLoadAdStage stage;
    SharedAds::reset();
    stage.open();
    notifyAppResumed(appLifecycleListeners());
    ASSERT_NE(stage.manager->last, nullptr) << "the level asked for the after-load creative";
    EXPECT_EQ(stage.manager->last->shows, 1);
    stage.manager->last->closed();
    ASSERT_EQ(stage.shows.size(), 1u);
    EXPECT_EQ(stage.shows.front().location, 5);
    stage.close();
    SharedAds::reset();
}

} // namespace
